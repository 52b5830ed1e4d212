/*
 * Exercises BandLayout::layout, which takes a ReportDef of typed bands and a row source and
 * returns a RenderedDocument of pages holding placed texts and images in millimetres. Helpers in
 * the anonymous namespace build an A4 definition with fixed margins and print time, fill
 * MemoryRowSource tables, and look texts up in the result. Each test builds a definition, lays it
 * out and checks page counts, text order and positions against values worked out from band heights
 * and margins, within Tol. Data-driven cases pair a _data slot that adds rows with a slot that
 * reads them through QFETCH.
 */
#include "TempHome.h"
#include "datastore/Installation.h"
#include "platform/db/Table.h"
#include "platform/report/BandLayout.h"
#include "platform/report/TextMeasurer.h"

#include "RenderedQueries.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

using namespace report;

// Registers SystemField with the meta-type system so systemFields_data can add a column of that
// type and QFETCH can read it back.
Q_DECLARE_METATYPE(report::SystemField)

namespace {

// Allowed gap when comparing laid-out positions, which are doubles built from sums of band heights
// and margins.
constexpr double Tol = 0.1; // mm
// A fixed print moment copied into every definition plainDef builds, so the date and time system
// fields print predictable text.
const QDateTime PrintedAt(QDate(2024, 3, 5), QTime(14, 7, 9));

using reporttest::Placed;

Band makeBand(Band::Type type, double height)
{
    Band b;
    b.type = type;
    b.height = height;
    return b;
}

// Margins are left, top, right, bottom, so the printable area is 190 mm wide and runs from y = 10
// to y = 297 - 15 = 282.
ReportDef plainDef()
{
    ReportDef def;
    def.page.paper = QPageSize::A4;
    def.page.margins = QMarginsF(10, 10, 10, 15);
    def.printedAt = PrintedAt;
    return def;
}

// Landscape swaps the sheet's sides, so A4 landscape gives 210 rather than 297.
double paperHeight(const ReportDef& def)
{
    const QSizeF size = QPageSize(def.page.paper).size(QPageSize::Millimeter);
    return def.page.orientation == QPageLayout::Landscape ? size.width() : size.height();
}

using reporttest::texts;

// Returns the first placed text equal to the one given, or a default Placed when none matches.
Placed find(const RenderedDocument& doc, const QString& text)
{
    for (const Placed& p : texts(doc))
        if (p.text == text)
            return p;
    return {};
}

int occurrences(const RenderedDocument& doc, const QString& text)
{
    int n = 0;
    for (const Placed& p : texts(doc))
        n += p.text == text ? 1 : 0;
    return n;
}

// Joins a page's texts with '|' so a whole page compares as one string against the expectation
// tables.
QString pageText(const RenderedDocument& doc, int page)
{
    return doc.pageTexts(page).join(u'|');
}

// Rows are numbered from 1 with four columns; the phone is zero-padded to four digits, so row 7
// gives 9999-0007.
std::unique_ptr<MemoryRowSource> people(int count)
{
    QVector<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({i, QStringLiteral("Pessoa %1").arg(i), QStringLiteral("Rua %1").arg(i),
                     QStringLiteral("9999-%1").arg(i, 4, 10, QLatin1Char('0'))});
    return std::make_unique<MemoryRowSource>(QStringList{"Registro", "Nome", "Endereco", "Fone"}, rows);
}

// A member listing: header with title and the page count, captions, one line per member, footer with the count,
// the date, the time and the page number.
ReportDef listing()
{
    ReportDef def = plainDef();
    def.title = QStringLiteral("Lista - Pastores");
    Band header = makeBand(Band::Type::PageHeader, 12);
    header.add(Element::label({0, 0, 150, 6}, QStringLiteral("Lista - Pastores"), {"Arial", 12, true}));
    header.add(Element::sys({150, 0, 40, 5}, SystemField::PageCount, QStringLiteral("Folhas: ")));
    Band captions = makeBand(Band::Type::ColumnHeader, 6);
    captions.add(Element::label({0, 0, 18, 5}, QStringLiteral("Registro")))
        .add(Element::label({20, 0, 58, 5}, QStringLiteral("Nome")))
        .add(Element::label({80, 0, 68, 5}, QStringLiteral("Endereço")))
        .add(Element::label({150, 0, 40, 5}, QStringLiteral("Fone")));
    Band detail = makeBand(Band::Type::Detail, 5);
    detail.add(Element::data({0, 0, 18, 5}, "Registro", {}, Align::Right, "000"))
        .add(Element::data({20, 0, 58, 5}, "Nome"))
        .add(Element::data({80, 0, 68, 5}, "Endereco"))
        .add(Element::data({150, 0, 40, 5}, "Fone"));
    Band footer = makeBand(Band::Type::PageFooter, 6);
    footer.add(Element::sys({0, 1, 40, 5}, SystemField::RecordCount, QStringLiteral("Registros: ")))
        .add(Element::sys({45, 1, 25, 5}, SystemField::Date))
        .add(Element::sys({72, 1, 20, 5}, SystemField::Time))
        .add(Element::sys({140, 1, 30, 5}, SystemField::PageNumber, QStringLiteral("Página: ")))
        .add(Element::sys({172, 1, 18, 5}, SystemField::PageCount, QStringLiteral("de ")));
    def.bands = {header, captions, detail, footer};
    return def;
}

// Returns the first band of the given type, or nullptr when there is none; callers dereference the
// result, so the type must be in the definition.
Band* bandOf(ReportDef& def, Band::Type type)
{
    for (Band& b : def.bands)
        if (b.type == type)
            return &b;
    return nullptr;
}

// Encodes the image as PNG into memory, giving the byte form an image field can hold.
QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class TestBandLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void multiPageListing_data();
    void multiPageListing();
    void emptySourceStillPrintsOnePage();
    void printOnFirstPageFalse_data();
    void printOnFirstPageFalse();
    void titleAndSummaryOnce();
    void startNewPage_data();
    void startNewPage();
    void groupsFollowValueChanges_data();
    void groupsFollowValueChanges();
    void twoColumnDetail_data();
    void twoColumnDetail();
    void subDetailFollowsMaster();
    void keepTogether_data();
    void keepTogether();
    void canGrow_data();
    void canGrow();
    void formats_data();
    void formats();
    void systemFields_data();
    void systemFields();
    void images_data();
    void images();
    void databaseRows();
};

// Paper ids travel as int and are cast back to QPageSize::PageSizeId in the test body.
void TestBandLayout::multiPageListing_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("A4") << int(QPageSize::A4) << false;
    QTest::newRow("Letter") << int(QPageSize::Letter) << false;
    QTest::newRow("Legal") << int(QPageSize::Legal) << false;
    QTest::newRow("A4 landscape") << int(QPageSize::A4) << true;
}

void TestBandLayout::multiPageListing()
{
    QFETCH(int, paper);
    QFETCH(bool, landscape);
    const int rows = 150;
    const auto source = people(rows);
    ReportDef def = listing();
    def.page.paper = QPageSize::PageSizeId(paper);
    def.page.orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    const RenderedDocument doc = BandLayout::layout(def, *source);

    // The body starts below the 12 mm header and 6 mm captions and stops at the footer's top. For
    // A4 portrait: body top 28, footer top 297 - 15 - 6 = 276, (276 - 28) / 5 = 49.6 gives 49
    // lines per page, and 150 rows need 4 pages.
    const double bodyTop = 10 + 12 + 6;
    const double footerTop = paperHeight(def) - 15 - 6;
    // The 1e-9 keeps a quotient that should be exact from truncating one line short through
    // rounding error.
    const int perPage = int((footerTop - bodyTop) / 5 + 1e-9);
    const int pages = (rows + perPage - 1) / perPage;
    // The listing must reach at least three pages so a middle page is checked, not just the first
    // and last.
    QVERIFY(pages > 2);
    QCOMPARE(doc.pages.size(), pages);
    QCOMPARE(doc.recordCount, rows);
    QCOMPARE(doc.title, QStringLiteral("Lista - Pastores"));
    QCOMPARE(doc.pageSize.id(), def.page.paper);
    QCOMPARE(doc.orientation, def.page.orientation);
    QVERIFY(qAbs(doc.pageSizeMm().height() - paperHeight(def)) < Tol);

    int next = 1;
    for (int p = 0; p < pages; ++p) {
        const QStringList all = doc.pageTexts(p);
        // Header and footer fields show on every page, and both page-count fields give the final
        // total even on the first page.
        for (const QString& expected :
             {QStringLiteral("Registros: %1").arg(rows), QStringLiteral("05/03/2024"), QStringLiteral("14:07:09"),
              QStringLiteral("Página: %1").arg(p + 1), QStringLiteral("de %1").arg(pages),
              QStringLiteral("Folhas: %1").arg(pages), QStringLiteral("Endereço")})
            QVERIFY2(all.contains(expected), qPrintable(QStringLiteral("page %1 lacks %2").arg(p + 1).arg(expected)));
        // Exactly one page-number text per page, so the footer is not repeated on a page.
        QCOMPARE(all.filter(QStringLiteral("Página:")).size(), 1);

        int k = 0;
        int inFooter = 0;
        // Only texts on page p are checked; each is sorted into footer items, other columns and
        // captions, or Registro cells.
        for (const Placed& t : texts(doc)) {
            if (t.page != p)
                continue;
            QVERIFY(t.rect.top() >= 10 - Tol);
            // Footer elements sit 1 mm into the footer band, so their tops are footerTop + 1.
            if (t.rect.top() >= footerTop - Tol) {
                QVERIFY(qAbs(t.rect.top() - (footerTop + 1)) < Tol);
                ++inFooter;
                continue;
            }
            QVERIFY2(t.rect.bottom() <= footerTop + Tol, qPrintable(t.text));
            // The caption row begins right under the 12 mm header, at 10 + 12 = 22.
            if (t.text == QLatin1String("Nome"))
                QVERIFY(qAbs(t.rect.top() - 22) < Tol);
            // Anything right of the left margin or above the body is another column or a caption;
            // what remains is the Registro cell at x = 10.
            if (t.rect.left() > 10 + Tol || t.rect.top() < bodyTop - Tol)
                continue;
            // Registro uses the 000 format, so row 7 shows 007, and the numbers run on across
            // pages with no gap or repeat.
            QCOMPARE(t.text, QStringLiteral("%1").arg(next, 3, 10, QLatin1Char('0')));
            QVERIFY2(qAbs(t.rect.top() - (bodyTop + 5 * k)) < Tol, qPrintable(t.text));
            ++next;
            ++k;
        }
        // Five footer fields per page: record count, date, time, page number and page count.
        QCOMPARE(inFooter, 5);
        // Full pages hold perPage lines and the last holds the rest, 150 - 3 * 49 = 3 for A4
        // portrait.
        QCOMPARE(k, p + 1 < pages ? perPage : rows - perPage * (pages - 1));
    }
    QCOMPARE(next - 1, rows);
}

void TestBandLayout::emptySourceStillPrintsOnePage()
{
    // A source with columns but no rows.
    const MemoryRowSource none({"Registro", "Nome", "Endereco", "Fone"}, {});
    const RenderedDocument doc = BandLayout::layout(listing(), none);
    QCOMPARE(doc.pages.size(), 1);
    QCOMPARE(doc.recordCount, 0);
    // Header, captions and footer still print, in that order, on a single page with a record count
    // of 0.
    QCOMPARE(doc.pageTexts(0), (QStringList{"Lista - Pastores", "Folhas: 1", "Registro", "Nome", "Endereço", "Fone",
                                            "Registros: 0", "05/03/2024", "14:07:09", "Página: 1", "de 1"}));
}

void TestBandLayout::printOnFirstPageFalse_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("marker");
    // Each row names the band switched off on the first page and a text that only that band
    // prints.
    QTest::newRow("page header") << int(Band::Type::PageHeader) << QStringLiteral("Lista - Pastores");
    // 120 matches the row count used below, so this text comes only from the footer.
    QTest::newRow("page footer") << int(Band::Type::PageFooter) << QStringLiteral("Registros: 120");
}

void TestBandLayout::printOnFirstPageFalse()
{
    QFETCH(int, type);
    QFETCH(QString, marker);
    ReportDef def = listing();
    Band* band = bandOf(def, Band::Type(type));
    band->printOnFirstPage = false;
    const auto source = people(120);
    const RenderedDocument doc = BandLayout::layout(def, *source);

    QVERIFY(doc.pages.size() >= 2);
    QVERIFY(!doc.pageTexts(0).contains(marker));
    for (int p = 1; p < doc.pages.size(); ++p)
        QVERIFY(doc.pageTexts(p).contains(marker));

    // The room the band leaves free on the first page holds detail lines.
    const bool header = band->type == Band::Type::PageHeader;
    // Header case: the body runs from 10 + 6 = 16 to the footer top 276, giving 260 / 5 = 52 rows.
    // Footer case: from 28 to 282, 254 / 5 = 50.8, so 50 rows.
    const double top = 10 + (header ? 0 : 12) + 6;
    const double bottom = paperHeight(def) - 15 - (header ? 6 : 0);
    const int firstPageRows = int((bottom - top) / 5 + 1e-9);
    const Placed first = find(doc, QStringLiteral("Pessoa 1"));
    QCOMPARE(first.page, 0);
    QVERIFY(qAbs(first.rect.top() - top) < Tol);
    QCOMPARE(find(doc, QStringLiteral("Pessoa %1").arg(firstPageRows)).page, 0);
    // The row after the last that fits opens page 2.
    QCOMPARE(find(doc, QStringLiteral("Pessoa %1").arg(firstPageRows + 1)).page, 1);
}

void TestBandLayout::titleAndSummaryOnce()
{
    ReportDef def = plainDef();
    Band header = makeBand(Band::Type::PageHeader, 10);
    header.add(Element::label({0, 0, 100, 5}, QStringLiteral("Cabeçalho")));
    Band title = makeBand(Band::Type::Title, 8);
    title.add(Element::label({0, 0, 100, 5}, QStringLiteral("Título")));
    Band captions = makeBand(Band::Type::ColumnHeader, 6);
    captions.add(Element::label({0, 0, 100, 5}, QStringLiteral("Nome")));
    Band detail = makeBand(Band::Type::Detail, 5);
    detail.add(Element::data({0, 0, 100, 5}, "Nome"));
    Band summary = makeBand(Band::Type::Summary, 7);
    summary.add(Element::label({0, 0, 100, 5}, QStringLiteral("Fim da lista")));
    def.bands = {summary, detail, captions, title, header}; // the order of the list does not matter
    const auto source = people(80);
    const RenderedDocument doc = BandLayout::layout(def, *source);

    // Page 1 holds header 10 mm, title 8 and captions 6, so rows start at 34 and (282 - 34) / 5
    // gives 49; the other 31 rows and the 7 mm summary fit on page 2 under its own header and
    // captions.
    QCOMPARE(doc.pages.size(), 2);
    QCOMPARE(occurrences(doc, QStringLiteral("Título")), 1);
    QCOMPARE(occurrences(doc, QStringLiteral("Fim da lista")), 1);
    // Page header and column captions repeat on both pages, while title and summary print once.
    QCOMPARE(occurrences(doc, QStringLiteral("Cabeçalho")), 2);
    QCOMPARE(occurrences(doc, QStringLiteral("Nome")), 2);

    const Placed t = find(doc, QStringLiteral("Título"));
    QCOMPARE(t.page, 0);
    // The title comes right under the 10 mm page header: 10 + 10 = 20.
    QVERIFY(qAbs(t.rect.top() - 20) < Tol);
    QCOMPARE(doc.pageTexts(0).mid(0, 4), (QStringList{"Cabeçalho", "Título", "Nome", "Pessoa 1"}));
    QCOMPARE(doc.pageTexts(1).mid(0, 2), (QStringList{"Cabeçalho", "Nome"}));

    const Placed last = find(doc, QStringLiteral("Pessoa 80"));
    const Placed end = find(doc, QStringLiteral("Fim da lista"));
    QCOMPARE(end.page, doc.pages.size() - 1);
    QCOMPARE(end.page, last.page);
    // The summary follows the last detail line directly, 5 mm below its top, and is the last text
    // of the final page.
    QVERIFY(qAbs(end.rect.top() - (last.rect.top() + 5)) < Tol);
    QCOMPARE(doc.pageTexts(end.page).last(), QStringLiteral("Fim da lista"));
}

void TestBandLayout::startNewPage_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QStringList>("pages");
    // Group header: each group after the first starts a new page, and the first group does not
    // leave a blank page before it.
    QTest::newRow("group header") << int(Band::Type::GroupHeader) << true
                                  << QStringList{"Grupo 1|a|b|c", "Grupo 2|d|e", "Grupo 3|f|g|h|i|Total"};
    // Summary: only the total moves to a page of its own.
    QTest::newRow("summary") << int(Band::Type::Summary) << true
                             << QStringList{"Grupo 1|a|b|c|Grupo 2|d|e|Grupo 3|f|g|h|i", "Total"};
    // Detail: every row opens a new page, and the summary stays with the last row.
    QTest::newRow("detail") << int(Band::Type::Detail) << false
                            << QStringList{"a", "b", "c", "d", "e", "f", "g", "h", "i|Total"};
}

void TestBandLayout::startNewPage()
{
    QFETCH(int, type);
    QFETCH(bool, grouped);
    QFETCH(QStringList, pages);
    const MemoryRowSource source(
        {"G", "Nome"}, {{1, "a"}, {1, "b"}, {1, "c"}, {2, "d"}, {2, "e"}, {3, "f"}, {3, "g"}, {3, "h"}, {3, "i"}});
    ReportDef def = plainDef();
    Band group = makeBand(Band::Type::GroupHeader, 6);
    group.groupField = "G";
    Element caption = Element::data({0, 0, 50, 5}, "G");
    // The caption's text comes from compute, not from the raw field, so it reads Grupo followed by
    // the group number.
    caption.compute = [](const RowContext& r) { return QStringLiteral("Grupo %1").arg(r.value("G").toInt()); };
    group.add(caption);
    Band detail = makeBand(Band::Type::Detail, 5);
    detail.add(Element::data({0, 0, 50, 5}, "Nome"));
    Band summary = makeBand(Band::Type::Summary, 5);
    summary.add(Element::label({0, 0, 50, 5}, QStringLiteral("Total")));
    def.bands = {detail, summary};
    if (grouped)
        def.bands.prepend(group);
    // In the detail row grouped is false, so no group band is added and bandOf finds the detail
    // band.
    bandOf(def, Band::Type(type))->startNewPage = true;
    const RenderedDocument doc = BandLayout::layout(def, source);

    QStringList got;
    for (int p = 0; p < doc.pages.size(); ++p)
        got.append(pageText(doc, p));
    QCOMPARE(got, pages);
    // With no page header, the first item of every page sits at the 10 mm top margin.
    for (int p = 0; p < doc.pages.size(); ++p)
        QVERIFY(qAbs(doc.pages[p].items.first().rect.top() - 10) < Tol);
}

void TestBandLayout::groupsFollowValueChanges_data()
{
    QTest::addColumn<bool>("twoLevels");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one level") << false << "Igreja 1|a|b|c|Fim 1|Igreja 2|d|e|Fim 2|Igreja 3|f|Fim 3";
    // In the second igreja the setor stays B from the row before, yet Setor B prints again: a
    // change in the outer group closes and restarts the inner one.
    QTest::newRow("two levels") << true
                                << "Igreja 1|Setor A|a|b|Fim A|Setor B|c|Fim B|Fim 1|"
                                   "Igreja 2|Setor B|d|e|Fim B|Fim 2|Igreja 3|Setor B|f|Fim B|Fim 3";
}

void TestBandLayout::groupsFollowValueChanges()
{
    QFETCH(bool, twoLevels);
    QFETCH(QString, expected);
    const MemoryRowSource source(
        {"Igreja", "Setor", "Nome"},
        {{1, "A", "a"}, {1, "A", "b"}, {1, "B", "c"}, {2, "B", "d"}, {2, "B", "e"}, {3, "B", "f"}});
    // Builds a data element whose text is the prefix followed by the field's value, e.g. Igreja 1.
    const auto computed = [](const QString& prefix, const QString& field) {
        Element e = Element::data({0, 0, 50, 5}, field);
        e.compute = [prefix, field](const RowContext& r) { return prefix + r.value(field).toString(); };
        return e;
    };
    // A 6 mm band keyed on a field; the same helper makes headers and footers, told apart by type.
    const auto group = [&](Band::Type type, const QString& field, const QString& prefix) {
        Band b = makeBand(type, 6);
        b.groupField = field;
        b.add(computed(prefix, field));
        return b;
    };
    ReportDef def = plainDef();
    Band detail = makeBand(Band::Type::Detail, 5);
    detail.add(Element::data({0, 0, 50, 5}, "Nome"));
    def.bands.append(group(Band::Type::GroupHeader, "Igreja", "Igreja "));
    if (twoLevels)
        def.bands.append(group(Band::Type::GroupHeader, "Setor", "Setor "));
    def.bands.append(detail);
    if (twoLevels)
        def.bands.append(group(Band::Type::GroupFooter, "Setor", "Fim "));
    def.bands.append(group(Band::Type::GroupFooter, "Igreja", "Fim "));
    const RenderedDocument doc = BandLayout::layout(def, source);

    QCOMPARE(doc.pages.size(), 1);
    QCOMPARE(pageText(doc, 0), expected);
    // Bands stack without gaps: each text starts where the band above it ended.
    double y = 10;
    for (const RenderedItem& item : doc.pages[0].items) {
        QVERIFY(qAbs(item.rect.top() - y) < Tol);
        y += item.lines.first().startsWith(QLatin1String("Igreja")) || item.lines.first().startsWith("Setor") ||
                     item.lines.first().startsWith("Fim")
                 ? 6
                 : 5;
    }
}

void TestBandLayout::twoColumnDetail_data()
{
    QTest::addColumn<int>("order");
    QTest::newRow("across then down") << int(DetailColumns::Order::AcrossThenDown);
    QTest::newRow("down then across") << int(DetailColumns::Order::DownThenAcross);
}

void TestBandLayout::twoColumnDetail()
{
    QFETCH(int, order);
    ReportDef def = plainDef();
    // Two columns with a 10 mm gap, so each cell is (190 - 10) / 2 = 90 mm wide.
    def.columns = DetailColumns{2, 10, DetailColumns::Order(order)};
    Band detail = makeBand(Band::Type::Detail, 20);
    detail.add(Element::data({2, 1, 50, 5}, "Registro"));
    def.bands = {detail};
    const double bottom = paperHeight(def) - 15;
    // (282 - 10) / 20 = 13.6, so 13 lines per column and 26 rows per page; 31 rows leave 5 for
    // page 2.
    const int perColumn = int((bottom - 10) / 20);
    const int perPage = 2 * perColumn;
    const int rows = perPage + 5;
    const auto source = people(rows);
    const RenderedDocument doc = BandLayout::layout(def, *source);

    QCOMPARE(doc.pages.size(), 2);
    const double cellWidth = (190 - 10) / 2.0;
    for (int i = 0; i < rows; ++i) {
        const int k = i % perPage;
        const bool across = DetailColumns::Order(order) == DetailColumns::Order::AcrossThenDown;
        const int col = across ? k % 2 : k / perColumn;
        const int line = across ? k / 2 : k % perColumn;
        // The Registro value has no format, so row i + 1 prints as its plain number.
        const Placed cell = find(doc, QString::number(i + 1));
        QCOMPARE(cell.page, i / perPage);
        // The element's x of 2 adds to the cell's left edge: column 1 starts at 10 + 90 + 10 =
        // 110, so its text is at 112.
        QVERIFY2(qAbs(cell.rect.left() - (10 + col * (cellWidth + 10) + 2)) < Tol, qPrintable(QString::number(i)));
        QVERIFY2(qAbs(cell.rect.top() - (10 + line * 20 + 1)) < Tol, qPrintable(QString::number(i)));
        // The element keeps its own 50 mm width whatever the cell width.
        QCOMPARE(cell.rect.width(), 50.0);
    }
}

namespace {

// Families with their members; the members' band prints the family leader through the master row.
ReportDef familyReport(bool keepTogether)
{
    ReportDef def = plainDef();
    Band family = makeBand(Band::Type::Detail, 10);
    family.keepTogether = keepTogether;
    family.add(Element::data({0, 0, 60, 5}, "Lider"));
    auto sub = std::make_shared<SubDetail>();
    // Builds the member rows for one master row. A valid Membros value gives that many numbered
    // members; otherwise the fixed list is filtered by CodFam, which yields no rows for family 2.
    sub->source = [](const RowContext& master) -> std::shared_ptr<RowSource> {
        const QVariant list = master.value("Membros");
        if (list.isValid()) { // a family given its members by count
            QVector<QVariantList> rows;
            for (int i = 1; i <= list.toInt(); ++i)
                rows.append({QStringLiteral("%1 membro %2").arg(master.value("Lider").toString()).arg(i)});
            return std::make_shared<MemoryRowSource>(QStringList{"Nome"}, rows);
        }
        QVector<QVariantList> rows;
        const QVector<std::pair<int, QString>> all{{1, "Ana Filho"}, {1, "Ana Filha"}, {3, "Caio Jr"}};
        for (const auto& [fam, name] : all)
            if (fam == master.value("CodFam").toInt())
                rows.append({name});
        return std::make_shared<MemoryRowSource>(QStringList{"Nome"}, rows);
    };
    Band caption = makeBand(Band::Type::GroupHeader, 5);
    caption.add(Element::label({5, 0, 40, 5}, QStringLiteral("Membros:")));
    Band member = makeBand(Band::Type::Detail, 5);
    member.add(Element::data({10, 0, 60, 5}, "Nome"));
    // A data element with no field, whose text comes only from compute.
    Element through = Element::data({80, 0, 40, 5}, {});
    through.compute = [](const RowContext& r) {
        // r.master gives the family row and r.row counts from zero within the members, so the
        // first member shows /1.
        return r.master->value("Lider").toString() + u'/' + QString::number(r.row + 1);
    };
    member.add(through);
    sub->bands = {caption, member};
    // The sub-detail band has zero height itself; the space comes from the sub-report's caption
    // and member bands.
    Band subBand = makeBand(Band::Type::SubDetail, 0);
    subBand.subDetail = sub;
    def.bands = {family, subBand};
    return def;
}

} // namespace

void TestBandLayout::subDetailFollowsMaster()
{
    // These families have no Membros column, so the member rows come from the fixed list by
    // CodFam.
    const MemoryRowSource families({"CodFam", "Lider"}, {{1, "Ana"}, {2, "Bia"}, {3, "Caio"}});
    const RenderedDocument doc = BandLayout::layout(familyReport(false), families);

    QCOMPARE(doc.pages.size(), 1);
    QCOMPARE(doc.recordCount, 3);
    // A family with no members prints only its own line; the sub-report caption is skipped along
    // with its empty source.
    QCOMPARE(pageText(doc, 0),
             QStringLiteral("Ana|Membros:|Ana Filho|Ana/1|Ana Filha|Ana/2|Bia|Caio|Membros:|Caio Jr|Caio/1"));
    // The 10 mm family band from y = 10 puts the caption at 20, members at 25 and 30, the next
    // family at 35 and, with no members under it, the third at 45.
    QVERIFY(qAbs(find(doc, "Membros:").rect.top() - 20) < Tol);
    QVERIFY(qAbs(find(doc, "Ana Filha").rect.top() - 30) < Tol);
    // The member element's x of 10 plus the 10 mm left margin.
    QVERIFY(qAbs(find(doc, "Ana Filha").rect.left() - 20) < Tol);
    QVERIFY(qAbs(find(doc, "Bia").rect.top() - 35) < Tol);
    QVERIFY(qAbs(find(doc, "Caio").rect.top() - 45) < Tol);
}

void TestBandLayout::keepTogether_data()
{
    QTest::addColumn<int>("firstMembers");
    QTest::addColumn<int>("secondMembers");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<int>("secondPage");
    QTest::addColumn<double>("secondTop");
    QTest::addColumn<bool>("secondSplit");
    // A family takes 10 mm, its caption 5 and each member 5; a page has 272 mm below the 10 mm top margin.
    QTest::newRow("kept family moves whole") << 40 << 15 << true << 1 << 10.0 << false;
    // Without keepTogether family 2 starts at 225 and its members run onto the next page.
    QTest::newRow("family not kept splits") << 40 << 15 << false << 0 << 225.0 << true;
    // Family 1 ends at 10 + 10 + 5 + 10 * 5 = 75, and family 2's 90 mm fit below it.
    QTest::newRow("kept family that fits stays") << 10 << 15 << true << 0 << 75.0 << false;
    // Family 2 needs 10 + 5 + 80 * 5 = 415 mm, more than a page, so it stays at 35 and splits
    // anyway.
    QTest::newRow("kept family larger than a page splits") << 2 << 80 << true << 0 << 35.0 << true;
}

void TestBandLayout::keepTogether()
{
    QFETCH(int, firstMembers);
    QFETCH(int, secondMembers);
    QFETCH(bool, keep);
    QFETCH(int, secondPage);
    QFETCH(double, secondTop);
    QFETCH(bool, secondSplit);
    const MemoryRowSource families({"CodFam", "Lider", "Membros"},
                                   {{1, "Fam 1", firstMembers}, {2, "Fam 2", secondMembers}});
    const RenderedDocument doc = BandLayout::layout(familyReport(keep), families);

    const Placed second = find(doc, QStringLiteral("Fam 2"));
    QCOMPARE(second.page, secondPage);
    QVERIFY2(qAbs(second.rect.top() - secondTop) < Tol, qPrintable(QString::number(second.rect.top())));

    // Members follow their family in order, whatever page they land on, never below the bottom margin.
    QStringList expected;
    // Expected order: each family, its caption, then for each member its name and the text built
    // through the master row.
    for (const auto& [name, count] : {std::pair{QString("Fam 1"), firstMembers}, {QString("Fam 2"), secondMembers}}) {
        expected << name << QStringLiteral("Membros:");
        for (int i = 1; i <= count; ++i)
            expected << QStringLiteral("%1 membro %2").arg(name).arg(i) << QStringLiteral("%1/%2").arg(name).arg(i);
    }
    QStringList got;
    QSet<int> secondMemberPages;
    for (const Placed& t : texts(doc)) {
        got.append(t.text);
        // No text may pass the bottom margin at 282.
        QVERIFY(t.rect.bottom() <= paperHeight(plainDef()) - 15 + Tol);
        if (t.text.startsWith(QLatin1String("Fam 2 membro")))
            secondMemberPages.insert(t.page);
    }
    QCOMPARE(got, expected);
    // Members of family 2 on more than one page means that family was split.
    QCOMPARE(secondMemberPages.size() > 1, secondSplit);
}

void TestBandLayout::canGrow_data()
{
    QTest::addColumn<bool>("grow");
    QTest::newRow("grows") << true;
    QTest::newRow("fixed height") << false;
}

void TestBandLayout::canGrow()
{
    QFETCH(bool, grow);
    const QString longText = QStringLiteral("Transferido da congregação central para a congregação do bairro "
                                            "novo depois da mudança da família em março");
    const MemoryRowSource source({"Nome", "Obs"}, {{"Ana", "Curta"}, {"Bia", longText}, {"Caio", "Curta"}});
    ReportDef def = plainDef();
    Band detail = makeBand(Band::Type::Detail, 5);
    detail.add(Element::data({0, 0, 35, 5}, "Nome"));
    Element obs = Element::data({40, 0, 30, 5}, "Obs");
    // wordWrap breaks the text into lines within the 30 mm width; canGrow decides whether the item
    // and its band grow to hold them.
    obs.wordWrap = true;
    obs.canGrow = grow;
    detail.add(obs);
    def.bands = {detail};
    const RenderedDocument doc = BandLayout::layout(def, source);

    const RenderedItem* wrapped = nullptr;
    for (const RenderedItem& item : doc.pages[0].items)
        if (item.lines.size() > 1)
            wrapped = &item;
    // Only the long observation wraps into more than one line.
    QVERIFY(wrapped);
    // Joining the lines with single spaces gives the text back, so each break falls at a space and
    // drops it.
    QCOMPARE(wrapped->lines.join(u' '), longText);
    for (const QString& line : wrapped->lines)
        QVERIFY(TextMeasurer::instance().width(line, {}) <= 30 + 0.01);
    const double textHeight = wrapped->lines.size() * wrapped->lineHeight;
    QVERIFY(textHeight > 5);
    // With growth the item is as tall as its lines; without, it keeps the element's 5 mm.
    QVERIFY(qAbs(wrapped->rect.height() - (grow ? textHeight : 5.0)) < 0.01);

    const double bia = find(doc, "Bia").rect.top();
    QVERIFY(qAbs(bia - find(doc, "Ana").rect.top() - 5) < Tol);
    QVERIFY(qAbs(wrapped->rect.top() - bia) < Tol);
    // The next row moves down by the grown height, or by 5 mm when the band stays fixed.
    QVERIFY(qAbs(find(doc, "Caio").rect.top() - bia - (grow ? textHeight : 5.0)) < Tol);
}

void TestBandLayout::formats_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    // Dates print as day/month/year unless a format is given.
    QTest::newRow("date, default") << QVariant(QDate(2024, 3, 5)) << QString() << "05/03/2024";
    QTest::newRow("date, given format") << QVariant(QDate(2024, 3, 5)) << "MM/yyyy"
                                        << "03/2024";
    QTest::newRow("invalid date") << QVariant(QDate()) << QString() << QString();
    QTest::newRow("time, given format") << QVariant(QTime(9, 5, 0)) << "HH:mm"
                                        << "09:05";
    // 000 pads a number to three digits but never cuts a longer one; a numeric text is treated the
    // same way.
    QTest::newRow("000 pads") << QVariant(7) << "000"
                              << "007";
    QTest::newRow("000, longer number kept") << QVariant(1234) << "000"
                                             << "1234";
    QTest::newRow("000 on a numeric text") << QVariant("42") << "000"
                                           << "042";
    // Digits fill the 0 slots from the right around the literal dash: the last three follow it and
    // the rest come before, padded to seven or, for longer input, running past seven.
    QTest::newRow("split with a literal") << QVariant(1234567890LL) << "0000000-000"
                                          << "1234567-890";
    QTest::newRow("split, padded") << QVariant(12345) << "0000000-000"
                                   << "0000012-345";
    QTest::newRow("split on a long text") << QVariant("98765432101") << "0000000-000"
                                          << "98765432-101";
    // Money uses a dot for thousands and a comma for decimals and rounds to two places, so 999.999
    // carries to 1.000,00.
    QTest::newRow("money") << QVariant(1234567.891) << "#,##0.00"
                           << "1.234.567,89";
    QTest::newRow("money, below one") << QVariant(0.5) << "#,##0.00"
                                      << "0,50";
    QTest::newRow("money, negative") << QVariant(-1234.5) << "#,##0.00"
                                     << "-1.234,50";
    QTest::newRow("money, whole number") << QVariant(12) << "#,##0.00"
                                         << "12,00";
    QTest::newRow("money, rounds") << QVariant(999.999) << "#,##0.00"
                                   << "1.000,00";
    // Without a format a number still prints a decimal comma.
    QTest::newRow("number without format") << QVariant(2.5) << QString() << "2,5";
    QTest::newRow("logical true") << QVariant(true) << QString() << "True";
    QTest::newRow("logical false") << QVariant(false) << QString() << "False";
    // A bool-typed variant built from the type alone is expected to print nothing, unlike false.
    QTest::newRow("logical never set") << QVariant(QMetaType(QMetaType::Bool)) << QString() << QString();
    QTest::newRow("null") << QVariant() << "000" << QString();
    // Text that is not a number passes through a numeric format unchanged.
    QTest::newRow("text untouched by a number format") << QVariant("Ana") << "000"
                                                       << "Ana";
}

void TestBandLayout::formats()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    const MemoryRowSource source({"V"}, {{value}});
    ReportDef def = plainDef();
    Band detail = makeBand(Band::Type::Detail, 5);
    detail.add(Element::data({0, 0, 60, 5}, "V", {}, Align::Left, format));
    def.bands = {detail};
    const RenderedDocument doc = BandLayout::layout(def, source);
    // An empty expected text means no item is placed at all, not an empty one.
    QCOMPARE(doc.pageTexts(0), expected.isEmpty() ? QStringList() : QStringList{expected});
}

void TestBandLayout::systemFields_data()
{
    QTest::addColumn<SystemField>("what");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("expected");
    // The prefix goes before the value; record number counts rows from 1, while the count, page
    // and date fields are the same on all three rows.
    QTest::newRow("record number") << SystemField::RecordNumber << "Nº " << QString()
                                   << QStringList{"Nº 1", "Nº 2", "Nº 3"};
    QTest::newRow("record number, padded")
        << SystemField::RecordNumber << QString() << "000" << QStringList{"001", "002", "003"};
    QTest::newRow("record count") << SystemField::RecordCount << "Registros: " << QString()
                                  << QStringList(3, "Registros: 3");
    QTest::newRow("page number") << SystemField::PageNumber << "Página: " << QString() << QStringList(3, "Página: 1");
    QTest::newRow("page count") << SystemField::PageCount << "de " << QString() << QStringList(3, "de 1");
    QTest::newRow("date") << SystemField::Date << QString() << QString() << QStringList(3, "05/03/2024");
    // A given format replaces the default date form.
    QTest::newRow("date, given format") << SystemField::Date << "Data: "
                                        << "dd/MM/yy" << QStringList(3, "Data: 05/03/24");
    QTest::newRow("time") << SystemField::Time << QString() << QString() << QStringList(3, "14:07:09");
    QTest::newRow("date and time") << SystemField::DateTime << QString() << QString()
                                   << QStringList(3, "05/03/2024 14:07:09");
}

void TestBandLayout::systemFields()
{
    QFETCH(SystemField, what);
    QFETCH(QString, prefix);
    QFETCH(QString, format);
    QFETCH(QStringList, expected);
    const auto source = people(3);
    ReportDef def = plainDef();
    Band detail = makeBand(Band::Type::Detail, 5);
    // Element::sys takes the prefix; the format is set on the element afterwards.
    Element e = Element::sys({0, 0, 60, 5}, what, prefix);
    e.format = format;
    detail.add(e);
    def.bands = {detail};
    const RenderedDocument doc = BandLayout::layout(def, *source);
    QCOMPARE(doc.pageTexts(0), expected);
}

void TestBandLayout::images_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("fit");
    QTest::addColumn<bool>("placed");
    // Each fit mode gets five sources: three that hold an image and two, a null value and a path
    // to a file never written, that place nothing.
    for (const auto& [name, fit] :
         {std::pair{"stretched", ImageFit::Stretch}, {"proportional", ImageFit::Proportional}}) {
        for (const char* from : {"fixed", "bytes", "file"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(from, name))) << from << int(fit) << true;
        QTest::newRow(qPrintable(QStringLiteral("missing, %1").arg(name))) << "missing" << int(fit) << false;
        QTest::newRow(qPrintable(QStringLiteral("unreadable file, %1").arg(name))) << "unreadable" << int(fit) << false;
    }
}

void TestBandLayout::images()
{
    QFETCH(QString, from);
    QFETCH(int, fit);
    QFETCH(bool, placed);
    QImage picture(200, 100, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QTemporaryDir dir;
    const QString path = dir.filePath("foto.png");
    QVERIFY(picture.save(path));

    QVariant value;
    // The variant stays null for fixed and missing; fixed gets its picture from the element
    // instead.
    if (from == QLatin1String("bytes"))
        value = pngBytes(picture);
    else if (from == QLatin1String("file"))
        value = path;
    else if (from == QLatin1String("unreadable"))
        value = dir.filePath("sem-foto.jpg");
    const MemoryRowSource source({"Foto"}, {{value}});
    ReportDef def = plainDef();
    Band detail = makeBand(Band::Type::Detail, 50);
    // Only the fixed case gives the element an image of its own; the others depend on the Foto
    // field.
    Element e = Element::picture({20, 2, 40, 40}, from == QLatin1String("fixed") ? picture : QImage(), ImageFit(fit));
    e.field = "Foto";
    detail.add(e);
    def.bands = {detail};
    const RenderedDocument doc = BandLayout::layout(def, source);

    QCOMPARE(doc.pages.size(), 1);
    QCOMPARE(doc.pages[0].items.size(), placed ? 1 : 0);
    if (!placed)
        return;
    const RenderedItem& item = doc.pages[0].items.first();
    QCOMPARE(item.kind, RenderedItem::Kind::Image);
    // The item keeps the picture at its pixel size; only its rect is scaled.
    QCOMPARE(item.image.size(), picture.size());
    // The element rect 20, 2, 40, 40 shifted by the 10 mm left and top margins.
    const QRectF cell(30, 12, 40, 40);
    if (ImageFit(fit) == ImageFit::Stretch) {
        QVERIFY(qAbs(item.rect.left() - cell.left()) < Tol && qAbs(item.rect.top() - cell.top()) < Tol);
        QVERIFY(qAbs(item.rect.width() - cell.width()) < Tol && qAbs(item.rect.height() - cell.height()) < Tol);
    } else {
        // The 200 x 100 picture has aspect 2, so a 40 mm wide cell gives 40 x 20 centred in it,
        // with top 12 + 10 = 22.
        const double aspect = double(picture.width()) / picture.height();
        QVERIFY(qAbs(item.rect.width() - cell.width()) < Tol);
        QVERIFY(qAbs(item.rect.height() - cell.width() / aspect) < Tol);
        QVERIFY(qAbs(item.rect.center().x() - cell.center().x()) < Tol);
        QVERIFY(qAbs(item.rect.center().y() - cell.center().y()) < Tol);
    }
}

void TestBandLayout::databaseRows()
{
    TempHome home;
    auto database = datastore::openDatabase();
    const QString cad = QStringLiteral("TbCad");
    database->insert(cad, {{"Nome", "Carla"}, {"DataNascimento", QDate(1990, 1, 2)}, {"Fone", "1111"}});
    database->insert(cad, {{"Nome", "Álvaro"}, {"DataNascimento", QDate(1985, 12, 31)}, {"Fone", "2222"}});
    // A row with only a name: its null date and phone print nothing.
    database->insert(cad, {{"Nome", "Bruno"}});
    db::Table members(*database, cad);
    // Rows come ordered by name, and the expected output puts the accented name first.
    members.setOrder(QStringList{"Nome"});
    members.open();
    // The report reads the open table through DataSetRowSource.
    const DataSetRowSource source(members);

    ReportDef def = plainDef();
    Band detail = makeBand(Band::Type::Detail, 5);
    detail.add(Element::data({0, 0, 50, 5}, "Nome"))
        .add(Element::data({55, 0, 25, 5}, "DataNascimento"))
        .add(Element::data({85, 0, 25, 5}, "Fone"));
    Band footer = makeBand(Band::Type::PageFooter, 5);
    footer.add(Element::sys({0, 0, 50, 5}, SystemField::RecordCount, QStringLiteral("Registros: ")));
    def.bands = {detail, footer};
    const RenderedDocument doc = BandLayout::layout(def, source);

    QCOMPARE(doc.recordCount, 3);
    QCOMPARE(doc.pageTexts(0),
             (QStringList{"Álvaro", "31/12/1985", "2222", "Bruno", "Carla", "02/01/1990", "1111", "Registros: 3"}));
    QCOMPARE(members.recNo(), 0); // reading for the report leaves the current row alone
}

QTEST_MAIN(TestBandLayout)
#include "tst_bandlayout.moc"
