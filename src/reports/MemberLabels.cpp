/*
 * Describes the members' address-label sheet and each label's fields, then lays rows out on it.
 * sheet derives the column pitch and the row count from Letter paper and fixed margins. labels
 * places six data fields on that sheet. document adds the calibration read from the database and
 * hands the report and the rows to LabelLayout.
 */
#include "MemberLabels.h"

#include "datastore/LabelSettings.h"
#include "platform/report/LabelLayout.h"

#include <QPageSize>

namespace reports {

namespace {

// All lengths are millimetres, the unit the paper size is read in below.
constexpr double LabelHeight = 25.1, LabelWidth = 93.7;
constexpr double TopMargin = 12.5, BottomMargin = 15.0, LeftMargin = 4.0, RightMargin = 12.5;
constexpr double CityLeft = 21.2, StateLeft = 78.3;
constexpr double LineHeight = 4.5;

} // namespace

report::LabelSheet MemberLabels::sheet()
{
    report::LabelSheet s = report::LabelSheet::standard();
    const QSizeF paper = QPageSize(QPageSize::Letter).size(QPageSize::Millimeter);
    s.labelSize = QSizeF(LabelWidth, LabelHeight);
    s.left = LeftMargin;
    s.top = TopMargin;
    // The margins leave the space between the two columns; the rows follow one another without a gap.
    const double gap = paper.width() - LeftMargin - RightMargin - s.columns * LabelWidth;
    s.pitch = QSizeF(LabelWidth + gap, LabelHeight);
    // (279.4 - 12.5 - 15) / 25.1 = 10.04; the int cast drops the part-label, which leaves 10 rows.
    s.rows = int((paper.height() - TopMargin - BottomMargin) / LabelHeight);
    return s;
}

report::LabelReport MemberLabels::labels(const QDateTime& printedAt)
{
    report::LabelReport r;
    r.title = QStringLiteral("Etiquetas de Membros");
    r.sheet = sheet();
    r.printedAt = printedAt;
    report::ReportFont font;
    font.pointSize = 9;
    using report::Element;
    r.elements << Element::data(QRectF(0, 2.6, LabelWidth, LineHeight), QStringLiteral("Nome"), font)
               << Element::data(QRectF(0, 7.7, LabelWidth, LineHeight), QStringLiteral("Endereco"), font)
               << Element::data(QRectF(0, 12.7, LabelWidth, LineHeight), QStringLiteral("Bairro"), font)
               << Element::data(QRectF(0, 17.7, CityLeft - 0.5, LineHeight), QStringLiteral("Cep"), font)
               << Element::data(QRectF(CityLeft, 17.7, StateLeft - CityLeft - 0.5, LineHeight),
                                QStringLiteral("Cidade"), font)
               << Element::data(QRectF(StateLeft, 17.7, LabelWidth - StateLeft, LineHeight), QStringLiteral("UF"),
                                font);
    return r;
}

report::RenderedDocument MemberLabels::document(db::Database& db, const report::RowSource& members,
                                                const QDateTime& printedAt)
{
    report::LabelReport r = labels(printedAt);
    // The calibration is added here, not in labels(), so the sheet and elements can be built
    // without a database.
    r.calibration = datastore::labelCalibration(db);
    return report::LabelLayout::layout(r, members);
}

} // namespace reports
