/*
 * Base form of the dated registers. The constructor builds the congregation selector, the scoped
 * table sorted by Data then Reg, the toolbar and the list. A subclass then builds its own boxes
 * and calls assemble() to lay everything out. Preview and print both check for a current, unedited
 * record, build the subclass's document() inside a database action, and show or print it only when
 * that action succeeded.
 */
#include "RecordRegister.h"

#include "forms/CongregationScope.h"
#include "forms/LookupIgreja.h"
#include "forms/RegisterToolbar.h"
#include "forms/TDm.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportPreviewPrint.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace agenda {

RecordRegister::RecordRegister(forms::TDm& dm, const RecordRegisterDescription& d, QWidget* parent)
    : ui::Form(parent), m_dm(dm), m_records(dm.database(), d.table, this)
{
    setObjectName(d.formClass);
    setWindowTitle(d.caption);
    resize(720, 600);

    m_selector = new forms::LookupIgreja(dm, this);
    m_selector->setObjectName(QStringLiteral("igrejaCombo"));
    m_selector->setMinimumWidth(260);
    m_scope = new forms::CongregationScope(this, m_selector);
    m_scope->setNoCongregationMessage(d.noCongregation);
    // Order and congregation restriction are set before open(), so the first load already uses
    // them.
    m_records.setOrder({QStringLiteral("Data"), QStringLiteral("Reg")});
    m_scope->restrictTable(m_records, QStringLiteral("CdIgr2"));
    // A failure here is left to runDbAction; the form is still built, with no rows.
    ui::runDbAction([this] { m_records.open(); });

    m_toolbar = new forms::RegisterToolbar(this, &m_records);
    QToolButton* preview =
        m_toolbar->addToolButton(d.previewHint, "visualizarButton", QStyle::SP_FileDialogContentsView);
    QToolButton* print = m_toolbar->addToolButton(d.printHint, "imprimirButton", QStyle::SP_FileDialogDetailedView);
    QToolButton* close = m_toolbar->addToolButton(d.closeHint, "sairButton", QStyle::SP_DialogCloseButton);
    connect(preview, &QToolButton::clicked, this, &RecordRegister::previewCurrent);
    connect(print, &QToolButton::clicked, this, &RecordRegister::printCurrent);
    connect(close, &QToolButton::clicked, this, &QDialog::close);

    m_navigator = ui::DbNavigator::moving(&m_records, this);
    m_grid = new ui::DbGrid(&m_records, d.gridColumns, this);
    m_grid->setObjectName(QStringLiteral("registrosGrid"));
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Kept until assemble() hands the list to the toolbar's setBrowseOnly().
    m_browseOnly = {m_navigator, preview, print, close};
}

RecordRegister::~RecordRegister()
{
    m_records.close();
}

void RecordRegister::assemble(QWidget* boxes, QWidget* dateBox)
{
    auto* top = new QHBoxLayout;
    auto* igreja = new QLabel(QStringLiteral("Igreja"), this);
    igreja->setBuddy(m_selector);
    top->addWidget(igreja);
    top->addWidget(m_selector, 1);

    auto* list = new QWidget(this);
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(m_grid, 1);
    listLayout->addWidget(m_navigator);
    // The list is capped at 260 px so that the subclass's boxes, stretched at 1, take the rest of
    // the middle row.
    m_grid->setMaximumWidth(260);

    auto* middle = new QHBoxLayout;
    middle->addWidget(list);
    middle->addWidget(boxes, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_toolbar);
    layout->addLayout(top);
    layout->addLayout(middle, 1);

    // These use dateBox and must run after the subclass has built its boxes, which is why they sit
    // here and not in the constructor.
    m_toolbar->setFocusTarget(dateBox);
    m_toolbar->setEditNeedsRow(true);
    m_toolbar->setBrowseOnly(m_browseOnly);
}

bool RecordRegister::hasRecord()
{
    // While a row is being edited nothing prints, and no message is shown. Only an empty table
    // gets a message.
    if (m_records.isEditing())
        return false;
    if (m_records.isEmpty()) {
        ui::dialogs().information(QStringLiteral("Não há registros para impressão!"));
        return false;
    }
    return true;
}

void RecordRegister::previewCurrent()
{
    if (!hasRecord())
        return;
    report::RenderedDocument doc;
    // The print time comes from os::clock() so the page footer can show it. If document() throws
    // inside runDbAction, no preview opens.
    if (ui::runDbAction([&] { doc = document(os::clock().now()); }))
        report::preview(doc, this);
}

void RecordRegister::printCurrent()
{
    if (!hasRecord())
        return;
    report::RenderedDocument doc;
    if (!ui::runDbAction([&] { doc = document(os::clock().now()); }))
        return;
    // Printing goes straight to a high-resolution QPrinter with no dialog. A failed print only
    // shows a message.
    QPrinter printer(QPrinter::HighResolution);
    if (!report::printDirect(doc, printer))
        ui::dialogs().information(QStringLiteral("Não foi possível imprimir!"));
}

} // namespace agenda
