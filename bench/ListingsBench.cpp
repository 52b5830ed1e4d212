// The member listings on a seeded register: the general list of every member searched with its grid's first screen
// painted, its report written to PDF against a hand-written QPainter loop over the same rows, and the record cards
// of one congregation laid out for the preview. Not a test: it prints a table.
#include "BenchReport.h"
#include "BenchSetup.h"
#include "SeedData.h"
#include "datastore/Installation.h"
#include "forms/KindChooser.h"
#include "forms/TDm.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/PdfExport.h"
#include "platform/report/ReportFont.h"
#include "platform/report/RowSource.h"
#include "reports/ListingVariant.h"
#include "reports/MemberListingForm.h"
#include "reports/TFListaGeral.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextStream>

#include <QFileInfo>

#include <climits>
#include <cmath>

namespace {

// A fixed print time makes the printed date and time the same in every run.
const QDateTime kPrintedAt(QDate(2024, 3, 15), QTime(14, 30, 0));
// Both PDFs are written at this resolution, and px() and deviceFont() convert to it.
constexpr int Dpi = 1200;

double px(double mm)
{
    // For example, 25.4 mm gives 1200 device pixels, and 10 mm gives about 472.4.
    return mm * Dpi / 25.4;
}

QFont deviceFont(double points, bool bold = false)
{
    report::ReportFont font;
    font.pointSize = points;
    font.bold = bold;
    QFont f = font.toQFont();
    // The size is set in device pixels for this resolution. For example, 9 pt becomes lround(9 *
    // 1200 / 72) = 150 px.
    f.setPixelSize(int(std::lround(points * Dpi / 72.0)));
    return f;
}

// The general list's pages written by hand: the head church's lines and the title, the captions, the lines of
// `perPage` members read from the same data set, and the footer, at the places the listing puts them.
int writeRawPdf(const db::DataSet& members, int perPage, const QString& title, const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(Dpi);
    writer.setTitle(title);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
    QPainter painter;
    // If painting cannot start, no pages are reported.
    if (!painter.begin(&writer))
        return 0;
    const QFont name = deviceFont(12, true), plain = deviceFont(9), bold = deviceFont(9, true),
                heading = deviceFont(10, true);
    // Positions given to text() are tops of lines; adding the font's ascent turns them into
    // baselines.
    const double ascent = QFontMetricsF(plain, &writer).ascent();
    const auto text = [&](double x, double y, const QString& s) {
        painter.drawText(QPointF(px(10 + x), px(10 + y) + ascent), s);
    };
    const QStringList fields{"Registro", "Nome", "Fone", "Celular", "Igre_ja"};
    const double columnX[] = {0, 16, 103.9, 133.9, 163.9};
    const int count = members.recordCount();
    // The page count is the rows divided by perPage, rounded up, and at least 1 when there are no
    // rows. For example, 1001 rows at 48 per page need 21 pages.
    const int pages = std::max(1, (count + perPage - 1) / perPage);
    const QString printed = QStringLiteral("Data:  ") + kPrintedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.setPen(Qt::black);
        painter.setFont(name);
        text(23, 0, QStringLiteral("Igreja Evangélica"));
        painter.setFont(plain);
        // Three identical address lines, 4.5 mm apart, under the church name.
        for (int l = 0; l < 3; ++l)
            text(23, 6 + l * 4.5, QStringLiteral("Rua da Matriz, 10"));
        painter.setFont(heading);
        text(0, 23, title);
        painter.drawLine(QPointF(px(10), px(39)), QPointF(px(205.9), px(39)));
        painter.setFont(bold);
        for (int c = 0; c < fields.size(); ++c)
            text(columnX[c], 41, fields[c]);
        painter.setFont(plain);
        // Data lines start 47 mm down and are 5 mm apart, under the captions at 41 mm.
        double y = 47;
        for (int row = page * perPage; row < std::min(count, (page + 1) * perPage); ++row, y += 5)
            for (int c = 0; c < fields.size(); ++c)
                text(columnX[c], y, members.displayTextAt(row, fields[c]));
        // The footer sits above this rule, with the record count, the print time and the page
        // number.
        painter.drawLine(QPointF(px(10), px(257.4)), QPointF(px(205.9), px(257.4)));
        text(0, 248.4, QStringLiteral("Registros:  %1").arg(count));
        text(80, 248.4, printed);
        text(150, 248.4, QStringLiteral("Página:  %1").arg(page + 1));
    }
    // Returns the page count only when the painter finishes without error.
    return painter.end() ? pages : 0;
}

// The congregation and kind with the number of members closest to `wanted`.
std::pair<int, int> congregationOf(db::Database& db, int wanted)
{
    // Counts the members for each pair of congregation and kind.
    db::Query q(db);
    db::QueryDef def;
    def.from = QStringLiteral("TbCad");
    def.select = {QStringLiteral("CodIgr"), QStringLiteral("Membro"), QStringLiteral("COUNT(*) AS Total")};
    def.groupBy = {QStringLiteral("CodIgr"), QStringLiteral("Membro")};
    q.setDefinition(def);
    q.open();
    std::pair<int, int> best{0, 0};
    int bestDistance = INT_MAX;
    for (int row = 0; row < q.recordCount(); ++row) {
        const int distance = std::abs(q.valueAt(row, QStringLiteral("Total")).toInt() - wanted);
        // The strict comparison keeps the first pair found when two are equally close. With no
        // rows, {0, 0} is returned.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = {q.valueAt(row, QStringLiteral("CodIgr")).toInt(), q.valueAt(row, QStringLiteral("Membro")).toInt()};
        }
    }
    return best;
}

} // namespace

int main(int argc, char* argv[])
{
    // Uses the offscreen platform unless one is already chosen, so the widgets can run without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sacrium member listings benchmark."));
    bench::BenchSetup::addOptions(parser, 200);
    parser.process(app);
    QTextStream out(stdout);
    QTemporaryDir temp;

    return bench::runFigures(out, [&](bench::BenchReport& report) {
        bench::BenchSetup setup(parser, out);
        db::Database* db = &setup.db();
        forms::TDm dm(*db);

        // 1. Every member, searched, and the grid's first screen painted.
        reports::TFListaGeral geral(dm);
        // The form is shown and pending events are processed before timing, so the window's setup
        // is not counted.
        geral.show();
        QCoreApplication::processEvents();
        // The search is triggered and the grid's viewport is repainted synchronously, so the
        // timing includes the first screen being painted.
        const double searchMs = bench::timeMs([&] {
            geral.searchAction()->trigger();
            geral.grid()->viewport()->repaint();
        });
        report.addValue(QStringLiteral("Lista Geral: every member searched, first screen painted"),
                        QStringLiteral("%1 ms").arg(searchMs, 0, 'f', 1), QStringLiteral("< 200 ms"), searchMs < 200);

        // 2. Its report to PDF against the hand-written loop over the same rows.
        const QString oursPath = temp.filePath(QStringLiteral("ours.pdf"));
        const QString rawPath = temp.filePath(QStringLiteral("raw.pdf"));
        report::RenderedDocument doc;
        // Layout and PDF writing are timed separately and then added together for the main figure.
        const double layoutMs = bench::timeMs([&] { doc = geral.document(kPrintedAt); });
        bool written = false;
        const double pdfMs = bench::timeMs([&] { written = report::writePdf(doc, oursPath); });
        const int rows = geral.members().recordCount();
        // perPage is derived from our page count, so the hand-written loop splits the rows into
        // about as many pages. For example, 1001 rows over 21 pages gives 1021 / 21 = 48 per page.
        const int perPage = (rows + int(doc.pages.size()) - 1) / int(doc.pages.size());
        int rawPages = 0;
        const double rawMs = bench::timeMs([&] {
            rawPages = writeRawPdf(geral.members(), perPage, QStringLiteral("Lista Geral de Membros"), rawPath);
        });
        // The total is allowed twice the raw loop's time. The lines below pass 0 for both targets,
        // so they are shown for reference only.
        report.addTimes(QStringLiteral("Lista Geral report: layout + PDF, against a QPainter loop"), layoutMs + pdfMs,
                        rawMs, 2, 0);
        report.addTimes(QStringLiteral("  of which layout"), layoutMs, rawMs, 0, 0);
        // Where the time goes: reading the rows, and the engine alone on rows already in memory.
        const QStringList fields{"Registro", "Nome", "Fone", "Celular", "Igre_ja"};
        // Copies every listed value into memory, timing only the reading.
        QVector<QVariantList> held;
        held.reserve(rows);
        const double readMs = bench::timeMs([&] {
            for (int row = 0; row < rows; ++row) {
                QVariantList values;
                for (const QString& f : fields)
                    values.append(geral.members().valueAt(row, f));
                held.append(values);
            }
        });
        const report::MemoryRowSource memory(fields, held);
        const report::Listing listing = geral.listing(kPrintedAt);
        // `doc` is overwritten here, so the page count in the note below comes from this in-memory
        // layout.
        double memoryLayoutMs = bench::timeMs([&] { doc = listing.layout(memory); });
        report.addTimes(QStringLiteral("  reading the rows alone"), readMs, rawMs, 0, 0);
        report.addTimes(QStringLiteral("  layout of rows held in memory"), memoryLayoutMs, rawMs, 0, 0);
        // PDF writing alone is compared with the raw loop minus the reading time, because that
        // loop reads the rows while it draws.
        report.addTimes(QStringLiteral("  PDF of the laid-out pages"), pdfMs, rawMs - readMs, 0, 0);
        report.note(
            QStringLiteral("the last raw figure is the loop without its reading (%1 ms)").arg(readMs, 0, 'f', 0));
        report.note(QStringLiteral("%1 pages (%2 by hand), PDF %3 MB (%4 MB by hand)%5")
                        .arg(doc.pages.size())
                        .arg(rawPages)
                        .arg(QFileInfo(oursPath).size() / 1e6, 0, 'f', 1)
                        .arg(QFileInfo(rawPath).size() / 1e6, 0, 'f', 1)
                        .arg(written ? QString() : QStringLiteral("; the PDF was NOT written")));
        geral.close();

        // 3. The record cards of a congregation of 500 active members, each with a photograph as a camera takes it.
        const auto [congregation, kind] = congregationOf(*db, 500);
        const int reg2 = congregation;
        db::Query moved(*db);
        db::QueryDef others;
        others.from = QStringLiteral("TbCad");
        others.select = {QStringLiteral("Registro")};
        // Active members (Membro 1) of other congregations, limited to the number still needed to
        // reach 500 in reg2. For example, with 430 already there, 70 are moved.
        others.where = db::Filter::eq(QStringLiteral("Membro"), 1) && db::Filter::ne(QStringLiteral("CodIgr"), reg2);
        others.limit = 500 - db->count(QStringLiteral("TbCad"), db::Filter::eq(QStringLiteral("Membro"), 1) &&
                                                                    db::Filter::eq(QStringLiteral("CodIgr"), reg2));
        QVariantList extra;
        // The move happens only when the congregation has fewer than 500 active members.
        if (others.limit > 0) {
            moved.setDefinition(others);
            moved.open();
            for (int row = 0; row < moved.recordCount(); ++row)
                extra.append(moved.valueAt(row, QStringLiteral("Registro")));
            db->update(QStringLiteral("TbCad"), db::Filter::in(QStringLiteral("Registro"), extra),
                       {{QStringLiteral("CodIgr"), reg2}});
        }
        const QString photos = temp.filePath(QStringLiteral("fotos"));
        QDir().mkpath(photos);
        for (int i = 0; i < 20; ++i) {
            // Twenty camera-sized JPEGs at quality 85, each with bands of colour, so their content
            // varies instead of being one flat colour.
            QImage photo(1200, 1600, QImage::Format_RGB32);
            QPainter painter(&photo);
            painter.fillRect(photo.rect(), QColor::fromHsv(i * 17, 120, 200));
            for (int band = 0; band < 40; ++band)
                painter.fillRect(QRect(band * 30, (band * 37) % 1600, 30, 400),
                                 QColor::fromHsv((band * 29) % 360, 200, 150));
            painter.end();
            photo.save(QStringLiteral("%1/foto%2.jpg").arg(photos).arg(i), "JPG", 85);
        }
        // The current congregation is set before the form is created.
        dm.setCurrentCongregation(reg2);
        reports::MemberListingForm cards(*reports::listingVariant(QStringLiteral("TFRFixas")), dm);
        cards.kindChooser()->setCode(1);
        cards.search();
        // Each listed member gets one of the twenty photographs, chosen in turn by row % 20.
        for (int row = 0; row < cards.members().recordCount(); ++row)
            db->update(
                QStringLiteral("TbCad"),
                db::Filter::eq(QStringLiteral("Registro"), cards.members().valueAt(row, QStringLiteral("Registro"))),
                {{QStringLiteral("Foto"), QStringLiteral("%1/foto%2.jpg").arg(photos).arg(row % 20)}});
        cards.kindChooser()->setCode(2);
        cards.search(); // the choice changed: a new search reads the photographs' names
        cards.kindChooser()->setCode(1);
        cards.search();
        report::RenderedDocument cardDoc;
        // Only the layout of the cards is timed, once the photograph names have been read.
        const double cardsMs = bench::timeMs([&] { cardDoc = cards.document(kPrintedAt); });
        report.addValue(QStringLiteral("Record cards of %1 members, 1200x1600 JPEG photographs, laid out")
                            .arg(cards.members().recordCount()),
                        QStringLiteral("%1 ms").arg(cardsMs, 0, 'f', 0), QStringLiteral("< 3000 ms"), cardsMs < 3000);
        int pictures = 0;
        // Counts the image items placed across all card pages.
        for (const report::RenderedPage& page : cardDoc.pages)
            for (const report::RenderedItem& item : page.items)
                pictures += item.kind == report::RenderedItem::Kind::Image ? 1 : 0;
        report.note(QStringLiteral("%1 card pages, %2 photographs placed").arg(cardDoc.pages.size()).arg(pictures));
    });
}
