/*
 * Turns the birthday screen's current list into its outputs: rebuilding the birthday table, three
 * printed layouts and the birthday letters. Each printout widens the list and then lays it out
 * through a DataSetRowSource inside a database action, so engine errors become a message instead
 * of a preview. The first layout, the labels and the letters are refused on an empty or unopened
 * list, while the second layout previews whatever is there. The first layout's header comes from
 * selection(), which packs the congregation, kind name and period chosen on the screen.
 */
#include "BirthdayLetters.h"
#include "TFAnivers.h"
#include "datastore/BirthdayPerson.h"
#include "forms/KindChooser.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>

// What the birthday screen does with its list: the table rebuilt, the printouts and the letters.
namespace reports {

namespace {

// Layout runs inside ui::runDbAction so an engine error is caught and reported there; the preview
// opens only when the action succeeded, and on failure nothing is shown.
void preview(const std::function<report::RenderedDocument()>& make, QWidget* parent)
{
    report::RenderedDocument doc;
    if (ui::runDbAction([&] { doc = make(); }))
        report::preview(doc, parent);
}

} // namespace

void TFAnivers::rebuild()
{
    // A failed rebuild returns before re-listing and before the completion message.
    if (!ui::runDbAction([this] { BirthdayTable::rebuild(m_dm.database()); }))
        return;
    // Re-runs the last listing with the saved date filter and period so the grid shows the rebuilt
    // table; skipped when nothing has been listed yet.
    if (m_listed)
        show(m_where, m_period);
    ui::dialogs().information(QStringLiteral("Atualização Aniversariantes Concluido!"));
}

BirthdaySelection TFAnivers::selection() const
{
    BirthdaySelection s;
    if (allCongregations()) {
        s.congregation = datastore::ChurchHeader::allCongregations();
        s.congregation.pastor = QStringLiteral("!.!.!");
    } else {
        s.congregation = datastore::ChurchHeader::congregation(m_dm.database(), m_igreja->currentCode());
    }
    // An empty kind name stands for every kind.
    s.kindName = allKinds() ? QString() : m_membro->kindName();
    s.period = m_period;
    return s;
}

bool TFAnivers::refuseEmpty()
{
    // Returns true when it refused (list never opened or without rows), so callers go on only on
    // false.
    if (m_list.isActive() && !m_list.isEmpty())
        return false;
    ui::dialogs().information(QStringLiteral("Não há registros para impressão"));
    return true;
}

report::RenderedDocument TFAnivers::firstDocument()
{
    // The list is widened before each layout, and the layout then reads its rows as they stand.
    m_list.widen();
    return BirthdayReports::first(m_dm.database(), selection(), os::clock().now())
        .layout(report::DataSetRowSource(m_list));
}

report::RenderedDocument TFAnivers::secondDocument()
{
    m_list.widen();
    return BirthdayReports::second(m_dm.database(), os::clock().now()).layout(report::DataSetRowSource(m_list));
}

report::RenderedDocument TFAnivers::labelDocument()
{
    m_list.widen();
    return BirthdayReports::labels(m_dm.database(), report::DataSetRowSource(m_list), os::clock().now());
}

void TFAnivers::printFirst()
{
    if (!refuseEmpty())
        preview([this] { return firstDocument(); }, this);
}

void TFAnivers::printSecond()
{
    // This layout previews even an empty list.
    preview([this] { return secondDocument(); }, this);
}

void TFAnivers::printLabels()
{
    if (!refuseEmpty())
        preview([this] { return labelDocument(); }, this);
}

QList<datastore::BirthdayPerson> TFAnivers::people() const
{
    QList<datastore::BirthdayPerson> out;
    // A list that was never opened yields no people rather than reading rows.
    const int n = m_list.isActive() ? m_list.recordCount() : 0;
    out.reserve(n);
    // Each row becomes one person from its Registro, Nome, Sx and DataAniv columns, in list order.
    for (int row = 0; row < n; ++row)
        out.append({m_list.valueAt(row, QStringLiteral("Registro")).toLongLong(),
                    m_list.valueAt(row, QStringLiteral("Nome")).toString(),
                    m_list.valueAt(row, QStringLiteral("Sx")).toString(),
                    m_list.valueAt(row, QStringLiteral("DataAniv")).toString()});
    return out;
}

void TFAnivers::letters()
{
    const BirthdayLettersOpener& opener = birthdayLettersOpener();
    // Without a registered opener the letters are skipped silently; it is tested first, so no
    // empty-list message appears in that case.
    if (!opener || refuseEmpty())
        return;
    opener(m_dm.database(), people(), this);
}

} // namespace reports
