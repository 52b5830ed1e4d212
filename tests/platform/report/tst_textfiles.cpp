/*
 * Checks the plain-file side of report output. TextFileWriter::encode turns lines into
 * Windows-1252 or UTF-8 bytes with a chosen line ending, and htmlEscape prepares values for HTML
 * pages. TextFileWriter::write puts the bytes on disk and reports failures through an error
 * string. writePdf takes a progress callback that can stop a save; a stopped save must leave any
 * earlier file unchanged and no other file behind.
 */
#include "platform/report/PdfExport.h"
#include "platform/report/TextFileWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using report::LineEnding;
using report::TextEncoding;
using report::TextFileWriter;

class TestTextFiles : public QObject {
    Q_OBJECT
private slots:
    void windows1252Bytes_data();
    void windows1252Bytes();
    void linesAndEndings();
    void htmlValuesAreEscapedAndKeepEveryCharacter_data();
    void htmlValuesAreEscapedAndKeepEveryCharacter();
    void writtenFileReadsBack();
    void unwritablePlaceFails();
    void stoppedPdfKeepsTheOldFile();
};

namespace {

// Returns an empty array when the file cannot be opened, so a missing file simply compares as
// empty.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds a document of count pages, each with one text item reading "Página n" (n counted from 1),
// enough for writePdf to have pages to report progress on.
report::RenderedDocument pages(int count)
{
    report::RenderedDocument doc;
    doc.title = QStringLiteral("Lista");
    for (int p = 0; p < count; ++p) {
        report::RenderedItem text;
        text.rect = QRectF(10, 10, 100, 5);
        text.lines = {QStringLiteral("Página %1").arg(p + 1)};
        text.lineHeight = 4;
        text.ascent = 3;
        doc.pages.append(report::RenderedPage{{text}});
    }
    return doc;
}

} // namespace

void TestTextFiles::windows1252Bytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << QStringLiteral("Ata 12") << QByteArray("Ata 12");
    QTest::newRow("accents") << QStringLiteral("São João, Conceição") << QByteArray("S\xe3o Jo\xe3o, Concei\xe7\xe3o");
    QTest::newRow("the 0x80 row") << QStringLiteral("€ „ … – — ‘’ “” • ™ Œ œ Š š Ž ž Ÿ")
                                  << QByteArray("\x80 \x84 \x85 \x96 \x97 \x91\x92 \x93\x94 \x95 \x99 \x8c \x9c "
                                                "\x8a \x9a \x8e \x9e \x9f");
    // Each character outside the code page becomes a single '?', including the emoji, which is two
    // UTF-16 units. The encoder therefore works per code point.
    QTest::newRow("outside the code page") << QStringLiteral("→ 😀 Ω") << QByteArray("? ? ?");
}

void TestTextFiles::windows1252Bytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // encode ends every line with the chosen ending, so one line with Lf is the expected bytes
    // plus '\n'.
    QCOMPARE(TextFileWriter::encode({text}, TextEncoding::Windows1252, LineEnding::Lf), bytes + '\n');
}

void TestTextFiles::linesAndEndings()
{
    // An entry holding line breaks of any kind is written as several lines, each with the chosen ending.
    const QStringList lines{QStringLiteral("<html>"), QStringLiteral("um\ndois\r\ntrês\rquatro"), QString()};
    // The trailing empty string still counts as a line, which is why the output ends with two
    // endings in a row. The \n, \r\n and a lone \r inside the second entry all split it the same
    // way.
    QCOMPARE(TextFileWriter::encode(lines, TextEncoding::Windows1252, LineEnding::CrLf),
             QByteArray("<html>\r\num\r\ndois\r\ntr\xeas\r\nquatro\r\n\r\n"));
    // The same lines in UTF-8: the accented letter takes two bytes here instead of one.
    QCOMPARE(TextFileWriter::encode(lines, TextEncoding::Utf8, LineEnding::Lf),
             QByteArray("<html>\num\ndois\ntr\xc3\xaas\nquatro\n\n"));
}

void TestTextFiles::htmlValuesAreEscapedAndKeepEveryCharacter_data()
{
    QTest::addColumn<QString>("value");
    // The encoding travels through the data table as an int and is cast back to TextEncoding when
    // the row is used.
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("markup") << QStringLiteral("<b>Ana & \"Zé\"</b>'") << int(TextEncoding::Windows1252)
                            << QStringLiteral("&lt;b&gt;Ana &amp; &quot;Zé&quot;&lt;/b&gt;&#39;");
    QTest::newRow("not in the code page")
        << QStringLiteral("Ω → ok") << int(TextEncoding::Windows1252) << QStringLiteral("&#937; &#8594; ok");
    // A character beyond the 16-bit range becomes one decimal reference to its full code point,
    // not one per surrogate half.
    QTest::newRow("astral") << QStringLiteral("😀") << int(TextEncoding::Windows1252) << QStringLiteral("&#128512;");
    QTest::newRow("utf-8 keeps it") << QStringLiteral("Ω → 😀") << int(TextEncoding::Utf8) << QStringLiteral("Ω → 😀");
}

void TestTextFiles::htmlValuesAreEscapedAndKeepEveryCharacter()
{
    QFETCH(QString, value);
    QFETCH(int, encoding);
    QFETCH(QString, escaped);
    QCOMPARE(TextFileWriter::htmlEscape(value, TextEncoding(encoding)), escaped);
}

void TestTextFiles::writtenFileReadsBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PrintReuMin.htm"));
    const QString name = QStringLiteral("Irmã <Lúcia> & Cia");
    const QStringList lines{QStringLiteral("<html> <head> <title>Relatório</title> </head> <body>"),
                            QStringLiteral("<td>") + TextFileWriter::htmlEscape(name, TextEncoding::Windows1252) +
                                QStringLiteral("</td>")};
    QString error;
    QVERIFY(TextFileWriter::write(path, lines, TextEncoding::Windows1252, LineEnding::CrLf, &error));
    QVERIFY(error.isEmpty());
    // The literal is split after \xfa because a following 'c' is a hex digit and would otherwise
    // be read as part of the escape.
    QCOMPARE(readAll(path), QByteArray("<html> <head> <title>Relat\xf3rio</title> </head> <body>\r\n"
                                       "<td>Irm\xe3 &lt;L\xfa"
                                       "cia&gt; &amp; Cia</td>\r\n"));
    // Only the target file remains in the directory, so writing leaves no temporary file beside
    // it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("PrintReuMin.htm")});
}

void TestTextFiles::unwritablePlaceFails()
{
    QTemporaryDir dir;
    // The parent folder does not exist inside the temporary directory, so the write cannot create
    // the file.
    const QString path = dir.filePath(QStringLiteral("não existe/ata.htm"));
    QString error;
    QVERIFY(!TextFileWriter::write(path, {QStringLiteral("nova")}, TextEncoding::Utf8, LineEnding::Lf, &error));
    QVERIFY2(error.contains(QStringLiteral("ata.htm")), qPrintable(error));
    QVERIFY(!QFile::exists(path));
}

void TestTextFiles::stoppedPdfKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lista.pdf"));
    QVERIFY(report::writePdf(pages(1), path));
    const QByteArray old = readAll(path);
    QVERIFY(old.startsWith("%PDF"));

    // Stopped on its third page, the save leaves neither a truncated file nor a stray temporary one.
    QList<int> seen;
    QString error;
    // The callback receives a 0-based page index and the total page count, and returning false
    // stops the save. With five pages it returns true for 0 and 1 and false at 2, so exactly three
    // calls are seen.
    QVERIFY(!report::writePdf(pages(5), path, &error, [&seen](int page, int count) {
        seen << page;
        return count == 5 && page < 2;
    }));
    QCOMPARE(seen, (QList<int>{0, 1, 2}));
    QCOMPARE(error, QStringLiteral("Gravação do arquivo cancelada."));
    // The earlier single-page file is still byte for byte the same after the stopped save.
    QCOMPARE(readAll(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("lista.pdf")});

    // A callback that never refuses lets all five pages through, and the new file replaces the old
    // one.
    QVERIFY(report::writePdf(pages(5), path, &error, [](int, int) { return true; }));
    QVERIFY(readAll(path) != old);
}

QTEST_MAIN(TestTextFiles)
#include "tst_textfiles.moc"
