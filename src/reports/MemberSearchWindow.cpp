#include "MemberSearchWindow.h"

#include "KindChooser.h"
#include "datastore/MemberLookups.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace reports {

MemberSearchWindow::MemberSearchWindow(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_members(dm.database(), QStringLiteral("TbCad"), this)
{
    m_members.setReadOnly(true);
    datastore::addMemberLookups(m_members);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolBar->setMovable(false);
    m_grid = new ui::DbGrid(this);
    m_grid->setObjectName(QStringLiteral("membrosGrid"));
    m_grid->setAlternatingRowColors(true);
    m_grid->horizontalHeader()->setStretchLastSection(true);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(6, 4, 6, 6);
    m_layout->addWidget(m_toolBar);
    m_layout->addWidget(m_grid, 1);
    setMinimumSize(720, 420);
    resize(860, 520);
}

MemberSearchWindow::~MemberSearchWindow()
{
    m_members.close();
}

forms::LookupIgreja* MemberSearchWindow::addCongregationChooser(const QString& caption)
{
    auto* label = new QLabel(caption, m_toolBar);
    auto* chooser = new forms::LookupIgreja(m_dm, m_toolBar);
    chooser->setMinimumContentsLength(22);
    label->setBuddy(chooser);
    m_toolBar->addWidget(label);
    m_toolBar->addWidget(chooser);
    connect(chooser, &forms::LookupIgreja::picked, this, &MemberSearchWindow::choiceChanged);
    return chooser;
}

KindChooser* MemberSearchWindow::addKindChooser(const QString& caption)
{
    auto* label = new QLabel(caption, m_toolBar);
    auto* chooser = new KindChooser(m_dm.database(), m_toolBar);
    label->setBuddy(chooser);
    label->setContentsMargins(8, 0, 4, 0);
    m_toolBar->addWidget(label);
    m_toolBar->addWidget(chooser);
    connect(chooser, &KindChooser::chosen, this, &MemberSearchWindow::choiceChanged);
    return chooser;
}

void MemberSearchWindow::addButtons()
{
    m_toolBar->addSeparator();
    const auto add = [this](const char* name, const QString& text, QStyle::StandardPixmap icon, const QString& hint) {
        QAction* action = m_toolBar->addAction(style()->standardIcon(icon), text);
        action->setObjectName(QString::fromLatin1(name));
        action->setToolTip(hint);
        return action;
    };
    m_search = add("pesquisarAction", QStringLiteral("Pesquisar"), QStyle::SP_FileDialogContentsView,
                   QStringLiteral("Seleciona os membros"));
    m_preview = add("visualizarAction", QStringLiteral("Visualizar"), QStyle::SP_FileDialogDetailedView,
                    QStringLiteral("Visualiza a impressão"));
    m_close = add("fecharAction", QStringLiteral("Fechar"), QStyle::SP_DialogCloseButton, QStringLiteral("Fechar"));
    m_preview->setEnabled(false);
    connect(m_search, &QAction::triggered, this, &MemberSearchWindow::search);
    connect(m_preview, &QAction::triggered, this, &MemberSearchWindow::preview);
    connect(m_close, &QAction::triggered, this, &QDialog::reject);
}

void MemberSearchWindow::addRow(QWidget* row)
{
    m_layout->insertWidget(m_layout->indexOf(m_grid), row);
}

void MemberSearchWindow::setGridColumns(const QVector<ui::DbGrid::Column>& columns)
{
    m_grid->setDataSet(&m_members, columns);
}

void MemberSearchWindow::choiceChanged()
{
    m_search->setEnabled(true);
    m_preview->setEnabled(false);
}

void MemberSearchWindow::searched()
{
    m_preview->setEnabled(true);
    m_search->setEnabled(false);
}

void MemberSearchWindow::refuse(const QString& message, QWidget* chooser)
{
    ui::dialogs().information(message);
    if (chooser)
        chooser->setFocus(Qt::OtherFocusReason);
}

bool MemberSearchWindow::select(const db::Filter& where, const QStringList& order)
{
    return ui::runDbAction([&] {
        m_members.close();
        m_members.setFilter(where);
        m_members.setOrder(order);
        m_members.open();
        m_members.first();
    });
}

int MemberSearchWindow::rowCount() const
{
    return m_members.isActive() ? m_members.recordCount() : 0;
}

} // namespace reports
