/*
 * Checks listings, and band reports built directly for BandLayout, by rendering in-memory or
 * database rows and reading back the placed texts. Most tests start from baseListing, which sets a
 * title, a fixed print time and a header callback whose returned height reserves space above the
 * title. They then set columns, groups or side-by-side detail columns and call layout. The helpers
 * find texts by value. lineOf collects the other texts that share a text's top on its page, which
 * is how a row's values and a footer's totals are read back. Positions are in millimetres and
 * compared within Tol.
 */
#include "TempHome.h"
#include "datastore/Installation.h"
#include "platform/db/Table.h"
#include "platform/report/BandLayout.h"
#include "platform/report/Listing.h"

#include "RenderedQueries.h"

#include <QtTest>

using namespace report;

// Registered so aggregates_data can carry the aggregate function in a column.
Q_DECLARE_METATYPE(report::Aggregate::Function)

namespace {

// Millimetre tolerance for position checks, and for deciding that two texts share a line in
// lineOf.
constexpr double Tol = 0.1; // mm
// A fixed print time, so the footer's stamp can be compared as an exact string.
const QDateTime PrintedAt(QDate(2026, 12, 12), QTime(9, 30, 15));
const QString HeadChurch = QStringLiteral("Igreja Matriz de Teste");
// The height the header callback returns; the title must start at least this far below the 10 mm
// top.
constexpr double HeadChurchHeight = 12;

using reporttest::Placed;

using reporttest::texts;

// Every text equal to `text`, in the order texts(doc) yields them; used to count repeated captions
// and footers.
QVector<Placed> all(const RenderedDocument& doc, const QString& text)
{
    QVector<Placed> out;
    for (const Placed& p : texts(doc))
        if (p.text == text)
            out.append(p);
    return out;
}

Placed find(const RenderedDocument& doc, const QString& text)
{
    // The first match, or a default Placed when there is none; callers check rect.isNull() to
    // detect a missing text.
    return all(doc, text).value(0);
}

// The other texts on the line of `at`, left to right.
QStringList lineOf(const RenderedDocument& doc, const Placed& at)
{
    QVector<Placed> same;
    for (const Placed& p : texts(doc))
        if (p.page == at.page && qAbs(p.rect.top() - at.rect.top()) < Tol && p.rect != at.rect)
            same.append(p);
    // Sorted by left edge so the list reads like the printed line.
    std::sort(same.begin(), same.end(), [](const Placed& a, const Placed& b) { return a.rect.left() < b.rect.left(); });
    QStringList out;
    for (const Placed& p : same)
        out.append(p.text);
    return out;
}

// A band of the given type and height; these tests set groupField only on group header and footer
// bands.
Band makeBand(Band::Type type, double height, const QString& groupField = {})
{
    Band b;
    b.type = type;
    b.height = height;
    b.groupField = groupField;
    return b;
}

// Shared starting point: title, fixed print time and a header callback that adds one label and
// returns 12 mm as the space it takes.
Listing baseListing()
{
    Listing l;
    l.title = QStringLiteral("Secretaria de Igrejas - Listagem de Teste");
    l.printedAt = PrintedAt;
    l.header = [](Band& band) {
        band.add(Element::label(QRectF(0, 0, 190, 6), HeadChurch));
        return HeadChurchHeight;
    };
    return l;
}

MemoryRowSource members(int count)
{
    QVector<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({i, QStringLiteral("Membro %1").arg(i, 3, 10, QChar(u'0')), QDate(1980, 1, 1).addDays(i * 33),
                     i == 7 ? 1234.5 : i * 1.0});
    return MemoryRowSource({"Registro", "Nome", "Nascimento", "Valor"}, rows);
}

} // namespace

class TestListing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyPageHasHeaderCaptionsAndFooter();
    void captionsAndFormatsComeFromTheSchema();
    void groupsPrintTheirRowsAndTotals_data();
    void groupsPrintTheirRowsAndTotals();
    void aggregates_data();
    void aggregates();
    void pageFooterShowsRunningAndPageTotals();
    void sideBySideColumnsRunDownThenAcross();
};

void TestListing::everyPageHasHeaderCaptionsAndFooter()
{
    Listing l = baseListing();
    l.subtitles = {QStringLiteral("Período: 01/01/2026  até  31/01/2026")};
    // Entries are field, width, caption, alignment and format. Width 0 marks the column that takes
    // the rest of the line, and an empty caption still prints the field name, as checked below.
    l.columns = {{"Registro", 18, {}, Align::Right, "000"},
                 {"Nome", 0},
                 {"Nascimento", 25, "Nascimento", Align::Left, "dd/MM/yyyy"},
                 {"Valor", 30, "Valor", Align::Right, "#,##0.00"}};
    const RenderedDocument doc = l.layout(members(120));

    // 120 rows are expected to need at least three pages.
    QVERIFY(doc.pages.size() >= 3);
    QStringList names;
    for (int p = 0; p < doc.pages.size(); ++p) {
        const QStringList page = doc.pageTexts(p);
        // Every page repeats the header label, title, subtitle, all four captions and the footer's
        // record count, print time and page number.
        for (const QString& t :
             {HeadChurch, l.title, l.subtitles[0], QStringLiteral("Registro"), QStringLiteral("Nome"),
              QStringLiteral("Nascimento"), QStringLiteral("Valor"), QStringLiteral("Registros: 120"),
              QStringLiteral("12/12/2026 09:30:15"), QStringLiteral("Página: %1").arg(p + 1)})
            QVERIFY2(page.contains(t), qPrintable(QStringLiteral("page %1: %2").arg(p + 1).arg(t)));
        for (const QString& t : page)
            if (t.startsWith(QStringLiteral("Membro ")))
                names.append(t);
        // The footer sits on the bottom margin, under every line of the page.
        double lowestLine = 0, footerTop = 1e9;
        for (const Placed& item : texts(doc)) {
            if (item.page != p)
                continue;
            if (item.text.startsWith(QStringLiteral("Membro ")))
                lowestLine = std::max(lowestLine, item.rect.bottom());
            // The footer's top is the higher of the page-number and record-count texts.
            if (item.text.startsWith(QStringLiteral("Página: ")) || item.text.startsWith(QStringLiteral("Registros")))
                footerTop = std::min(footerTop, item.rect.top());
            // No text may reach below the 15 mm bottom margin.
            QVERIFY(item.rect.bottom() <= doc.pageSizeMm().height() - 15 + Tol);
        }
        QVERIFY(lowestLine <= footerTop + Tol);
    }
    // All 120 rows print once; the zero-padded names let a string sort check their order across
    // pages.
    QCOMPARE(names.size(), 120);
    QCOMPARE(names.first(), QStringLiteral("Membro 001"));
    QVERIFY(std::is_sorted(names.begin(), names.end()));

    // The title under the header piece, the captions under the title.
    QVERIFY(find(doc, l.title).rect.top() >= 10 + HeadChurchHeight - Tol);
    QVERIFY(find(doc, "Registro").rect.top() > find(doc, l.subtitles[0]).rect.top());

    // Values through their formats, under their captions; the shared column fills the line to the right margin.
    const QString born = QDate(1980, 1, 1).addDays(7 * 33).toString(QStringLiteral("dd/MM/yyyy"));
    const Placed seventh = find(doc, "Membro 007");
    // Row 7's other texts: 7 through "000", the date through dd/MM/yyyy, and 1234.5 through
    // "#,##0.00" as 1.234,50, with a dot for thousands and a comma for decimals.
    QCOMPARE(lineOf(doc, seventh), (QStringList{"007", born, "1.234,50"}));
    for (const auto& [caption, value] : {std::pair<QString, QString>{"Registro", "007"},
                                         {"Nascimento", born},
                                         {"Valor", "1.234,50"},
                                         {"Nome", "Membro 007"}}) {
        const QRectF c = find(doc, caption).rect, v = find(doc, value).rect;
        // Each value shares its caption's left edge and width, whatever its alignment.
        QVERIFY2(qAbs(c.left() - v.left()) < Tol && qAbs(c.width() - v.width()) < Tol, qPrintable(caption));
    }
    // The right-aligned value column must end at 200 mm, the right margin.
    QVERIFY(qAbs(find(doc, "1.234,50").rect.right() - 200) < Tol);
    // Nome must start after the 10 mm left margin, the 18 mm register column and a 2 mm gap: 30
    // mm.
    QVERIFY(qAbs(find(doc, "Nome").rect.left() - (10 + 18 + 2)) < Tol);
}

void TestListing::captionsAndFormatsComeFromTheSchema()
{
    // The register's own schema: no label on TbCad's fields, the general code's format.
    TempHome home;
    auto database = datastore::openDatabase();
    database->insert(QStringLiteral("TbCad"), {{"Nome", "Ana"}, {"CodGeral", 1234567890}});
    db::Table cad(*database, QStringLiteral("TbCad"));
    cad.open();
    Listing l = baseListing();
    // The listing takes captions and formats from these field definitions when a column gives
    // none.
    l.fields = cad.fields();
    l.columns = {{"CodGeral", 30}, {"Nome", 0}};
    RenderedDocument doc = l.layout(DataSetRowSource(cad));
    // The general code's schema format turns 1234567890 into 1234567-890, the only other text on
    // Ana's line.
    QCOMPARE(lineOf(doc, find(doc, "Ana")), QStringList{"1234567-890"});
    // The field has no label, so its caption must fall back to the field name.
    QVERIFY(!find(doc, "CodGeral").rect.isNull());

    // A declared label and format, and a column that gives its own.
    const db::TableDef declared = db::TableBuilder("TbTeste").integer("Codigo").format("00000").label("Código");
    l.fields = declared.fields;
    // The same field twice: the first column uses the declared label and "00000" format, the
    // second its own caption "Nr" and format "0".
    l.columns = {{"Codigo", 20}, {"Codigo", 20, "Nr", Align::Left, "0"}};
    doc = l.layout(MemoryRowSource({"Codigo"}, {{42}}));
    const Placed caption = find(doc, "Código");
    QVERIFY(!caption.rect.isNull());
    // Both captions share one line, as do the two renderings of 42: 00042 and 42.
    QCOMPARE(lineOf(doc, caption), QStringList{"Nr"});
    QCOMPARE(lineOf(doc, find(doc, "00042")), QStringList{"42"});
}

void TestListing::groupsPrintTheirRowsAndTotals_data()
{
    // The same groups, printed once on a single page and once with a new page per group.
    QTest::addColumn<bool>("pagePerGroup");
    QTest::newRow("one page") << false;
    QTest::newRow("a page per congregation") << true;
}

void TestListing::groupsPrintTheirRowsAndTotals()
{
    QFETCH(bool, pagePerGroup);
    const MemoryRowSource rows({"Igreja", "Nome", "Codigo", "Valor"}, {{"Betel", "Ana", 1, 10.0},
                                                                       {"Betel", "Bruno", 3, 2.5},
                                                                       {"Betel", "Carla", 1, QVariant()},
                                                                       {"Sião", "Davi", 2, 5.0},
                                                                       {"Sião", "Eva", 1, 1.25},
                                                                       {"Zion", "Fábio", 3, 100.0}});
    // A computed cell that prints "X" when Codigo equals code and an empty string otherwise; Count
    // then counts only the X marks.
    const auto mark = [](int code) {
        return [code](const RowContext& row) { return row.value("Codigo").toInt() == code ? "X" : QString(); };
    };
    Listing l = baseListing();
    l.columns = {{"Nome", 0},
                 ListingColumn::computed("Presente", mark(1), 20, Align::Center).withTotal(Aggregate::Function::Count),
                 ListingColumn::computed("Ausente", mark(3), 20, Align::Center).withTotal(Aggregate::Function::Count),
                 ListingColumn("Valor", 25, "Valor", Align::Right, "#,##0.00").withTotal(Aggregate::Function::Sum)};
    // Groups on Igreja with the prefix "Igreja: ". The captions repeat under each group header,
    // and a footer labelled T O T A L : carries the column totals.
    ListingGroup igreja("Igreja", "Igreja: ");
    igreja.captionsBelow = true;
    igreja.footer = true;
    igreja.footerCaption = "T O T A L :";
    igreja.startNewPage = pagePerGroup;
    l.groups = {igreja};
    l.summary = QStringLiteral("Total geral:");
    const RenderedDocument doc = l.layout(rows);

    // Three groups give three pages when each starts a page, otherwise one.
    QCOMPARE(doc.pages.size(), pagePerGroup ? 3 : 1);
    QStringList order;
    for (const Placed& p : texts(doc))
        order.append(p.text);
    const QStringList expected{"Igreja: Betel", "Presente", "Ana",         "Bruno",       "Carla",       "T O T A L :",
                               "Igreja: Sião",  "Presente", "Davi",        "Eva",         "T O T A L :", "Igreja: Zion",
                               "Presente",      "Fábio",    "T O T A L :", "Total geral:"};
    // Searching from just past the previous match checks that the expected texts appear in this
    // order; other texts may lie between them.
    qsizetype at = -1;
    for (const QString& t : expected) {
        const qsizetype next = order.indexOf(t, at + 1);
        QVERIFY2(next > at, qPrintable(t));
        at = next;
    }
    QCOMPARE(all(doc, "Presente").size(), 3); // the captions with each group only

    const QVector<Placed> footers = all(doc, "T O T A L :");
    QCOMPARE(footers.size(), 3);
    // Betel has codes 1, 3, 1 and values 10, 2.5 and none: two present, one absent, 12,50. The row
    // without a value adds nothing to the sum.
    QCOMPARE(lineOf(doc, footers[0]), (QStringList{"2", "1", "12,50"}));
    // Sião has codes 2 and 1: one present, none absent, and 5 + 1.25 = 6,25.
    QCOMPARE(lineOf(doc, footers[1]), (QStringList{"1", "0", "6,25"}));
    QCOMPARE(lineOf(doc, footers[2]), (QStringList{"0", "1", "100,00"}));
    const Placed summary = find(doc, "Total geral:");
    // Report totals cover every group: 2 + 1 + 0 present, 1 + 0 + 1 absent, 12.5 + 6.25 + 100 =
    // 118,75.
    QCOMPARE(lineOf(doc, summary), (QStringList{"3", "2", "118,75"}));
    // The summary follows the last group, on the last page.
    QCOMPARE(summary.page, doc.pages.size() - 1);
    for (int g = 0; g < 3; ++g)
        QCOMPARE(footers[g].page, pagePerGroup ? g : 0);

    // Each total stands under its column.
    const Placed sum = find(doc, "118,75");
    QVERIFY(qAbs(sum.rect.left() - find(doc, "Valor").rect.left()) < Tol);
    QVERIFY(qAbs(sum.rect.width() - find(doc, "Valor").rect.width()) < Tol);
}

void TestListing::aggregates_data()
{
    using F = Aggregate::Function;
    QTest::addColumn<F>("function");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("doubled"); // a computed value: twice the field
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("expected"); // group A, group B, the report; empty: nothing printed

    // Group A holds Carla, Ana and Bia, group B only Bruno; Ana has no Valor, and Bia and Bruno no
    // Data. Count with no field counts rows (3, 1, 4); with a field it skips empty values, so Data
    // gives 2, 0, 2.
    QTest::newRow("rows") << F::Count << QString() << false << QString() << QStringList{"3", "1", "4"};
    QTest::newRow("values") << F::Count << "Valor" << false << QString() << QStringList{"2", "1", "3"};
    QTest::newRow("dates") << F::Count << "Data" << false << QString() << QStringList{"2", "0", "2"};
    // Sum skips Ana's empty value: 10 + 2.5 = 12,50 in A, and with Bruno's −4 the report gives
    // 8,50. The doubled values give 25, −8 and 17.
    QTest::newRow("sum") << F::Sum << "Valor" << false << "#,##0.00" << QStringList{"12,50", "-4,00", "8,50"};
    QTest::newRow("computed sum") << F::Sum << "Valor" << true << "0.0" << QStringList{"25,0", "-8,0", "17,0"};
    QTest::newRow("min") << F::Min << "Valor" << false << "0.00" << QStringList{"2,50", "-4,00", "-4,00"};
    QTest::newRow("max") << F::Max << "Valor" << false << "0" << QStringList{"10", "-4", "10"};
    // Group B has no dates, so its earliest and latest print nothing.
    QTest::newRow("earliest") << F::Min << "Data" << false << "dd/MM/yyyy"
                              << QStringList{"31/12/2025", "", "31/12/2025"};
    // Without a format the date is still expected in day/month/year form.
    QTest::newRow("latest") << F::Max << "Data" << false << QString() << QStringList{"01/03/2026", "", "01/03/2026"};
    // Min and max on a text field compare names, so group A gives Ana and Carla.
    QTest::newRow("first name") << F::Min << "Nome" << false << QString() << QStringList{"Ana", "Bruno", "Ana"};
    QTest::newRow("last name") << F::Max << "Nome" << false << QString() << QStringList{"Carla", "Bruno", "Carla"};
}

void TestListing::aggregates()
{
    QFETCH(Aggregate::Function, function);
    QFETCH(QString, field);
    QFETCH(bool, doubled);
    QFETCH(QString, format);
    QFETCH(QStringList, expected);

    const MemoryRowSource rows({"Grupo", "Nome", "Valor", "Data"}, {{"A", "Carla", 10, QDate(2026, 3, 1)},
                                                                    {"A", "Ana", QVariant(), QDate(2025, 12, 31)},
                                                                    {"A", "Bia", 2.5, QVariant()},
                                                                    {"B", "Bruno", -4, QVariant()}});
    // A total element at x 100 for the given scope. When doubled, its value callback returns twice
    // Valor and keeps an empty Valor empty, so Count and Sum still skip it.
    const auto aggregate = [&](Aggregate::Scope scope) {
        Element e = Element::total(QRectF(100, 0, 40, 5), function, field, scope, format);
        if (doubled)
            e.aggregate.value = [](const RowContext& row) {
                const QVariant v = row.value("Valor");
                return v.isNull() ? QVariant() : QVariant(v.toDouble() * 2);
            };
        return e;
    };
    ReportDef def;
    def.printedAt = PrintedAt;
    Band header = makeBand(Band::Type::GroupHeader, 5, "Grupo");
    Element title = Element::data(QRectF(0, 0, 40, 5), "Grupo");
    // The group header prints "Grupo " plus the group value, computed from the row instead of the
    // raw field.
    title.compute = [](const RowContext& row) { return "Grupo " + row.value("Grupo").toString(); };
    header.add(title);
    Band detail = makeBand(Band::Type::Detail, 5);
    detail.add(Element::data(QRectF(0, 0, 40, 5), "Nome"));
    Band footer = makeBand(Band::Type::GroupFooter, 5, "Grupo");
    Element end = Element::data(QRectF(0, 0, 40, 5), "Grupo");
    end.compute = [](const RowContext& row) { return "Fim " + row.value("Grupo").toString(); };
    // Group footer: "Fim" plus the group value, then the group-scoped total on the same line.
    footer.add(end).add(aggregate(Aggregate::Scope::Group));
    Band summary = makeBand(Band::Type::Summary, 5);
    // Summary: the Total label and the report-scoped total on one line.
    summary.add(Element::label(QRectF(0, 0, 40, 5), "Total")).add(aggregate(Aggregate::Scope::Report));
    def.bands = {header, detail, footer, summary};
    const RenderedDocument doc = BandLayout::layout(def, rows);

    const QStringList lines{"Fim A", "Fim B", "Total"};
    for (int i = 0; i < lines.size(); ++i) {
        const Placed caption = find(doc, lines[i]);
        QVERIFY2(!caption.rect.isNull(), qPrintable(lines[i]));
        // Each caption's line must hold the expected total alone, or nothing at all when the
        // expected text is empty.
        QCOMPARE(lineOf(doc, caption), expected[i].isEmpty() ? QStringList() : QStringList{expected[i]});
    }
}

void TestListing::pageFooterShowsRunningAndPageTotals()
{
    QVector<QVariantList> values;
    // Nr runs from 1 to 150, enough rows for at least three pages.
    for (int n = 1; n <= 150; ++n)
        values.append(QVariantList{n});
    const MemoryRowSource rows({"Nr"}, values);

    ReportDef def;
    def.printedAt = PrintedAt;
    Band header = makeBand(Band::Type::PageHeader, 8);
    header.add(Element::label(QRectF(60, 0, 60, 5), "Lista"));
    Band detail = makeBand(Band::Type::Detail, 5);
    detail.add(Element::data(QRectF(0, 0, 20, 5), "Nr"));
    // With no scope given, the detail total is expected to show the sum so far on each row: n(n +
    // 1)/2 for row n.
    detail.add(Element::total(QRectF(100, 0, 30, 5), Aggregate::Function::Sum, "Nr")); // a running total
    Band footer = makeBand(Band::Type::PageFooter, 6);
    // Footer totals: a report-scoped sum expected to cover every row up to this page, a
    // page-scoped sum of this page's rows, and a report-scoped row count.
    footer.add(Element::total(QRectF(30, 0, 30, 5), Aggregate::Function::Sum, "Nr", Aggregate::Scope::Report, "0"));
    footer.add(Element::total(QRectF(70, 0, 30, 5), Aggregate::Function::Sum, "Nr", Aggregate::Scope::Page, "0"));
    footer.add(Element::total(QRectF(110, 0, 30, 5), Aggregate::Function::Count, {}, Aggregate::Scope::Report));
    def.bands = {header, detail, footer};
    const RenderedDocument doc = BandLayout::layout(def, rows);
    QVERIFY(doc.pages.size() >= 3);

    // Footer band top: page height less the 15 mm bottom margin and the 6 mm footer height.
    const double footerTop = doc.pageSizeMm().height() - 15 - 6;
    // The footer text starting at `left` on `page`, or "?" so a missing text fails the compare
    // with a readable value.
    const auto at = [&](int page, double left) {
        for (const Placed& p : texts(doc))
            if (p.page == page && p.rect.top() >= footerTop - Tol && qAbs(p.rect.left() - left) < Tol)
                return p.text;
        return QStringLiteral("?");
    };
    int running = 0, count = 0;
    for (int page = 0; page < doc.pages.size(); ++page) {
        int pageSum = 0;
        for (const Placed& p : texts(doc)) {
            // Detail numbers sit at 10 mm (margin plus element x 0); skipping anything at or below
            // the footer top keeps footer texts out.
            if (p.page != page || qAbs(p.rect.left() - 10) > Tol || p.rect.top() >= footerTop - Tol)
                continue;
            const int n = p.text.toInt();
            pageSum += n;
            ++count;
            // Running total for row n, e.g. row 4 shows 1 + 2 + 3 + 4 = 10.
            QCOMPARE(lineOf(doc, p), QStringList{QString::number(n * (n + 1) / 2)});
        }
        running += pageSum;
        // Footer elements at 30, 70 and 110 mm inside the band print at 40, 80 and 120 mm after
        // the 10 mm left margin.
        QCOMPARE(at(page, 40), QString::number(running));
        QCOMPARE(at(page, 80), QString::number(pageSum));
        // The count is cumulative as well: all rows on this and earlier pages.
        QCOMPARE(at(page, 120), QString::number(count));
    }
    QCOMPARE(count, 150);
}

// Generates main for the test class; the slot defined below is declared in the class, so it runs
// too.
QTEST_MAIN(TestListing)
#include "tst_listing.moc"

void TestListing::sideBySideColumnsRunDownThenAcross()
{
    Listing l = baseListing();
    l.page.paper = QPageSize::Legal;
    l.detailColumns = 2;
    l.detailColumnGap = 6;
    l.columns = {{"Registro", 14, {}, Align::Right, "000"}, {"Nome", 0}};
    const int rows = 250;
    const RenderedDocument doc = l.layout(members(rows));
    // toSize rounds to whole millimetres, so Legal's 215.9 × 355.6 is checked as 216 × 356.
    QCOMPARE(doc.pageSizeMm().toSize(), QSizeF(215.9, 355.6).toSize());
    // Page width less both 10 mm margins and the 6 mm gap, split in two: (215.9 − 20 − 6) / 2 =
    // 94.95 mm per side.
    const double half = (215.9 - 20 - 6) / 2;
    QCOMPARE(l.detailWidth(), half);

    QStringList order;
    for (int p = 0; p < doc.pages.size(); ++p) {
        // Each side has its own captions, at the left of its half.
        QVector<Placed> captions;
        for (const Placed& c : all(doc, "Nome"))
            if (c.page == p)
                captions.append(c);
        QCOMPARE(captions.size(), 2);
        // The right side's captions start one half plus the gap (100.95 mm) right of the left
        // side's.
        QVERIFY(qAbs(captions[1].rect.left() - captions[0].rect.left() - (half + 6)) < Tol);
        QVERIFY(doc.pageTexts(p).contains(QStringLiteral("Registros: %1").arg(rows)));
        QVERIFY(doc.pageTexts(p).contains(QStringLiteral("Página: %1").arg(p + 1)));
        QVector<Placed> left, right;
        for (const Placed& t : texts(doc))
            if (t.page == p && t.text.startsWith(QStringLiteral("Membro ")))
                (t.rect.left() < 10 + half ? left : right).append(t);
        QVERIFY(!left.isEmpty());
        // Down the left side, then down the right one from the same top; nothing crosses into the other half.
        for (const QVector<Placed>* side : {&left, &right}) {
            for (int i = 1; i < side->size(); ++i)
                QVERIFY((*side)[i].rect.top() > (*side)[i - 1].rect.top());
            for (const Placed& t : *side) {
                // Adding the left side before the right, page by page, rebuilds reading order. The
                // sort check then shows that rows run down the left, then down the right, then on
                // to the next page.
                order.append(t.text);
                const double from = side == &left ? 10 : 10 + half + 6;
                // Each name stays inside its half: 10 to 104.95 mm on the left, 110.95 to 205.9 mm
                // on the right.
                QVERIFY(t.rect.left() >= from - Tol && t.rect.right() <= from + half + Tol);
            }
        }
        if (p == 0)
            QVERIFY(!right.isEmpty()); // the first page is full on both sides
        // A right side with rows starts at the same top as the left.
        if (!right.isEmpty())
            QVERIFY(qAbs(right.first().rect.top() - left.first().rect.top()) < Tol);
    }
    QVERIFY(doc.pages.size() >= 2);
    // Both sides of all pages together hold the 250 names.
    QCOMPARE(order.size(), rows);
    QVERIFY(std::is_sorted(order.begin(), order.end()));
}
