/*
 * Shows read-only the TbCad rows of the chosen congregation whose Membro is 3, in a grid with
 * boxes and a navigator for the current row, and prints their report. The scope opens the table
 * the first time a congregation is applied, and printing is refused until the table is open and
 * has rows.
 */
#include "TFCriancas.h"

#include "ChildrenReport.h"
#include "DigitsDelegate.h"
#include "forms/CongregationScope.h"
#include "forms/FormBuilder.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "forms/ToolButtons.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace community {

TFCriancas::TFCriancas(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_children(dm.database(), QStringLiteral("TbCad"), this)
{
    setObjectName(QStringLiteral("TFCriancas"));
    setWindowTitle(QStringLiteral("Lista de Crianças não Batizadas"));
    // The list can't be edited here and is sorted by name.
    m_children.setReadOnly(true);
    m_children.setOrder({QStringLiteral("Nome")});

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolBar"));
    connect(forms::addToolButton(bar, QStringLiteral("Imprimir"), "imprimirButton", QStyle::SP_FileDialogDetailedView),
            &QToolButton::clicked, this, &TFCriancas::print);
    connect(forms::addToolButton(bar, QStringLiteral("Fechar"), "fecharButton", QStyle::SP_DialogCloseButton),
            &QToolButton::clicked, this, &QDialog::reject);

    m_selector = new forms::LookupIgreja(dm, this);
    m_selector->setObjectName(QStringLiteral("igrejaCombo"));
    m_selector->setAccessibleName(QStringLiteral("Igreja"));
    m_scope = new forms::CongregationScope(this, m_selector);
    // Rows are limited to the chosen congregation by CodIgr and to Membro equal to 3.
    m_scope->restrictTable(m_children, QStringLiteral("CodIgr"), db::Filter::eq(QStringLiteral("Membro"), 3));
    // The first applied congregation opens the table; later applies find it active and skip the
    // open.
    m_scope->onApply([this](int) {
        if (!m_children.isActive())
            m_children.open();
    });
    auto* igreja = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Igreja"), this);
    caption->setBuddy(m_selector);
    igreja->addWidget(caption);
    igreja->addWidget(m_selector, 1);

    auto* grid = new ui::DbGrid(&m_children,
                                {{QStringLiteral("Registro"), QStringLiteral("Registro")},
                                 {QStringLiteral("Nome"), QStringLiteral("Nome")},
                                 {QStringLiteral("Sx"), QStringLiteral("Sx")},
                                 {QStringLiteral("Fone"), QStringLiteral("Fone")},
                                 {QStringLiteral("Pai"), QStringLiteral("Pai")},
                                 {QStringLiteral("Mae"), QStringLiteral("Mãe")}},
                                this);
    grid->setObjectName(QStringLiteral("criancasGrid"));
    // The Registro column is drawn with DigitsDelegate set to 5.
    grid->setItemDelegateForColumn(0, new DigitsDelegate(5, grid));

    auto* boxes = new QWidget(this);
    forms::FormBuilder b(dm, m_children, boxes, forms::FormBuilder::Captions::Over, 4);
    b.shown(QStringLiteral("Nome"), QStringLiteral("Nome"), 3);
    b.shown(QStringLiteral("Sx"), QStringLiteral("Sx"));
    b.shown(QStringLiteral("Pai"), QStringLiteral("Pai"), 2);
    b.shown(QStringLiteral("Mae"), QStringLiteral("Mãe"), 2);
    b.shown(QStringLiteral("Fone"), QStringLiteral("Fone"));
    auto* navigator = ui::DbNavigator::moving(&m_children, this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(igreja);
    layout->addWidget(grid, 1);
    layout->addWidget(boxes);
    layout->addWidget(navigator);
    setMinimumSize(760, 520);
}

TFCriancas::~TFCriancas()
{
    m_children.close();
}

void TFCriancas::print()
{
    // If no congregation has been applied yet, the table is still closed, which is treated like an
    // empty list.
    if (!m_children.isActive() || m_children.isEmpty()) {
        ui::dialogs().information(QStringLiteral("Não há registros para impressão!"));
        return;
    }
    report::RenderedDocument doc;
    // The report is read from the database for the scope's congregation at the current time, not
    // from the grid's rows.
    if (ui::runDbAction([&] { doc = ChildrenReport::document(m_dm.database(), m_scope->code(), os::clock().now()); }))
        report::preview(doc, this);
}

} // namespace community
