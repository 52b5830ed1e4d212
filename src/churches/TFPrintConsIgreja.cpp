/*
 * Lays out the congregation record sheets. build first flattens each congregation into one row of
 * values: its own fields, with campo, neighbourhood and city turned into names by database
 * lookups, then the pastor, treasurer and secretary, each filled from the member register through
 * People. The rows go into an in-memory source whose field names are the congregation fields
 * followed by the person fields under the P., T. and S. prefixes. A single detail band, assembled
 * section by section by addSection, binds to those names, and the listing lays it out under the
 * church header.
 */
#include "TFPrintConsIgreja.h"

#include "datastore/ChurchHeader.h"
#include "datastore/Conventions.h"
#include "datastore/PlaceLookups.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/report/Listing.h"
#include "platform/report/ReportPreview.h"

namespace churches {

namespace {

using report::Band;
using report::Element;

// Page geometry in report units: a 190-wide line split into two 95-wide columns, each starting
// with a 30-wide caption, and rows 4.5 high.
constexpr double Width = 190.0;
constexpr double Half = Width / 2;
constexpr double CaptionWidth = 30.0;
constexpr double Line = 4.5;

struct Item {
    QString caption;
    QString field;
    bool wide = false; // takes the whole line
};

report::ReportFont font(double size, bool bold = false)
{
    report::ReportFont f;
    f.pointSize = size;
    f.bold = bold;
    return f;
}

// A section title with a rule under it, then the items two to a line; returns where the next one starts.
double addSection(Band& band, double y, const QString& title, const QVector<Item>& items)
{
    // The title is 5 high with its rule at its foot. Items start 6 below the section's start.
    band.add(Element::label(QRectF(0, y, Width, 5), title, font(10, true)));
    band.add(Element::line(QPointF(0, y + 5), QPointF(Width, y + 5)));
    y += 6;
    int column = 0;
    for (const Item& item : items) {
        // A wide item never shares a line. If the left column is already used, that line is closed
        // first.
        if (item.wide && column == 1) {
            column = 0;
            y += Line;
        }
        const double x = column * Half;
        // The value gets what is left after the caption and a 2-unit gap: 95 - 30 - 2 = 63 for a
        // half-column item, and 190 - 30 - 2 = 158 for a wide one.
        const double valueWidth = (item.wide ? Width : Half) - CaptionWidth - 2;
        band.add(Element::label(QRectF(x, y, CaptionWidth, Line), item.caption, font(8, true)));
        Element value =
            Element::data(QRectF(x + CaptionWidth, y, valueWidth, item.wide ? 2 * Line : Line), item.field, font(8));
        value.wordWrap = item.wide;
        band.add(value);
        // Example with three narrow items A, B and C: A goes left; B goes right, then y grows by
        // 4.5; C goes left and leaves column at 1.
        if (item.wide || column == 1) {
            column = 0;
            y += item.wide ? 2 * Line : Line;
        } else {
            column = 1;
        }
    }
    // A left item standing alone still takes its line, and 2 units of space follow. In the example
    // above the section ends at its start + 6 + 4.5 + 4.5 + 2 = start + 17.
    return y + (column == 1 ? Line : 0) + 2;
}

QVector<Item> personItems(const QString& prefix, const QString& role)
{
    // These are the first ten person fields in kPersonFields order, with role captioning the name.
    return {{QStringLiteral("Código:"), prefix + QStringLiteral("Codigo")},
            {role, prefix + QStringLiteral("Nome")},
            {QStringLiteral("Endereço:"), prefix + QStringLiteral("Endereco")},
            {QStringLiteral("Bairro:"), prefix + QStringLiteral("Bairro")},
            {QStringLiteral("Cidade:"), prefix + QStringLiteral("Cidade")},
            {QStringLiteral("UF:"), prefix + QStringLiteral("UF")},
            {QStringLiteral("CEP:"), prefix + QStringLiteral("Cep")},
            {QStringLiteral("Telefone:"), prefix + QStringLiteral("Fone")},
            {QStringLiteral("Celular:"), prefix + QStringLiteral("Celular")},
            {QStringLiteral("E-mail:"), prefix + QStringLiteral("Email")}};
}

// The member fields each person section prints, in the row source's field order.
const QStringList kPersonFields{
    QStringLiteral("Codigo"),  QStringLiteral("Nome"),  QStringLiteral("Endereco"),  QStringLiteral("Bairro"),
    QStringLiteral("Cidade"),  QStringLiteral("UF"),    QStringLiteral("Cep"),       QStringLiteral("Fone"),
    QStringLiteral("Celular"), QStringLiteral("Email"), QStringLiteral("Ordenacao"), QStringLiteral("Conjuge"),
    QStringLiteral("Entrada"), QStringLiteral("RG"),    QStringLiteral("CPF"),       QStringLiteral("Obs")};

// Congregation fields in the order build fills the first values of each row, and the names the
// Igreja section binds to.
const QStringList kCongregationFields{
    QStringLiteral("Reg2"),        QStringLiteral("Campo"),    QStringLiteral("Igreja"), QStringLiteral("Endereco"),
    QStringLiteral("Bairro"),      QStringLiteral("Cidade"),   QStringLiteral("UF"),     QStringLiteral("Cep"),
    QStringLiteral("CaixaPostal"), QStringLiteral("CaixaCep"), QStringLiteral("Cnpj"),   QStringLiteral("Fone"),
    QStringLiteral("Email")};

// A member named by a congregation, read from the member register: the pastor is a member too.
class People {
public:
    // A read-only TbCad table, opened once with its filter on Registro 0. Each values call
    // refilters it for one member.
    explicit People(db::Database& db) : m_member(db, QStringLiteral("TbCad"))
    {
        m_member.setReadOnly(true);
        datastore::addPlaceLookups(m_member, QStringLiteral("CdBai"), QStringLiteral("CdCidade"),
                                   datastore::kMarkedPlaceNames);
        m_member.setFilter(db::Filter::eq(QStringLiteral("Registro"), 0));
        m_member.open();
    }

    QVariantList values(const QVariant& registro)
    {
        // A null registro is searched as 0, the same value the table was opened with.
        m_member.setFilter(db::Filter::eq(QStringLiteral("Registro"), registro.isNull() ? QVariant(0) : registro));
        // With no matching member, the result still has one entry per person field, all null
        // except the code, so the row keeps its width and its field alignment.
        if (m_member.isEmpty()) {
            QVariantList none(kPersonFields.size());
            none[0] = registro.isNull() ? QString() : registro.toString(); // the code stays, even without its member
            return none;
        }
        const auto text = [this](const char* field) { return m_member.asString(QString::fromLatin1(field)); };
        const auto date = [this](const char* field) {
            return datastore::screenDate(m_member.asDate(QString::fromLatin1(field)));
        };
        // Values are returned in kPersonFields order. DataConsag, DataAdmissao and RGI land under
        // Ordenacao, Entrada and RG, and the dates become screen text.
        return {registro.toString(),  text("Nome"),  text("Endereco"),   text("Bairr_o"),
                text("Cidad_e"),      text("U_F"),   text("Cep"),        text("Fone"),
                text("Celular"),      text("Email"), date("DataConsag"), text("Conjuge"),
                date("DataAdmissao"), text("RGI"),   text("CPF"),        text("Obs")};
    }

private:
    db::Table m_member;
};

// A null value stays blank. Otherwise the number is printed with up to 15 significant digits, so
// 1234.0 prints as 1234.
QString number(const QVariant& v)
{
    return v.isNull() ? QString() : QString::number(v.toDouble(), 'g', 15);
}

} // namespace

report::RenderedDocument TFPrintConsIgreja::build(db::Database& db, const db::DataSet& congregations,
                                                  const QDateTime& printedAt)
{
    // Field names for the row source: 13 congregation fields, then 16 per person under P., T. and
    // S., 61 in all, matching the value order built below.
    QStringList fields = kCongregationFields;
    for (const QString& prefix : {QStringLiteral("P."), QStringLiteral("T."), QStringLiteral("S.")})
        for (const QString& f : kPersonFields)
            fields.append(prefix + f);

    // One People object serves the whole report, reused for all three roles of every congregation.
    People people(db);
    QVector<QVariantList> rows;
    // A null key gives blank text without querying.
    const auto lookup = [&db](const char* table, const char* key, const QVariant& value, const char* result) {
        return value.isNull()
                   ? QString()
                   : db.lookup(QString::fromLatin1(table), QString::fromLatin1(key), value, QString::fromLatin1(result))
                         .toString();
    };
    for (int row = 0; row < congregations.recordCount(); ++row) {
        const auto v = [&](const char* field) { return congregations.valueAt(row, QString::fromLatin1(field)); };
        // Reg2 is printed through congregationCode. The city is looked up twice, once for its name
        // and once for its UF.
        QVariantList values{QVariant(datastore::congregationCode(v("Reg2").toInt())),
                            lookup("TbCampo", "CodCampo", v("CdCampo"), "Campo"),
                            QVariant(v("Igreja").toString()),
                            QVariant(v("Endereco").toString()),
                            lookup("TbBairro", "CodBairr", v("CdBairro"), "Bairro"),
                            lookup("TbCidade", "CdCidade", v("CdCidade"), "Cidade"),
                            lookup("TbCidade", "CdCidade", v("CdCidade"), "UF"),
                            v("Cep").toString(),
                            number(v("CaixaPostal")),
                            v("CaixaCep").toString(),
                            v("Cnpj").toString(),
                            v("IgrejaFone").toString(),
                            v("IgrejaEmail").toString()};
        // Pastor, treasurer and secretary are added in that order, to match the P., T. and S.
        // field blocks.
        for (const char* role : {"CdPastor", "CdTesoureiro", "CdSecretario"})
            values += people.values(v(role));
        rows.append(values);
    }
    report::MemoryRowSource source(fields, rows);

    Band detail;
    detail.type = Band::Type::Detail;
    detail.keepTogether = true;
    double y = 0;
    y = addSection(detail, y, QStringLiteral("Igreja"),
                   {{QStringLiteral("Código:"), QStringLiteral("Reg2")},
                    {QStringLiteral("Campo:"), QStringLiteral("Campo")},
                    {QStringLiteral("Igreja:"), QStringLiteral("Igreja")},
                    {QStringLiteral("Endereço:"), QStringLiteral("Endereco")},
                    {QStringLiteral("Bairro:"), QStringLiteral("Bairro")},
                    {QStringLiteral("Cidade:"), QStringLiteral("Cidade")},
                    {QStringLiteral("UF:"), QStringLiteral("UF")},
                    {QStringLiteral("CEP:"), QStringLiteral("Cep")},
                    {QStringLiteral("Caixa Postal:"), QStringLiteral("CaixaPostal")},
                    {QStringLiteral("CEP Caixa Postal:"), QStringLiteral("CaixaCep")},
                    {QStringLiteral("CNPJ:"), QStringLiteral("Cnpj")},
                    {QStringLiteral("Telefone:"), QStringLiteral("Fone")},
                    {QStringLiteral("E-mail:"), QStringLiteral("Email")}});
    // The pastor section adds the extra person fields to the common ten. Its Observação item is
    // wide, so it takes a line of its own with double height.
    QVector<Item> pastor = personItems(QStringLiteral("P."), QStringLiteral("Pastor:"));
    pastor += {{QStringLiteral("Ordenação:"), QStringLiteral("P.Ordenacao")},
               {QStringLiteral("Conjugê:"), QStringLiteral("P.Conjuge")},
               {QStringLiteral("Entrada:"), QStringLiteral("P.Entrada")},
               {QStringLiteral("RG:"), QStringLiteral("P.RG")},
               {QStringLiteral("CPF:"), QStringLiteral("P.CPF")},
               {QStringLiteral("Observação:"), QStringLiteral("P.Obs"), true}};
    y = addSection(detail, y, QStringLiteral("Pastor"), pastor);
    y = addSection(detail, y, QStringLiteral("Tesouraria"),
                   personItems(QStringLiteral("T."), QStringLiteral("Tesoureiro(a):")));
    y = addSection(detail, y, QStringLiteral("Secretaria"),
                   personItems(QStringLiteral("S."), QStringLiteral("Secretario(a):")));
    // A rule of width 0.4 closes each sheet. The band is made 4 units taller than that rule's
    // position.
    detail.add(Element::line(QPointF(0, y), QPointF(Width, y), 0.4));
    detail.height = y + 4;

    // The record sheets print under the listing's header and title; the report has no page footer.
    report::Listing listing;
    listing.title = QStringLiteral("Secretaria de Igrejas - Fichas de Igrejas");
    listing.printedAt = printedAt;
    listing.header = datastore::ChurchHeader::listingHeader(db);
    listing.titleRule = true;
    listing.footer = false;
    listing.bands.append(detail);
    // The listing repeats the detail band for each row of the source, so each congregation gets
    // its own sheet.
    return listing.layout(source);
}

void TFPrintConsIgreja::preview(db::Database& db, const db::DataSet& congregations, QWidget* parent)
{
    // The preview opens fitted to the page.
    report::preview(build(db, congregations, os::clock().now()), parent);
}

} // namespace churches
