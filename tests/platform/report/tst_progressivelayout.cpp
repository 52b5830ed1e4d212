/*
 * Checks that laying a band report out in slices through a LayoutJob gives the same document as
 * one call to BandLayout::layout, and that ReportPreview can open on a job that has not finished.
 * Each test builds a long member listing whose page header, groups, summary and footer depend on
 * where rows fall. It lays that listing out once in full, and the full result is the reference
 * every other result is compared with. The slicing test watches readyPages() grow and records each
 * page's item count at the moment the page became ready. The preview tests use 20000 rows, so
 * layout is still running when the window opens or when saving starts.
 */
#include "platform/report/BandLayout.h"
#include "platform/report/LayoutJob.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace report;

namespace {

// A fixed print time, so every layout of the listing carries the same stamp and the dumps of two
// layouts can be compared for equality.
const QDateTime PrintedAt(QDate(2024, 3, 5), QTime(14, 7, 9));

Band makeBand(Band::Type type, double height)
{
    Band b;
    b.type = type;
    b.height = height;
    return b;
}

// Builds `count` rows with a 1-based register number, a name and a group; a count of 0 gives a
// source with the three columns and no rows.
MemoryRowSource people(int count)
{
    QVector<QVariantList> rows;
    // The group is i / 37 in integer division. Rows 1 to 36 fall in group 0 and rows 37 to 73 in
    // group 1, so the group header repeats every 37 rows and the first group is one row short.
    for (int i = 1; i <= count; ++i)
        rows.append({i, QStringLiteral("Pessoa %1").arg(i), QStringLiteral("Grupo %1").arg(i / 37)});
    return MemoryRowSource({"Registro", "Nome", "Grupo"}, rows);
}

// Everything a long listing carries that depends on where rows land: page header with the page count, groups,
// a summary, and a footer with the page number and count and the page's totals.
ReportDef listing()
{
    ReportDef def;
    def.title = QStringLiteral("Relação de Membros");
    def.printedAt = PrintedAt;
    Band header = makeBand(Band::Type::PageHeader, 10);
    header.add(Element::label({0, 0, 150, 6}, QStringLiteral("Relação de Membros")));
    header.add(Element::sys({150, 0, 40, 5}, SystemField::PageCount, QStringLiteral("Folhas: ")));
    Band group = makeBand(Band::Type::GroupHeader, 6);
    group.groupField = QStringLiteral("Grupo");
    group.add(Element::data({0, 0, 100, 5}, QStringLiteral("Grupo")));
    Band detail = makeBand(Band::Type::Detail, 5);
    detail.add(Element::data({0, 0, 18, 5}, QStringLiteral("Registro"), {}, Align::Right, QStringLiteral("000")));
    detail.add(Element::data({20, 0, 100, 5}, QStringLiteral("Nome")));
    Band summary = makeBand(Band::Type::Summary, 6);
    summary.add(Element::sys({0, 0, 60, 5}, SystemField::RecordCount, QStringLiteral("Total: ")));
    Band footer = makeBand(Band::Type::PageFooter, 6);
    footer.add(Element::sys({0, 1, 40, 5}, SystemField::PageNumber, QStringLiteral("Página: ")));
    footer.add(Element::sys({45, 1, 30, 5}, SystemField::PageCount, QStringLiteral("de ")));
    // Totals as they stood when the page ended: the page's own rows and the running total.
    footer.add(Element::total({80, 1, 40, 5}, Aggregate::Function::Sum, QStringLiteral("Registro"),
                              Aggregate::Scope::Page));
    footer.add(Element::total({125, 1, 40, 5}, Aggregate::Function::Sum, QStringLiteral("Registro")));
    def.bands = {header, group, detail, summary, footer};
    return def;
}

// Runs pdfinfo on the file and returns the text after "Pages:", trimmed. It returns an empty
// string when the tool prints no such line, which also covers the case where the tool cannot run.
QString pdfPages(const QString& path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    info.waitForFinished();
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed();
    return {};
}

} // namespace

class TestProgressiveLayout : public QObject {
    Q_OBJECT
private slots:
    // Installs the scripted dialogs, so a file prompt raised by the preview takes its answer from
    // the queue instead of opening a window.
    void init() { ui::setDialogs(&m_dialogs); }
    void cleanup() { m_dialogs.clear(); }
    void slicesMakeTheSameDocument_data();
    void slicesMakeTheSameDocument();
    void previewOpensBeforeTheRestIsLaidOut();
    void savingWaitsForTheWholeDocument();

private:
    ui::ScriptedDialogs m_dialogs;
};

void TestProgressiveLayout::slicesMakeTheSameDocument_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("slice");
    QTest::newRow("one row at a time") << 400 << 1;
    QTest::newRow("uneven slices") << 400 << 37;
    // INT_MAX lets a single step take every row, so the loop body runs at most once before the job
    // reports that it is finished.
    QTest::newRow("all at once") << 400 << INT_MAX;
    // With no rows the job can finish on its first step, and the loop body may never run.
    QTest::newRow("no rows") << 0 << 5;
}

// However the rows are sliced, the document is the one laid out in one go; a page called ready already has its
// footer and never changes again but for the page count filled in at the end.
void TestProgressiveLayout::slicesMakeTheSameDocument()
{
    QFETCH(int, rows);
    QFETCH(int, slice);
    const ReportDef def = listing();
    const MemoryRowSource source = people(rows);
    // The reference document, laid out in one go; the sliced job must end up identical to it.
    const RenderedDocument whole = BandLayout::layout(def, source);

    // A second, independent layout of the same definition and rows, advanced below `slice` rows at
    // a time.
    const std::unique_ptr<LayoutJob> job = BandLayout::start(def, source);
    QVector<int> itemsWhenReady;
    int ready = 0;
    // step() returns true while there is more to lay out. After each step, the ready count must
    // never fall and must stay below the number of pages started.
    while (job->step(slice)) {
        QVERIFY(job->readyPages() >= ready);
        ready = job->readyPages();
        QVERIFY(ready < job->document().pages.size()); // the page being filled is never ready
        // Records how many items each page held when it first became ready. If a later page count
        // only fills in text, these counts must still match the finished pages.
        for (int p = int(itemsWhenReady.size()); p < ready; ++p)
            itemsWhenReady.append(int(job->document().pages[p].items.size()));
    }
    QVERIFY(job->done());
    // Once the job is done every page is ready, including the last page, which was still being
    // filled up to then.
    QCOMPARE(job->readyPages(), int(whole.pages.size()));
    QCOMPARE(job->document().dump(), whole.dump());
    for (int p = 0; p < itemsWhenReady.size(); ++p)
        QCOMPARE(itemsWhenReady[p], int(whole.pages[p].items.size()));
    // 400 rows must spill over more than five pages, so the sliced runs really cross page breaks
    // and are not a single page.
    if (rows > 0)
        QVERIFY(whole.pages.size() > 5);
}

void TestProgressiveLayout::previewOpensBeforeTheRestIsLaidOut()
{
    const ReportDef def = listing();
    const MemoryRowSource source = people(20000);
    const int total = int(BandLayout::layout(def, source).pages.size());

    // The preview takes ownership of a job that has not finished; by the time the constructor
    // returns it holds at least one page.
    ReportPreview preview(BandLayout::start(def, source));
    QSignalSpy completed(&preview, &ReportPreview::completed);
    auto* label = preview.findChild<QLabel*>(QStringLiteral("pageLabel"));
    QVERIFY(label);
    QVERIFY(!preview.complete());
    // At least the first page is shown, but not all of them: 20000 rows are far from laid out when
    // the dialog is built.
    QVERIFY(preview.pageCount() >= 1 && preview.pageCount() < total);
    // While the count is still growing, the label shows the pages known so far with a trailing
    // ellipsis instead of a final total.
    QVERIFY2(label->text().startsWith(QStringLiteral("Página 1 de ")) && label->text().endsWith(u'…'),
             qPrintable(label->text()));
    preview.resize(900, 700);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));

    // Completion may already have been signalled while the window was being exposed; in that case
    // wait() times out, but the spy has recorded the signal once.
    QVERIFY(completed.wait(30000) || completed.count() == 1);
    QCOMPARE(preview.pageCount(), total);
    // Once layout completes the ellipsis is gone, and the label shows the final page count.
    QCOMPARE(label->text(), QStringLiteral("Página 1 de %1").arg(total));
    preview.lastPage();
    QCOMPARE(preview.currentPage(), total - 1);
}

void TestProgressiveLayout::savingWaitsForTheWholeDocument()
{
    const ReportDef def = listing();
    const MemoryRowSource source = people(20000);
    const int total = int(BandLayout::layout(def, source).pages.size());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("membros.pdf"));
    m_dialogs.queueFileName(path);

    ReportPreview preview(BandLayout::start(def, source));
    QVERIFY(!preview.complete());
    // savePdf() on an incomplete preview finishes the layout before writing, so the file holds
    // every page of the full layout and not just the pages ready so far.
    preview.savePdf();
    QVERIFY(preview.complete());
    QCOMPARE(pdfPages(path), QString::number(total));
}

QTEST_MAIN(TestProgressiveLayout)
#include "tst_progressivelayout.moc"
