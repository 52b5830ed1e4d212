/*
 * Lists, for address labels, the members of one kind and one congregation, ordered by name, on the
 * shared member search window. The constructor chooses kind 1 and the current congregation and
 * lists them at once. search checks that both choices are set before selecting again and calling
 * searched(). The label document is rendered from the rows currently in m_members, with the print
 * time from the OS clock, inside a database action.
 */
#include "TFEtiqMem.h"

#include "MemberLabels.h"
#include "forms/KindChooser.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbAction.h"

#include <QAction>

namespace reports {

TFEtiqMem::TFEtiqMem(forms::TDm& dm, QWidget* parent) : MemberSearchWindow(dm, parent)
{
    setObjectName(QStringLiteral("TFEtiqMem"));
    setWindowTitle(QStringLiteral("Etiquetas de Membros"));
    addKindChooser(QStringLiteral("Membro"));
    addCongregationChooser(QStringLiteral("  Igreja  "));
    addButtons();
    setGridColumns({{QStringLiteral("Registro"), {}},
                    {QStringLiteral("Nome"), {}},
                    {QStringLiteral("Endereco"), QStringLiteral("Endereço")},
                    {QStringLiteral("Bairro"), {}},
                    {QStringLiteral("Cidade"), {}},
                    {QStringLiteral("Cep"), {}}});

    // The active members of the current congregation show at once; printing still waits for a search.
    m_kind->setCode(1);
    m_congregation->showCurrent();
    selectChosen();
}

void TFEtiqMem::selectChosen()
{
    // Both conditions must hold: one kind code and one congregation code.
    select(db::Filter::eq(QStringLiteral("Membro"), m_kind->code()) &&
               db::Filter::eq(QStringLiteral("CodIgr"), m_congregation->currentCode()),
           {QStringLiteral("Nome")});
}

void TFEtiqMem::search()
{
    // A code of zero or less means no choice; refuse shows the message, focuses the control and
    // the selection is left as it was.
    if (m_kind->code() <= 0)
        return refuse(QStringLiteral("Defina o campo membro!"), m_kind);
    if (m_congregation->currentCode() <= 0)
        return refuse(QStringLiteral("Defina o campo igreja!"), m_congregation);
    selectChosen();
    searched();
}

report::RenderedDocument TFEtiqMem::document(const QDateTime& printedAt) const
{
    // The labels follow the rows listed last, so a search that was refused leaves the earlier rows
    // to print.
    return MemberLabels::document(m_dm.database(), report::DataSetRowSource(m_members), printedAt);
}

void TFEtiqMem::preview()
{
    report::RenderedDocument doc;
    // A layout error is reported by runDbAction and then no preview opens.
    if (ui::runDbAction([&] { doc = document(os::clock().now()); }))
        report::preview(doc, this);
}

} // namespace reports
