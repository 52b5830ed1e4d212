/*
 * Builds the address-label report and the lookups its rows need. fields() lists the six columns a
 * row must supply. report() places one data element per column on the standard sheet, at the line
 * heights held by this instance, with a calibration that is either passed in or read from the
 * database. addMemberAddressLookups adds neighbourhood, city and state texts to a member data set
 * so its rows give those columns.
 */
#include "AddressLabel.h"

#include "LabelSettings.h"
#include "PlaceLookups.h"

namespace datastore {

const QStringList& AddressLabel::fields()
{
    static const QStringList list{QStringLiteral("Nome"), QStringLiteral("Endereco"), QStringLiteral("Bairro"),
                                  QStringLiteral("Cep"),  QStringLiteral("Cidade"),   QStringLiteral("UF")};
    return list;
}

report::LabelReport AddressLabel::report(const QString& title, const QDateTime& printedAt,
                                         const report::LabelCalibration& calibration) const
{
    using report::Element;
    report::LabelReport r;
    r.title = title;
    r.sheet = report::LabelSheet::standard();
    r.printedAt = printedAt;
    r.calibration = calibration;
    report::ReportFont font;
    font.pointSize = 9;
    // Every line is 4.5 mm tall, which fits the offsets of both variants: standard lines start 5,
    // 5 and 5.1 mm apart, and pastor lines start 4.7, 4.8 and 4.8 mm apart.
    constexpr double LineHeight = 4.5;
    const double width = r.sheet.labelSize.width();
    // The postal code, city and state share the last line. Each box stops short of the next box's
    // left edge, 0.2 mm before the city and 0.5 mm before the state. The state box takes whatever
    // width is left on the label.
    r.elements << Element::data(QRectF(0, name, width, LineHeight), QStringLiteral("Nome"), font)
               << Element::data(QRectF(0, address, width, LineHeight), QStringLiteral("Endereco"), font)
               << Element::data(QRectF(0, neighbourhood, width, LineHeight), QStringLiteral("Bairro"), font)
               << Element::data(QRectF(0, last, CityLeft - 0.2, LineHeight), QStringLiteral("Cep"), font)
               << Element::data(QRectF(CityLeft, last, StateLeft - CityLeft - 0.5, LineHeight),
                                QStringLiteral("Cidade"), font)
               << Element::data(QRectF(StateLeft, last, width - StateLeft, LineHeight), QStringLiteral("UF"), font);
    return r;
}

report::LabelReport AddressLabel::report(db::Database& db, const QString& title, const QDateTime& printedAt) const
{
    // Reads the calibration from the configuration row each time it is called.
    return report(title, printedAt, labelCalibration(db));
}

void addMemberAddressLookups(db::DataSet& members)
{
    addPlaceLookups(members, QStringLiteral("CdBai"), QStringLiteral("CdCidade"));
}

} // namespace datastore
