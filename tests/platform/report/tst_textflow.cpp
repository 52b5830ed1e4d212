/*
 * Checks how report layouts place text that does not fit in its place. BandLayout must flow
 * growing memos across pages, move fixed or kept-together bands whole, and cut over-tall bands
 * across their items; it, LabelLayout and PositionedLayout must print nothing below the bottom
 * limit. Formatted HTML must become runs that keep their bold, italic, underline, colour, size,
 * list markers, alignment and justification. Text stored through DbRichEdit must print with the
 * same formatting, and a flowed memo must survive the trip to PDF. The helpers build the minutes
 * report, numbered word lists and run lists that the tests share.
 */
#include "TestInstallation.h"
#include "platform/db/Table.h"
#include "platform/report/BandLayout.h"
#include "platform/report/LabelLayout.h"
#include "platform/report/PdfExport.h"
#include "platform/report/PositionedLayout.h"
#include "platform/report/TextMeasurer.h"
#include "platform/ui/DbRichEdit.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QtTest>

using namespace report;

namespace {

// Positions match when they are within this distance. The header and footer heights are used to
// work out the body limits: the body starts at 10 + 12 = 22 and ends at the paper height less 15
// less 8.
constexpr double Tol = 0.1; // mm
constexpr double HeaderHeight = 12, FooterHeight = 8;

// The lowest point an item reaches on the paper: a text's lines may run below its rectangle.
double lowest(const RenderedItem& item)
{
    // Taking the larger of top and bottom keeps a rectangle with a negative height counted
    // correctly. For text, the lines can reach further down: top 22 with three lines of 4 gives
    // 34, even when the rectangle is only 5 tall.
    const double bottom = std::max(item.rect.top(), item.rect.bottom());
    if (item.kind == RenderedItem::Kind::Text)
        return std::max(bottom, item.rect.top() + item.lines.size() * item.lineHeight);
    return bottom;
}

double paperHeight(const RenderedDocument& doc)
{
    return doc.pageSizeMm().height();
}

// Words "p001" ... numbered in reading order, in paragraphs of `perParagraph` words.
QString numberedWords(int count, int perParagraph)
{
    // Words are named palavra plus four zero-padded digits. For example, count 5 with perParagraph
    // 2 gives "palavra0001 palavra0002", "palavra0003 palavra0004" and "palavra0005", joined by
    // '\n'; the last paragraph may be short.
    QStringList paragraphs, words;
    for (int i = 1; i <= count; ++i) {
        words.append(QStringLiteral("palavra%1").arg(i, 4, 10, QChar(u'0')));
        if (i % perParagraph == 0 || i == count) {
            paragraphs.append(words.join(u' '));
            words.clear();
        }
    }
    return paragraphs.join(u'\n');
}

QStringList wordsOf(const QStringList& lines)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    // Joining on spaces before splitting means that where lines break does not matter: only the
    // order of the words is compared.
    return lines.join(u' ').split(space, Qt::SkipEmptyParts);
}

// The minutes' printout: a page header, the minute's text flowing over the pages, a closing line under it and a
// page footer.
ReportDef minutes()
{
    ReportDef def;
    def.title = QStringLiteral("Ata da Igreja");
    // The margins are 10 left, top and right and 15 at the bottom; the body limits in the tests
    // below use these numbers.
    def.page.margins = QMarginsF(10, 10, 10, 15);
    Band header{Band::Type::PageHeader, HeaderHeight};
    header.add(
        Element::label({0, 0, 190, 6}, QStringLiteral("Secretaria de Igrejas - Ata da Igreja"), {}, Align::Center));
    Band text{Band::Type::Detail, 5};
    Element ata = Element::data({0, 0, 190, 5}, QStringLiteral("Ata"));
    ata.wordWrap = ata.canGrow = true;
    text.add(ata);
    Band closing{Band::Type::Detail, 6};
    Element reg = Element::data({0, 0, 100, 5}, QStringLiteral("Reg"));
    // compute replaces the raw field with a formatted string, so a Reg of 7 prints as "Registro:
    // 007".
    reg.compute = [](const RowContext& row) {
        return QStringLiteral("Registro: %1").arg(row.value(QStringLiteral("Reg")).toInt(), 3, 10, QChar(u'0'));
    };
    closing.add(reg);
    closing.add(Element::line({0, 5.5}, {190, 5.5}));
    Band footer{Band::Type::PageFooter, FooterHeight};
    footer.add(Element::sys({150, 2, 40, 5}, SystemField::PageNumber, QStringLiteral("Página: ")));
    // Tests reach these bands by index: bands[1] is the memo band and bands[2] the closing band,
    // so the order matters.
    def.bands = {header, text, closing, footer};
    return def;
}

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The runs of every line of a document, in order, with the line they belong to.
struct Run {
    // Points into a page of the document, so it is valid only while that document is alive and
    // unchanged.
    const RenderedItem* line;
    TextRun run;
};

// Only items of kind Runs, meaning formatted or justified text, add anything here; plain text
// items are skipped.
QVector<Run> runsOf(const RenderedDocument& doc)
{
    QVector<Run> out;
    for (const RenderedPage& page : doc.pages)
        for (const RenderedItem& item : page.items)
            if (item.kind == RenderedItem::Kind::Runs)
                for (const TextRun& r : item.runs)
                    out.append({&item, r});
    return out;
}

// Returns the first run, in page and item order, whose text contains the given text, or nothing if
// no run does.
std::optional<TextRun> runWith(const RenderedDocument& doc, const QString& text)
{
    for (const Run& r : runsOf(doc))
        if (r.run.text.contains(text))
            return r.run;
    return std::nullopt;
}

// A one-row report with a single detail band and no page header or footer. The row's only field is
// Ata, and the element passed in must read that field.
RenderedDocument oneRowReport(const Element& e, const QString& value, double bandHeight = 5)
{
    ReportDef def;
    Band band{Band::Type::Detail, bandHeight};
    band.add(e);
    def.bands = {band};
    const MemoryRowSource row({QStringLiteral("Ata")}, {{value}});
    return BandLayout::layout(def, row);
}

} // namespace

class TestTextFlow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void memoFlowsOverThreePages();
    void shortBandsMoveWholeLongTextsFlow_data();
    void shortBandsMoveWholeLongTextsFlow();
    void tallBandCutAcrossItsItems();
    void nothingBelowTheBottomMargin_data();
    void nothingBelowTheBottomMargin();
    void formattedTextKeepsItsLooks_data();
    void formattedTextKeepsItsLooks();
    void listsKeepTheirMarkers();
    void alignedParagraphsStandWhereTheySay_data();
    void alignedParagraphsStandWhereTheySay();
    void justifiedLinesReachTheRightEdge_data();
    void justifiedLinesReachTheRightEdge();
    void richEditorStoresWhatTheReportPrints();
    void flowedMemoToPdf();
};

void TestTextFlow::memoFlowsOverThreePages()
{
    // 1300 words in paragraphs of 100 make 13 paragraphs, which with this layout fill three pages.
    const QString memo = numberedWords(1300, 100);
    const MemoryRowSource rows({QStringLiteral("Reg"), QStringLiteral("Ata")}, {{7, memo}});
    const RenderedDocument doc = BandLayout::layout(minutes(), rows);
    QCOMPARE(doc.pages.size(), 3);

    QStringList read;
    // Items whose top lies in the body must end above the footer; the top test leaves out the
    // footer's own items, which sit below this line.
    const double bodyBottom = paperHeight(doc) - 15 - FooterHeight;
    for (int p = 0; p < doc.pages.size(); ++p) {
        const QStringList texts = doc.pageTexts(p);
        QCOMPARE(texts.first(), QStringLiteral("Secretaria de Igrejas - Ata da Igreja"));
        QCOMPARE(texts.last(), QStringLiteral("Página: %1").arg(p + 1));
        // The first and last texts of each page are the header and the page number, so only the
        // body lines are collected.
        read += texts.mid(1, texts.size() - 2);
        for (const RenderedItem& item : doc.pages[p].items)
            if (item.rect.top() < bodyBottom)
                QVERIFY2(lowest(item) <= bodyBottom + 1e-6, qPrintable(item.lines.join(u'|')));
    }
    // Every word once, in order: the same lines a single tall box would hold, none lost, none doubled.
    QCOMPARE(read.takeLast(), QStringLiteral("Registro: 007"));
    // The flowed lines must equal the lines a single unbroken layout of the same memo at width 190
    // would produce.
    const QStringList expected = TextMeasurer::instance().layout(memo, {}, 190, true).lines;
    QCOMPARE(read, expected);

    // The text starts again under the header of each page, and the closing band sits right under its last line.
    const RenderedItem* last = nullptr;
    for (int p = 0; p < 3; ++p) {
        const auto memoPart = std::find_if(doc.pages[p].items.begin(), doc.pages[p].items.end(), [](const auto& item) {
            return item.lines.value(0).startsWith(QStringLiteral("palavra"));
        });
        QVERIFY(memoPart != doc.pages[p].items.end());
        // Each continuation begins right under the header, at 10 + 12 = 22.
        QVERIFY(qAbs(memoPart->rect.top() - (10 + HeaderHeight)) < Tol);
        last = &*memoPart;
    }
    const RenderedItem* closing = nullptr;
    for (const RenderedItem& item : doc.pages[2].items)
        if (item.lines.value(0) == QStringLiteral("Registro: 007"))
            closing = &item;
    QVERIFY(closing);
    // After the loop, last is page 3's part of the memo. The closing band's top must equal that
    // part's top plus its line count times the line height.
    QVERIFY(qAbs(closing->rect.top() - (last->rect.top() + last->lines.size() * last->lineHeight)) < Tol);
}

void TestTextFlow::shortBandsMoveWholeLongTextsFlow_data()
{
    QTest::addColumn<bool>("grows");
    QTest::addColumn<bool>("keepTogether");
    QTest::addColumn<int>("linesOnFirstPage");
    QTest::newRow("growing text flows") << true << false << 1;
    QTest::newRow("kept together moves whole") << true << true << 0;
    // Only the growing, not kept-together case splits, leaving one line on the first page. A fixed
    // band 20 tall cannot fit in the 7 left, so it moves whole to the next page.
    QTest::newRow("fixed band moves whole") << false << false << 0;
}

// A group header fills the first page but 7 mm: room for one line of the memo, not for all four.
void TestTextFlow::shortBandsMoveWholeLongTextsFlow()
{
    QFETCH(bool, grows);
    QFETCH(bool, keepTogether);
    QFETCH(int, linesOnFirstPage);
    ReportDef def;
    def.page.margins = QMarginsF(10, 10, 10, 15);
    Band title{Band::Type::GroupHeader, 265};
    title.groupField = QStringLiteral("Nome");
    title.add(Element::label({0, 0, 100, 5}, QStringLiteral("Título")));
    // The fixed case makes the band and its box 20 tall, enough for all four lines.
    Band detail{Band::Type::Detail, grows ? 5.0 : 20.0};
    detail.keepTogether = keepTogether;
    detail.add(Element::data({0, 0, 40, 5}, QStringLiteral("Nome")));
    Element obs = Element::data({50, 0, 60, grows ? 5.0 : 20.0}, QStringLiteral("Obs"));
    obs.wordWrap = true;
    obs.canGrow = grows;
    detail.add(obs);
    def.bands = {title, detail};
    const QString obsText = QStringLiteral("primeira linha\nsegunda linha\nterceira linha\nquarta linha");
    const MemoryRowSource source({QStringLiteral("Nome"), QStringLiteral("Obs")},
                                 {{QStringLiteral("Com observação"), obsText}});
    const RenderedDocument doc = BandLayout::layout(def, source);

    QCOMPARE(doc.pages.size(), 2);
    const QStringList obsLines = obsText.split(u'\n');
    const QStringList onFirst = QStringList{QStringLiteral("Título")} +
                                (linesOnFirstPage > 0 ? QStringList{QStringLiteral("Com observação")} : QStringList()) +
                                obsLines.mid(0, linesOnFirstPage);
    QCOMPARE(doc.pageTexts(0), onFirst);
    const QStringList onSecond =
        (linesOnFirstPage > 0 ? QStringList() : QStringList{QStringLiteral("Com observação")}) +
        obsLines.mid(linesOnFirstPage);
    QCOMPARE(doc.pageTexts(1), onSecond);
    // What went on starts at the top of the body of the next page.
    for (const RenderedItem& item : doc.pages[1].items)
        QVERIFY(qAbs(item.rect.top() - 10) < Tol);
}

// A band taller than a page with no text to cut: the frame is cut across, the picture goes on whole, and a page
// number below the cut prints the page it lands on.
void TestTextFlow::tallBandCutAcrossItsItems()
{
    ReportDef def = minutes();
    Band& tall = def.bands[1];
    // 320 is taller than a page's body, so the band has to be cut.
    tall.height = 320;
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    tall.elements = {Element::label({0, 0, 50, 5}, QStringLiteral("topo")), Element::box({0, 230, 100, 70}),
                     Element::picture({10, 240, 40, 40}, picture),
                     Element::sys({0, 310, 50, 5}, SystemField::PageNumber, QStringLiteral("Na página ")),
                     Element::label({120, 0, 60, 300}, QStringLiteral("caixa alta"))}; // a tall box, one line
    tall.elements.last().wordWrap = true;
    // Removing the closing band leaves the memo band as the only detail band.
    def.bands.removeAt(2);
    const MemoryRowSource rows({QStringLiteral("Ata")}, {{QStringLiteral("x")}});
    const RenderedDocument doc = BandLayout::layout(def, rows);
    QCOMPARE(doc.pages.size(), 2);

    const double top = 10 + HeaderHeight, bottom = paperHeight(doc) - 15 - FooterHeight;
    const auto only = [&doc](int page, RenderedItem::Kind kind) {
        QVector<RenderedItem> out;
        for (const RenderedItem& item : doc.pages[page].items)
            if (item.kind == kind)
                out.append(item);
        return out;
    };
    QCOMPARE(only(0, RenderedItem::Kind::Image).size(), 0);
    const QVector<RenderedItem> images = only(1, RenderedItem::Kind::Image);
    QCOMPARE(images.size(), 1);
    // The picture moves whole to the next page at the body top. Its x is 20: the page margin of 10
    // plus its own 10.
    QCOMPARE(images[0].rect, QRectF(20, top, 40, 40)); // the picture starts the next page, its size kept

    // The frame: from where it began down to the bottom of the first page, then on from the top of the next.
    const QVector<RenderedItem> first = only(0, RenderedItem::Kind::Rect), second = only(1, RenderedItem::Kind::Rect);
    QCOMPARE(first.size(), 1);
    QCOMPARE(second.size(), 1);
    QVERIFY(qAbs(first[0].rect.top() - (top + 230)) < Tol && qAbs(first[0].rect.bottom() - bottom) < Tol);
    // The second piece is 60 tall: the box's 70 less the 10 between its top at 230 and 240, the
    // band position where the next page begins, as the picture's placement at the body top shows.
    QVERIFY(qAbs(second[0].rect.top() - top) < Tol && qAbs(second[0].rect.bottom() - (top + 60)) < Tol);

    QVERIFY(doc.pageTexts(0).contains(QStringLiteral("topo")));
    QVERIFY(doc.pageTexts(1).contains(QStringLiteral("Na página 2")));
    const QStringList all = doc.pageTexts(0) + doc.pageTexts(1);
    // Both texts were found above, so a total of 2 means each is printed exactly once. The page
    // number, at band position 310, lands on page 2 and prints 2.
    QCOMPARE(all.count(QStringLiteral("topo")) + all.count(QStringLiteral("Na página 2")), 2);
    // The sum is 2 only if "caixa alta" is printed once and that once is on page 1: page 2 alone
    // would give 1, and both pages would give 3.
    QCOMPARE(doc.pageTexts(0).count(QStringLiteral("caixa alta")) + all.count(QStringLiteral("caixa alta")), 2);
}

void TestTextFlow::nothingBelowTheBottomMargin_data()
{
    QTest::addColumn<QString>("layout");
    QTest::newRow("band, one column") << QStringLiteral("band");
    QTest::newRow("band, three columns") << QStringLiteral("columns");
    QTest::newRow("band, fixed box overfull") << QStringLiteral("fixed");
    QTest::newRow("label") << QStringLiteral("label");
    QTest::newRow("positioned") << QStringLiteral("positioned");
}

// A text far too long for its place, in each layout: whatever does not fit is cut, never printed below the bottom.
void TestTextFlow::nothingBelowTheBottomMargin()
{
    QFETCH(QString, layout);
    const QString memo = numberedWords(1500, 40);
    Element text = Element::data({0, 0, 50, 5}, QStringLiteral("Ata"));
    text.wordWrap = true;
    // Only the "fixed" case stops the text from growing; every other layout lets it grow and must
    // then deal with the overflow.
    text.canGrow = layout != QLatin1String("fixed");
    const MemoryRowSource rows({QStringLiteral("Ata")}, {{QStringLiteral("curto")}, {memo}, {QStringLiteral("fim")}});

    RenderedDocument doc;
    QVector<double> bottoms; // the lowest point allowed, per page
    if (layout == QLatin1String("label")) {
        LabelReport labels;
        labels.elements = {text};
        doc = LabelLayout::layout(labels, rows);
        // Labels go no lower than the bottom of the last label row: the sheet top plus (rows - 1)
        // times the row pitch, plus one label height.
        const double lastRow = labels.sheet.top + (labels.sheet.rows - 1) * labels.sheet.pitch.height();
        bottoms.fill(lastRow + labels.sheet.labelSize.height(), doc.pages.size());
        // The long label stays inside its own label.
        for (const RenderedItem& item : doc.pages[0].items)
            if (item.lines.join(u' ').contains(QStringLiteral("palavra")))
                QVERIFY(lowest(item) <= labels.sheet.top + labels.sheet.labelSize.height() + 1e-6);
    } else if (layout == QLatin1String("positioned")) {
        PositionedDoc form;
        text.rect = QRectF(20, 250, 60, 5);
        form.dataElements = {text};
        form.topOffset = 8;
        doc = PositionedLayout::layout(form, rows);
        // The positioned text starts low on the page, at 250, so that it runs past the bottom
        // margin.
        bottoms.fill(paperHeight(doc) - form.page.margins.bottom(), doc.pages.size());
    } else {
        ReportDef def = minutes();
        def.bands[1].elements = {text};
        def.bands[1].elements[0].field = QStringLiteral("Ata");
        def.bands[1].height = 5;
        // Emptying the closing band leaves only the memo text to check.
        def.bands[2].elements.clear();
        if (layout == QLatin1String("columns"))
            def.columns = DetailColumns{3, 5, DetailColumns::Order::DownThenAcross};
        if (layout == QLatin1String("fixed")) {
            def.bands[1].height = 40;
            def.bands[1].elements[0].rect.setHeight(40);
        }
        doc = BandLayout::layout(def, rows);
        // fill resizes the list to one entry per page, and the loop then sets each entry to the
        // body bottom.
        bottoms.fill(0, doc.pages.size());
        for (double& b : bottoms)
            b = paperHeight(doc) - 15 - FooterHeight;
    }
    QVERIFY(!doc.pages.isEmpty());
    bool sawMemo = false;
    for (int p = 0; p < doc.pages.size(); ++p) {
        for (const RenderedItem& item : doc.pages[p].items) {
            // Page numbers sit in the footer, below the body bottom by design, so they are not
            // checked against it.
            if (item.lines.value(0).startsWith(QStringLiteral("Página")))
                continue;
            sawMemo = sawMemo || item.lines.join(u' ').contains(QStringLiteral("palavra0001"));
            QVERIFY2(lowest(item) <= bottoms[p] + 1e-6, qPrintable(QStringLiteral("page %1: %2 ends at %3, bottom %4")
                                                                       .arg(p + 1)
                                                                       .arg(item.lines.join(u'|').left(40))
                                                                       .arg(lowest(item))
                                                                       .arg(bottoms[p])));
        }
    }
    QVERIFY(sawMemo);
    // Only the single column flows the whole text over pages; the other layouts cut it.
    const QStringList all = [&doc] {
        QStringList out;
        for (int p = 0; p < doc.pages.size(); ++p)
            out += doc.pageTexts(p);
        return out;
    }();
    const bool whole = wordsOf(all).contains(QStringLiteral("palavra1500"));
    // The last word shows whether the whole memo was printed, and only the single-column band
    // layout prints it all.
    QCOMPARE(whole, layout == QLatin1String("band"));
    // The row after the memo still prints, so cutting the memo does not drop the rows that follow.
    QVERIFY(all.contains(QStringLiteral("fim")));
}

void TestTextFlow::formattedTextKeepsItsLooks_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<double>("pointSize");
    QTest::newRow("plain") << QStringLiteral("simples") << false << false << false << QColor(Qt::black) << 11.0;
    QTest::newRow("bold") << QStringLiteral("negrito") << true << false << false << QColor(Qt::black) << 11.0;
    QTest::newRow("italic") << QStringLiteral("itálico") << false << true << false << QColor(Qt::black) << 11.0;
    QTest::newRow("underline") << QStringLiteral("sublinhado") << false << false << true << QColor(Qt::black) << 11.0;
    QTest::newRow("colour") << QStringLiteral("vermelho") << false << false << false << QColor(Qt::red) << 11.0;
    // The larger text is bold as well, because its size is set on a <b> element.
    QTest::newRow("size") << QStringLiteral("grande") << true << false << false << QColor(Qt::black) << 16.0;
}

void TestTextFlow::formattedTextKeepsItsLooks()
{
    QFETCH(QString, word);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    QFETCH(QColor, color);
    QFETCH(double, pointSize);
    const QString html =
        QStringLiteral("<p>Texto simples, <b>negrito</b>, <i>itálico</i>, <u>sublinhado</u>, "
                       "<span style=\"color:#ff0000\">vermelho</span> e <b style=\"font-size:16pt\">grande</b>.</p>");
    ReportFont font;
    font.pointSize = 11;
    const RenderedDocument doc = oneRowReport(Element::formatted({10, 20, 150, 5}, QStringLiteral("Ata"), font), html);
    // All the formatting still renders as one line, split into runs.
    QCOMPARE(doc.pageTexts(0),
             QStringList{QStringLiteral("Texto simples, negrito, itálico, sublinhado, vermelho e grande.")});

    const std::optional<TextRun> r = runWith(doc, word);
    QVERIFY(r);
    QCOMPARE(r->font.bold, bold);
    QCOMPARE(r->font.italic, italic);
    QCOMPARE(r->font.underline, underline);
    QCOMPARE(r->font.color, color);
    QCOMPARE(r->font.pointSize, pointSize);
    // The runs follow one another along the line, each where the previous one ended.
    const QVector<Run> runs = runsOf(doc);
    // The runs follow each other along the line: each starts no earlier than where the previous
    // run's measured width ends, within Tol.
    for (int i = 1; i < runs.size(); ++i)
        QVERIFY(runs[i].run.x >
                runs[i - 1].run.x + TextMeasurer::instance().width(runs[i - 1].run.text, runs[i - 1].run.font) - Tol);
    QVERIFY(qAbs(runs.first().line->rect.left() - 20) < Tol); // the band's left margin, then the element's place
}

void TestTextFlow::listsKeepTheirMarkers()
{
    const QString html = QStringLiteral("<p>Pauta:</p><ul><li>abertura</li><li>leitura da ata anterior</li></ul>"
                                        "<ol><li>eleição</li><li>encerramento</li></ol>");
    const RenderedDocument doc = oneRowReport(Element::formatted({0, 0, 150, 5}, QStringLiteral("Ata")), html);
    QCOMPARE(doc.pageTexts(0), (QStringList{QStringLiteral("Pauta:"), QStringLiteral("\u2022 abertura"),
                                            QStringLiteral("\u2022 leitura da ata anterior"),
                                            QStringLiteral("1. eleição"), QStringLiteral("2. encerramento")}));
    const QVector<RenderedItem>& items = doc.pages[0].items;
    // The loop starts at 1 to skip the "Pauta:" paragraph. Every list item must have exactly two
    // runs: the marker and the text.
    for (int i = 1; i < items.size(); ++i) {
        const QVector<TextRun>& runs = items[i].runs;
        QCOMPARE(runs.size(), 2);
        // The marker stands left of the item's text, which is indented past the paragraph's left edge.
        QVERIFY(runs[0].x + TextMeasurer::instance().width(runs[0].text, runs[0].font) < runs[1].x);
        QVERIFY(runs[1].x > items[0].runs[0].x + 2);
        // Each line starts at or below the bottom of the one before it, so list lines do not
        // overlap.
        QVERIFY(items[i].rect.top() >= items[i - 1].rect.bottom() - Tol);
    }
}

void TestTextFlow::alignedParagraphsStandWhereTheySay_data()
{
    QTest::addColumn<QString>("align");
    QTest::addColumn<double>("where"); // 0 left, 0.5 centre, 1 right: where the line stands in the width
    QTest::newRow("left") << QStringLiteral("left") << 0.0;
    QTest::newRow("centre") << QStringLiteral("center") << 0.5;
    QTest::newRow("right") << QStringLiteral("right") << 1.0;
}

void TestTextFlow::alignedParagraphsStandWhereTheySay()
{
    QFETCH(QString, align);
    QFETCH(double, where);
    const double width = 120;
    const QString html = QStringLiteral("<p align=\"%1\">Ata <b>número</b> doze</p>").arg(align);
    const RenderedDocument doc = oneRowReport(Element::formatted({0, 0, width, 5}, QStringLiteral("Ata")), html);
    QCOMPARE(doc.pages[0].items.size(), 1);
    const QVector<TextRun>& runs = doc.pages[0].items[0].runs;
    // The bold word splits the line into three runs: before it, the word itself, and after it.
    QCOMPARE(runs.size(), 3);
    const double start = runs.first().x;
    const double end = runs.last().x + TextMeasurer::instance().width(runs.last().text, runs.last().font);
    const double room = width - (end - start);
    QVERIFY2(qAbs(start - room * where) < Tol, qPrintable(QStringLiteral("starts at %1 of %2").arg(start).arg(room)));
}

void TestTextFlow::justifiedLinesReachTheRightEdge_data()
{
    QTest::addColumn<bool>("formatted");
    QTest::newRow("plain text") << false;
    QTest::newRow("formatted text") << true;
}

void TestTextFlow::justifiedLinesReachTheRightEdge()
{
    QFETCH(bool, formatted);
    const QString first = QStringLiteral("Aos doze dias do mês de dezembro reuniu-se a igreja em assembleia ordinária "
                                         "para tratar dos assuntos da pauta, presentes os membros da diretoria e os "
                                         "obreiros das congregações do campo, fimum");
    const QString second = QStringLiteral("Nada mais havendo a tratar, foi lavrada a presente ata, que vai assinada "
                                          "pelo secretário e pelo presidente da assembleia, fimdois");
    const double width = 80;
    Element e = formatted ? Element::formatted({0, 0, width, 5}, QStringLiteral("Ata"), {}, Align::Justify)
                          : Element::data({0, 0, width, 5}, QStringLiteral("Ata"), {}, Align::Justify);
    e.wordWrap = e.canGrow = true;
    // The same two paragraphs, given as HTML paragraphs or as plain text split by '\n'.
    const QString text = formatted ? QStringLiteral("<p>%1</p><p>%2</p>").arg(first, second) : first + u'\n' + second;
    const RenderedDocument doc = oneRowReport(e, text);

    const QVector<RenderedItem>& lines = doc.pages[0].items;
    QVERIFY(lines.size() >= 6);
    int ends = 0;
    for (const RenderedItem& line : lines) {
        // Justified plain text also comes out as runs, so every line can be measured the same way.
        QCOMPARE(line.kind, RenderedItem::Kind::Runs);
        const TextRun& last = line.runs.last();
        // Run x is measured from the line's left edge; that edge is 10 here, the page margin,
        // which is also why the right edge is 10 + width.
        const double end = line.rect.left() + last.x + TextMeasurer::instance().width(last.text, last.font);
        const double right = 10 + width;
        // The marker words end each paragraph. A paragraph's last line is not stretched and must
        // stop more than 5 short of the edge; every other line must reach the edge within Tol.
        if (last.text.endsWith(QLatin1String("fimum")) || last.text.endsWith(QLatin1String("fimdois"))) {
            ++ends;
            QVERIFY2(end < right - 5, qPrintable(line.lines.first()));
        } else {
            QVERIFY2(qAbs(end - right) < Tol,
                     qPrintable(QStringLiteral("%1: ends at %2").arg(line.lines.first()).arg(end)));
        }
    }
    QCOMPARE(ends, 2);
    // Stretching the lines adds space only: the words and their order stay the same.
    QCOMPARE(wordsOf(doc.pageTexts(0)), wordsOf({first, second}));
}

// The minutes' editor writes the memo as HTML into the database; the printout reads the same field.
void TestTextFlow::richEditorStoresWhatTheReportPrints()
{
    ui::ScriptedDialogs dialogs;
    TestInstallation installation(dialogs);
    db::Table atas(installation.db(), QStringLiteral("TbAtas"));
    atas.open();
    {
        ui::DbRichEdit editor(&atas, QStringLiteral("Ata"));
        atas.append();
        editor.setFocus();
        QTest::keyClicks(&editor, QStringLiteral("Aberta a sessao, "));
        editor.setFontWeight(QFont::Bold);
        QTest::keyClicks(&editor, QStringLiteral("aprovada"));
        editor.setFontWeight(QFont::Normal);
        editor.setFontItalic(true);
        QTest::keyClicks(&editor, QStringLiteral(" por todos"));
        QVERIFY(atas.post());
    }
    atas.append();
    // A record holding plain text with a line break, not HTML; it must print as two lines.
    atas.setValue(QStringLiteral("Ata"), QStringLiteral("ata antiga\nem texto simples"));
    QVERIFY(atas.post());

    db::Table again(installation.db(), QStringLiteral("TbAtas"));
    again.open();
    QCOMPARE(again.recordCount(), 2);
    // The HTML record was appended first, so it is the first record.
    again.first();
    ui::DbRichEdit reread(&again, QStringLiteral("Ata"));
    QCOMPARE(reread.toPlainText(), QStringLiteral("Aberta a sessao, aprovada por todos"));
    QTextCursor cursor(reread.document());
    // "Aberta a sessao, " is 17 characters long, so "aprovada" covers positions 17 to 25. The
    // format at position 20 is that of the character before it, which lies inside the bold word.
    cursor.setPosition(20);
    QVERIFY(cursor.charFormat().font().bold());

    ReportDef def;
    Band band{Band::Type::Detail, 5};
    band.add(Element::formatted({0, 0, 190, 5}, QStringLiteral("Ata")));
    def.bands = {band};
    const DataSetRowSource rows(again);
    const RenderedDocument doc = BandLayout::layout(def, rows);
    QCOMPARE(doc.pageTexts(0), (QStringList{QStringLiteral("Aberta a sessao, aprovada por todos"),
                                            QStringLiteral("ata antiga"), QStringLiteral("em texto simples")}));
    const std::optional<TextRun> bold = runWith(doc, QStringLiteral("aprovada"));
    // The bold run must be exactly "aprovada", with the spaces around it left out.
    QVERIFY(bold && bold->font.bold && !bold->font.italic && bold->text == QLatin1String("aprovada"));
    const std::optional<TextRun> italic = runWith(doc, QStringLiteral("todos"));
    QVERIFY(italic && italic->font.italic && !italic->font.bold);
    // The text before the bold word and the plain-text record both print without bold.
    QVERIFY(!runWith(doc, QStringLiteral("Aberta"))->font.bold);
    QVERIFY(!runWith(doc, QStringLiteral("antiga"))->font.bold);
}

void TestTextFlow::flowedMemoToPdf()
{
    const QString memo = numberedWords(1300, 100);
    const MemoryRowSource rows({QStringLiteral("Reg"), QStringLiteral("Ata")}, {{7, memo}});
    ReportDef def = minutes();
    // Justifying the memo makes sure the stretched spacing does not split or reorder words in the
    // PDF.
    def.bands[1].elements[0].align = Align::Justify;
    const RenderedDocument doc = BandLayout::layout(def, rows);
    QCOMPARE(doc.pages.size(), 3);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("ata.pdf"));
    QString error;
    QVERIFY2(writePdf(doc, pdf, &error), qPrintable(error));
    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral("palavra\\d{4}"));
    QStringList found;
    // The words are matched in the order pdftotext reads them, across all three pages.
    for (auto it = word.globalMatch(text); it.hasNext();)
        found.append(it.next().captured());
    QCOMPARE(found, wordsOf(QStringList{memo}));
    // The header is printed once on each of the three pages.
    QCOMPARE(text.count(QStringLiteral("Secretaria de Igrejas - Ata da Igreja")), 3);
}

QTEST_MAIN(TestTextFlow)
#include "tst_textflow.moc"
