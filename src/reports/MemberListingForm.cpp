/*
 * Builds a member listing window from a ListingVariant and turns its last search into a report.
 * The constructor adds the congregation and kind choosers, the buttons and the grid through the
 * base window. search() checks both choosers, selects the TbCad rows of that kind and
 * congregation, and records what it searched so that listing() can name it in the header.
 * listing() wraps the MemberReport frame with the variant's columns and, for record cards, a card
 * band in front. document() and preview() lay it out over either the member rows or the card rows
 * built from them.
 */
#include "MemberListingForm.h"

#include "MemberReport.h"
#include "RecordCard.h"
#include "forms/KindChooser.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "platform/os/Clock.h"
#include "platform/report/BandLayout.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbAction.h"

#include <QAction>

namespace reports {

MemberListingForm::MemberListingForm(const ListingVariant& variant, forms::TDm& dm, QWidget* parent)
    : MemberSearchWindow(dm, parent), m_variant(variant)
{
    setObjectName(variant.formClass);
    setWindowTitle(variant.windowTitle);
    addCongregationChooser(QStringLiteral("  Igreja  "));
    addKindChooser(QStringLiteral("Membro"));
    addButtons();
    setGridColumns(variant.grid);

    // Without preselection the chooser starts with no item chosen; the next line still records
    // whatever code it then reports as the header's congregation.
    if (!variant.preselectCongregation)
        m_congregation->setCurrentIndex(-1);
    m_searchedCongregation = m_congregation->currentCode();
    // The variant decides whether preview is on before the first search, overriding the disabled
    // state addButtons() left.
    previewAction()->setEnabled(variant.previewAtStart);
}

void MemberListingForm::search()
{
    // Each check returns true when it refused. A code of 0 or less counts as not chosen, and
    // refuse() shows the variant's message and puts the focus on that chooser.
    const auto kindMissing = [this] {
        if (m_kind->code() > 0)
            return false;
        refuse(m_variant.kindMessage, m_kind);
        return true;
    };
    const auto congregationMissing = [this] {
        if (m_congregation->currentCode() > 0)
            return false;
        refuse(m_variant.congregationMessage, m_congregation);
        return true;
    };
    // The || short-circuits, so only the first missing choice is reported. The variant decides
    // which chooser is checked first.
    if (m_variant.congregationCheckedFirst ? congregationMissing() || kindMissing()
                                           : kindMissing() || congregationMissing())
        return;

    const db::Filter where = db::Filter::eq(QStringLiteral("Membro"), m_kind->code()) &&
                             db::Filter::eq(QStringLiteral("CodIgr"), m_congregation->currentCode());
    // On an engine failure the recorded congregation and kind stay as they were, so the header
    // still matches the rows of the previous search.
    if (!select(where, m_variant.order))
        return;
    // Recorded only after a successful select, so that moving a chooser afterwards does not change
    // the report of the rows already shown.
    m_searchedCongregation = m_congregation->currentCode();
    m_searchedKind = m_kind->kindName();
    searched();
}

report::Listing MemberListingForm::listing(const QDateTime& printedAt) const
{
    db::Database& db = m_dm.database();
    report::Listing l =
        MemberReport::listing(db, m_variant.title, m_variant.paper,
                              MemberReport::congregationLines(db, m_searchedCongregation, m_searchedKind), printedAt);
    l.fields = m_members.fields();
    l.columns = m_variant.columns;
    // The card band goes in front of the bands, which already hold the page footer appended by
    // MemberReport::listing().
    if (m_variant.recordCards)
        l.bands.prepend(RecordCard::band(l.width()));
    return l;
}

report::RenderedDocument MemberListingForm::document(const QDateTime& printedAt) const
{
    const report::DataSetRowSource members(m_members);
    if (!m_variant.recordCards)
        return listing(printedAt).layout(members);
    // Record cards lay out the rows RecordCard::rows() builds from the members, not the member
    // rows themselves.
    return listing(printedAt).layout(*RecordCard::rows(members));
}

void MemberListingForm::preview()
{
    ui::runDbAction([this] {
        const report::Listing l = listing(os::clock().now());
        const report::ReportDef def = l.def();
        const report::DataSetRowSource members(m_members);
        // cards must outlive the layout, so it is held here while rows refers either to it or to
        // members.
        const std::unique_ptr<report::RowSource> cards = m_variant.recordCards ? RecordCard::rows(members) : nullptr;
        const report::RowSource& rows = cards ? *cards : static_cast<const report::RowSource&>(members);
        report::preview(report::BandLayout::start(def, rows), this);
    });
}

} // namespace reports
