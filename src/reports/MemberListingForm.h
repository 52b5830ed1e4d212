#pragma once

#include "ListingVariant.h"
#include "MemberSearchWindow.h"

#include "platform/report/RenderedDocument.h"

#include <QDateTime>

namespace reports {

// The window of every member listing (by name, registration number, address, "Nosso Nr", dates and the record
// cards): the congregation and kind choosers, the grid and the report, as its ListingVariant says.
class MemberListingForm : public MemberSearchWindow {
    Q_OBJECT
public:
    MemberListingForm(const ListingVariant& variant, forms::TDm& dm, QWidget* parent = nullptr);

    const ListingVariant& variant() const { return m_variant; }

    // The report over the rows of the last search (none before the first), printed at `printedAt`.
    report::RenderedDocument document(const QDateTime& printedAt) const;

public Q_SLOTS:
    void search() override;
    void preview() override;

private:
    report::Listing listing(const QDateTime& printedAt) const;

    const ListingVariant& m_variant;
    int m_searchedCongregation = 0; // what the report's header names
    QString m_searchedKind;
};

} // namespace reports
