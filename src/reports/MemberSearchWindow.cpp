/*
 * Builds the frame shared by the member search windows: a toolbar row for choosers and buttons
 * above a grid over a read-only TbCad table. A subclass calls the chooser builders, then
 * addButtons(), so the choosers sit left of the stretch and the buttons to its right. It then
 * binds the grid with setGridColumns(). Each chooser signal goes to choiceChanged(), which enables
 * search and disables preview, and a subclass's search() calls select() and then searched() to
 * reverse that. select() reopens the table each time with the new filter and order.
 */
#include "MemberSearchWindow.h"

#include "datastore/MemberLookups.h"
#include "forms/KindChooser.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace reports {

MemberSearchWindow::MemberSearchWindow(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_members(dm.database(), QStringLiteral("TbCad"), this)
{
    m_members.setReadOnly(true);
    // The lookups are added before the table is ever opened.
    datastore::addMemberLookups(m_members);

    // One line of choices and buttons; it never hides a button behind an overflow arrow.
    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("toolBar"));
    m_barLayout = new QHBoxLayout(m_bar);
    m_barLayout->setContentsMargins(0, 0, 0, 0);
    m_barLayout->setSpacing(6);
    // The grid gets its data set only in setGridColumns(); until then it shows nothing.
    m_grid = new ui::DbGrid(this);
    m_grid->setObjectName(QStringLiteral("membrosGrid"));
    m_grid->setAlternatingRowColors(true);
    m_grid->horizontalHeader()->setStretchLastSection(true);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(6, 4, 6, 6);
    m_layout->addWidget(m_bar);
    m_layout->addWidget(m_grid, 1);
    setMinimumHeight(420);
    resize(900, 540);
}

MemberSearchWindow::~MemberSearchWindow()
{
    m_members.close();
}

void MemberSearchWindow::addCongregationChooser(const QString& caption)
{
    auto* label = new QLabel(caption, m_bar);
    auto* chooser = new forms::LookupIgreja(m_dm, m_bar);
    chooser->setMinimumContentsLength(18);
    label->setBuddy(chooser);
    addToBar(label);
    addToBar(chooser);
    // A new pick makes the rows shown stale, so search is offered again and preview withheld.
    connect(chooser, &forms::LookupIgreja::picked, this, &MemberSearchWindow::choiceChanged);
    m_congregation = chooser;
}

void MemberSearchWindow::addKindChooser(const QString& caption)
{
    auto* label = new QLabel(caption, m_bar);
    auto* chooser = new forms::KindChooser(m_dm.database(), m_bar);
    label->setBuddy(chooser);
    label->setContentsMargins(8, 0, 0, 0);
    addToBar(label);
    addToBar(chooser);
    connect(chooser, &forms::KindChooser::chosen, this, &MemberSearchWindow::choiceChanged);
    m_kind = chooser;
}

void MemberSearchWindow::addButtons()
{
    // The stretch pushes the buttons to the right edge; anything added to the bar after this lands
    // among the buttons.
    m_barLayout->addStretch(1);
    const auto add = [this](const char* name, const QString& text, QStyle::StandardPixmap icon, const QString& hint) {
        auto* action = new QAction(style()->standardIcon(icon), text, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setToolTip(hint);
        auto* button = new QToolButton(m_bar);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        addToBar(button);
        return action;
    };
    m_search = add("pesquisarAction", QStringLiteral("Pesquisar"), QStyle::SP_FileDialogContentsView,
                   QStringLiteral("Seleciona os membros"));
    m_preview = add("visualizarAction", QStringLiteral("Visualizar"), QStyle::SP_FileDialogDetailedView,
                    QStringLiteral("Visualiza a impressão"));
    m_close = add("fecharAction", QStringLiteral("Fechar"), QStyle::SP_DialogCloseButton, QStringLiteral("Fechar"));
    // Preview stays off until the first search; a listing variant may turn it on in its own
    // constructor.
    m_preview->setEnabled(false);
    connect(m_search, &QAction::triggered, this, &MemberSearchWindow::search);
    connect(m_preview, &QAction::triggered, this, &MemberSearchWindow::preview);
    // Fechar closes the window through QDialog::reject.
    connect(m_close, &QAction::triggered, this, &QDialog::reject);
}

void MemberSearchWindow::addToBar(QWidget* widget)
{
    m_barLayout->addWidget(widget);
}

void MemberSearchWindow::addRow(QWidget* row)
{
    // Inserted just before the grid, so rows added in turn keep their order above it.
    m_layout->insertWidget(m_layout->indexOf(m_grid), row);
}

void MemberSearchWindow::addBelow(QWidget* row)
{
    m_layout->addWidget(row);
}

void MemberSearchWindow::setGridColumns(const QVector<ui::DbGrid::Column>& columns)
{
    m_grid->setDataSet(&m_members, columns);
}

void MemberSearchWindow::choiceChanged()
{
    // A window with buttons of its own has no search and preview actions.
    if (m_search)
        m_search->setEnabled(true);
    if (m_preview)
        m_preview->setEnabled(false);
}

void MemberSearchWindow::searched()
{
    if (m_preview)
        m_preview->setEnabled(true);
    if (m_search)
        m_search->setEnabled(false);
}

void MemberSearchWindow::refuse(const QString& message, QWidget* chooser)
{
    ui::dialogs().information(message);
    // The focus moves to the chooser at fault; with a null chooser only the message shows.
    if (chooser)
        chooser->setFocus(Qt::OtherFocusReason);
}

bool MemberSearchWindow::select(const db::Filter& where, const QStringList& order)
{
    return ui::runDbAction([&] {
        // The table is closed and reopened with the new filter and order; the result is whether
        // runDbAction completed all these steps.
        m_members.close();
        m_members.setFilter(where);
        m_members.setOrder(order);
        m_members.open();
        m_members.first();
    });
}

int MemberSearchWindow::rowCount() const
{
    // Zero before the first successful search, while the table is not open.
    return m_members.isActive() ? m_members.recordCount() : 0;
}

} // namespace reports
