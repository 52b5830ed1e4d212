/*
 * Builds one member listing end to end and checks what ends up in the PDF file. Seventy member
 * rows go into a fresh database, are read back through a table in the order of its name index, and
 * are laid out by BandLayout under a page header built from the church record. The result is
 * written with writePdf and read back with the pdfinfo and pdftotext tools. The checks cover the
 * page count, the header and footer on every page, and the order of names across page breaks.
 */
#include "TempHome.h"
#include "datastore/ChurchHeader.h"
#include "datastore/Installation.h"
#include "datastore/SystemSettings.h"
#include "platform/db/Table.h"
#include "platform/report/BandLayout.h"
#include "platform/report/PdfExport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace report;

// One report end to end, as a register's listing will be built: the head church read from the database,
// members from a table in name order, laid out, written to PDF and read back as text.
class TestReportPipeline : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void memberListingToPdf();
};

// Runs an external tool and returns what it wrote to standard output, decoded as UTF-8. If the
// tool does not finish within 30 seconds, the result is an empty string, so later text checks fail
// rather than hang.
static QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

void TestReportPipeline::memberListingToPdf()
{
    TempHome home;
    auto database = datastore::openDatabase();
    database->registerPassword(datastore::SystemSettings::tablePassword());
    database->update(QStringLiteral("TbIgr"), {},
                     {{QStringLiteral("Igreja"), QStringLiteral("Igreja Evangélica Assembleia de Deus")},
                      {QStringLiteral("Cidade"), QStringLiteral("São João del-Rei")},
                      {QStringLiteral("Uf"), QStringLiteral("MG")}});
    const QStringList names{QStringLiteral("Álvaro Conceição"), QStringLiteral("Amanda Luz"),
                            QStringLiteral("alice Nogueira")};
    // The rows cycle through the three names and add i as two zero-padded digits: i = 68 gives the
    // third name with " 68", and i = 69 gives the first name with " 69".
    for (int i = 0; i < 70; ++i)
        database->insert(QStringLiteral("TbCad"),
                         {{QStringLiteral("Nome"), names[i % 3] + QStringLiteral(" %1").arg(i, 2, 10, QChar(u'0'))},
                          {QStringLiteral("Membro"), 1}});

    db::Table members(*database, QStringLiteral("TbCad"));
    members.setIndexName(QStringLiteral("Is_Nome"));
    members.open();
    DataSetRowSource rows(members);

    ReportDef def;
    def.title = QStringLiteral("Lista - Membros");
    def.printedAt = QDateTime(QDate(2026, 12, 12), QTime(9, 30));
    Band header{Band::Type::PageHeader};
    // add returns the height the church lines take up. The title is placed 2 below that height
    // and, being 6 tall, ends at used + 8, so a band height of used + 10 leaves a 2 gap underneath
    // it.
    const double used = datastore::ChurchHeader::add(header, datastore::ChurchHeader::church(*database));
    header.add(Element::label(QRectF(0, used + 2, 190, 6), QStringLiteral("Lista - Membros"), {}, Align::Center));
    header.height = used + 10;
    Band detail{Band::Type::Detail};
    detail.height = 6;
    detail.add(Element::data(QRectF(0, 0, 20, 5), QStringLiteral("Registro"), {}, Align::Right, QStringLiteral("000")));
    detail.add(Element::data(QRectF(25, 0, 120, 5), QStringLiteral("Nome")));
    Band footer{Band::Type::PageFooter};
    footer.height = 6;
    footer.add(Element::sys(QRectF(0, 0, 60, 5), SystemField::RecordCount, QStringLiteral("Registros: ")));
    footer.add(
        Element::sys(QRectF(140, 0, 50, 5), SystemField::PageNumber, QStringLiteral("Página: "), {}, Align::Right));
    def.bands = {header, detail, footer};

    const RenderedDocument doc = BandLayout::layout(def, rows);
    // The checks below only mean something if there are at least two pages: the header and the
    // page number must then repeat with a different number.
    QVERIFY(doc.pages.size() >= 2);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    QString error;
    QVERIFY2(writePdf(doc, pdf, &error), qPrintable(error));
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    // The page count pdfinfo reads from the file must match the number of pages the layout
    // produced.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(doc.pages.size()))),
             qPrintable(info));

    QString all;
    // pdftotext counts pages from 1, and "-" sends its text to standard output. The -layout option
    // keeps each label on the same line as its value, which the "Registros: 70" match needs.
    for (int page = 1; page <= doc.pages.size(); ++page) {
        const QString text =
            run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                              QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Igreja Evangélica Assembleia de Deus")), qPrintable(text));
        // The record count is the total for the whole report, so every page shows 70, not the
        // number of rows on that page.
        QVERIFY(text.contains(QStringLiteral("Registros: 70")));
        QVERIFY(text.contains(QStringLiteral("Página: %1").arg(page)));
        all += text;
    }
    // Portuguese order across the pages: case and accents set aside.
    const QStringList expected{QStringLiteral("alice Nogueira 68"), QStringLiteral("Álvaro Conceição 00"),
                               QStringLiteral("Álvaro Conceição 69"), QStringLiteral("Amanda Luz 01")};
    // indexOf returns -1 for a missing name, so starting at -1 makes a missing first name fail as
    // well. Each pair checks a boundary: the last row of one name (68, 69) must come before the
    // first row of the next.
    int at = -1;
    for (const QString& name : expected) {
        const int next = int(all.indexOf(name));
        QVERIFY2(next > at, qPrintable(name));
        at = next;
    }
}

QTEST_MAIN(TestReportPipeline)
#include "tst_reportpipeline.moc"
