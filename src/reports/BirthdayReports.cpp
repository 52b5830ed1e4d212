/*
 * Builds the printouts of the birthday list: two column listings sharing one A4 frame, and an
 * address-label document. The listings set only the title, the heading block and the columns;
 * their rows are supplied later by whoever renders them. labels starts from the standard address
 * label's report and keeps its sheet and line positions. It swaps the elements for a layout with
 * the birthday beside the name and lays out the given rows at once.
 */
#include "BirthdayReports.h"

#include "MemberReport.h"

#include "datastore/AddressLabel.h"
#include "datastore/LabelSettings.h"
#include "platform/report/LabelLayout.h"

namespace reports {

namespace {

using report::Align;
using report::Element;
using report::ListingColumn;

report::Listing frame(db::Database& db, const QString& title, const QList<std::pair<QString, QString>>& block,
                      const QDateTime& printedAt)
{
    // Both birthday listings go through here, so they share A4 paper and the "Pg.:  " text; only
    // the title and the label/value pairs of the heading differ.
    return MemberReport::listing(db, title, QPageSize::A4, block, printedAt, QStringLiteral("Pg.:  "));
}

} // namespace

report::Listing BirthdayReports::first(db::Database& db, const BirthdaySelection& selection, const QDateTime& printedAt)
{
    const QString title =
        selection.kindName.isEmpty()
            ? QStringLiteral("Secretaria de Igrejas - Aniversariantes / Todos Membros")
            : QStringLiteral("Secretaria de Igrejas - Aniversariantes / Membros: ") + selection.kindName;
    report::Listing l = frame(db, title,
                              {{QStringLiteral("Igreja:"), selection.congregation.igreja},
                               {QStringLiteral("Distrito:"), selection.congregation.distrito},
                               {QStringLiteral("Período:"), selection.period},
                               {QStringLiteral("Pastor:"), selection.congregation.pastor}},
                              printedAt);
    // DataAniv is the dd/MM text that BirthdayList appends to each row, not a column of the table.
    l.columns = {ListingColumn(QStringLiteral("DataAniv"), 14, QStringLiteral("Data")),
                 ListingColumn(QStringLiteral("Nome"), 0, QStringLiteral("Nome")),
                 ListingColumn(QStringLiteral("Fone"), 28, QStringLiteral("Fone")),
                 ListingColumn(QStringLiteral("Celular"), 28, QStringLiteral("Celular")),
                 ListingColumn(QStringLiteral("FoneComercial"), 28, QStringLiteral("Comercial"))};
    return l;
}

report::Listing BirthdayReports::second(db::Database& db, const QDateTime& printedAt)
{
    // No heading pairs: this printout says nothing of the selection.
    report::Listing l = frame(db, QStringLiteral("Secretaria de Igrejas - Aniversariantes"), {}, printedAt);
    // Ministerio and Igreja are selected only by a widened BirthdayList, so its rows must come
    // from the list after widen().
    l.columns = {ListingColumn(QStringLiteral("DataAniv"), 14, QStringLiteral("DATA")),
                 ListingColumn(QStringLiteral("Nome"), 0, QStringLiteral("NOME")),
                 ListingColumn(QStringLiteral("Ministerio"), 45, QStringLiteral("FUNÇÃO")),
                 ListingColumn(QStringLiteral("Igreja"), 50, QStringLiteral("IGREJA"))};
    return l;
}

report::RenderedDocument BirthdayReports::labels(db::Database& db, const report::RowSource& rows,
                                                 const QDateTime& printedAt)
{
    // The standard label supplies the vertical position of each line (name, address,
    // neighbourhood, last) used below.
    const datastore::AddressLabel place = datastore::AddressLabel::standard();
    report::LabelReport r = place.report(db, QStringLiteral("Etiquetas - Aniversariantes"), printedAt);
    report::ReportFont font;
    font.pointSize = 9;
    // The birthday box is 12 wide, enough for the five characters of "dd/MM".
    constexpr double LineHeight = 4.5, BirthdayWidth = 12;
    const double width = r.sheet.labelSize.width();
    const double cityLeft = datastore::AddressLabel::CityLeft;
    // The standard label's own elements are dropped so that they can be replaced, not added to.
    r.elements.clear();
    // The name stops 1 short of the birthday box. With a label 90 wide, the name spans 0 to 77 and
    // the birthday spans 78 to 90, right-aligned.
    r.elements << Element::data(QRectF(0, place.name, width - BirthdayWidth - 1, LineHeight), QStringLiteral("Nome"),
                                font)
               << Element::data(QRectF(width - BirthdayWidth, place.name, BirthdayWidth, LineHeight),
                                QStringLiteral("DataAniv"), font, Align::Right)
               << Element::data(QRectF(0, place.address, width, LineHeight), QStringLiteral("Endereco"), font)
               << Element::data(QRectF(0, place.neighbourhood, width, LineHeight), QStringLiteral("Bairro"), font)
               << Element::data(QRectF(0, place.last, cityLeft - 0.2, LineHeight), QStringLiteral("Cep"), font);
    // No field name: the text comes from compute below, which joins two fields.
    Element city = Element::data(QRectF(cityLeft, place.last, width - cityLeft, LineHeight), {}, font);
    city.compute = [](const report::RowContext& row) {
        const QString name = row.value(QStringLiteral("Cidade")).toString();
        const QString state = row.value(QStringLiteral("UF")).toString();
        // The city and state read "<city> - <state>". With no state the city stands alone, so no
        // dangling " - " is printed.
        return state.isEmpty() ? name : name + QStringLiteral(" - ") + state;
    };
    r.elements << city;
    return report::LabelLayout::layout(r, rows);
}

} // namespace reports
