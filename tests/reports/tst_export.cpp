/*
 * Drives the member-list export form end to end. Before each test, init builds a fresh
 * installation, wired to scripted dialogs, a recording shell and a fixed clock, and seeds three
 * members across two congregations. Each test then opens the form, queues the file name the save
 * dialog will return, and clicks export. The written .xlsx is opened with libzip and parsed with
 * QXmlStreamReader, so cells can be checked by reference for text, type and style. cleanup fails
 * the test if any scripted question went unanswered, then destroys the form, data module and
 * installation in that order.
 */
#include "FormTesting.h"
#include "TestInstallation.h"
#include "forms/TDm.h"
#include "platform/os/Clock.h"
#include "platform/os/Shell.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reports/MemberWorkbook.h"
#include "reports/TFExportaLista.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <zip.h>

#include <memory>

using reports::MemberWorkbook;
using reports::TFExportaLista;

namespace {

// Returns one archive member's uncompressed bytes, read in 8 KB chunks; a missing archive or entry
// yields an empty array, so the XML readers below simply see no elements.
QByteArray zipEntry(const QString& archive, const char* entry)
{
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return {};
    QByteArray out;
    if (zip_file_t* f = zip_fopen(zip, entry, 0)) {
        char buffer[8192];
        zip_int64_t n = 0;
        // Stops on 0 (end) or -1 (error), keeping whatever was already appended.
        while ((n = zip_fread(f, buffer, sizeof buffer)) > 0)
            out.append(buffer, int(n));
        zip_fclose(f);
    }
    zip_close(zip);
    return out;
}

// The sheet's cells by reference ("T2"): their text (inline or shared) or number, and their style index.
struct Sheet {
    QHash<QString, QString> text;
    // The cell's t attribute as written: "s" for a shared string, "inlineStr" or "str" for other
    // text, and empty when absent, as for plain numbers.
    QHash<QString, QString> type;
    // The s attribute; an absent attribute reads as 0, the default style.
    QHash<QString, int> style;
    // Counts every row element, so the header row is included.
    int rows = 0;
};

// First collects every shared string in order, so a shared cell's index can be resolved. Then it
// walks the first worksheet, remembering the reference of the last c element, so that the t or v
// text that follows is stored under it.
Sheet readSheet(const QString& path)
{
    QStringList shared;
    QXmlStreamReader sst(zipEntry(path, "xl/sharedStrings.xml"));
    while (!sst.atEnd())
        if (sst.readNext() == QXmlStreamReader::StartElement && sst.name() == u"t")
            shared.append(sst.readElementText());
    Sheet sheet;
    QXmlStreamReader xml(zipEntry(path, "xl/worksheets/sheet1.xml"));
    // Kept across iterations, because the value element comes after its c element, not inside the
    // same start tag.
    QString cell;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"row") {
            ++sheet.rows;
        } else if (xml.name() == u"c") {
            cell = xml.attributes().value(QStringLiteral("r")).toString();
            sheet.type[cell] = xml.attributes().value(QStringLiteral("t")).toString();
            sheet.style[cell] = xml.attributes().value(QStringLiteral("s")).toInt();
        } else if (xml.name() == u"t" || xml.name() == u"v") {
            const QString value = xml.readElementText();
            // E.g. a cell with r="B2", t="s" and v "1" stores shared[1]; an out-of-range index
            // gives an empty string, since QStringList::value is used.
            sheet.text[cell] = sheet.type[cell] == u"s" ? shared.value(value.toInt()) : value;
        }
    }
    return sheet;
}

} // namespace

class TestExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void workbookReadBack();
    void selectionAndOrder_data();
    void selectionAndOrder();
    void secondExportMakesASecondFile();
    void cancelledDialogWritesNothing();

private:
    TFExportaLista* open();
    // Only valid after open() has created m_form.
    void click(const char* name) { require<QAbstractButton>(m_form.get(), name)->click(); }

    std::unique_ptr<TestInstallation> m_installation;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<TFExportaLista> m_form;
    // Record ids of the seeded members, keyed by a short label, filled in init.
    QHash<QString, int> m_member;
    // Record ids of the two congregations, used as CodIgr and as the current congregation.
    int m_betel = 0, m_siao = 0;
    // Recreated per test, so directory listings start empty.
    std::unique_ptr<QTemporaryDir> m_temp;
    ui::ScriptedDialogs m_dialogs;
    os::RecordingShell m_shell;
    // Fixed time that proposedPath turns into the dated file name checked in
    // secondExportMakesASecondFile.
    os::FixedClock m_clock{QDateTime(QDate(2026, 3, 15), QTime(10, 0))};
};

// Lookup rows are inserted first because the member rows store their returned ids. Zélia fills
// every column; the second member has a name beginning with "=" and a father beginning with "@";
// Ana has only a name.
void TestExport::init()
{
    m_shell.clear();
    m_temp = std::make_unique<QTemporaryDir>();
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock, &m_shell);
    db::Database& db = m_installation->db();
    const int bairro = int(db.insert(QStringLiteral("TbBairro"), {{"Bairro", "Centro"}}));
    const int cidade = int(db.insert(QStringLiteral("TbCidade"), {{"Cidade", "Campinas"}, {"UF", "SP"}}));
    const int ministerio =
        int(db.insert(QStringLiteral("TbMinis1"), {{"Ministerio", "Ministério da Família Cristã"}}));
    const int credencial = int(db.insert(QStringLiteral("TbCredencial"), {{"Nome", "Diácono"}}));
    m_betel = int(db.insert(QStringLiteral("TbIgr2"), {{"Igreja", "Betel"}, {"Ativo", true}}));
    m_siao = int(db.insert(QStringLiteral("TbIgr2"), {{"Igreja", "Sião"}, {"Ativo", true}}));
    m_member["Zélia"] = int(db.insert(QStringLiteral("TbCad"), {{"Nome", "Zélia Completa"},
                                                                {"Endereco", "Rua das Flores, 10"},
                                                                {"CdBai", bairro},
                                                                {"CdCidade", cidade},
                                                                {"Cep", "01310-000"},
                                                                {"Email", "zelia@exemplo.com.br"},
                                                                {"Fone", "011 3333-4444"},
                                                                {"Celular", "011 99999-0000"},
                                                                {"Membro", 1},
                                                                {"CdSitu", 0},
                                                                {"DataNascimento", QDate(1980, 7, 4)},
                                                                {"DataBatismo", QDate(1995, 12, 25)},
                                                                {"Pai", "José"},
                                                                {"Mae", "Maria"},
                                                                {"Conjuge", "+55 João"},
                                                                {"CPF", "01234567890"},
                                                                {"RGI", "0012345"},
                                                                {"TemFilho", true},
                                                                {"Avo", false},
                                                                {"CodIgr", m_betel},
                                                                {"CdCredencial", credencial},
                                                                {"CdMin", ministerio}}));
    // Formula- and mention-like values, used to prove the export writes them as text and never as
    // formulas.
    m_member["Formula"] = int(db.insert(
        QStringLiteral("TbCad"), {{"Nome", "=SOMA(A1:A9)"}, {"Membro", 2}, {"CodIgr", m_siao}, {"Pai", "@pai"}}));
    m_member["Ana"] =
        int(db.insert(QStringLiteral("TbCad"), {{"Nome", "Ana Vazia"}, {"Membro", 1}, {"CodIgr", m_siao}}));
    m_dm = std::make_unique<forms::TDm>(db);
    // Makes Betel the current congregation of the data module the form is built from.
    QVERIFY(m_dm->setCurrentCongregation(m_betel));
}

// The form is built from *m_dm, and m_dm from the installation's database, so they are released in
// reverse order.
void TestExport::cleanup()
{
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    m_form.reset();
    m_dm.reset();
    m_installation.reset();
}

// Replaces any previous form; returns nullptr when showActive fails, so each caller checks it with
// QVERIFY.
TFExportaLista* TestExport::open()
{
    m_form = std::make_unique<TFExportaLista>(*m_dm);
    return showActive(*m_form) ? m_form.get() : nullptr;
}

// Exports right after opening, then checks the exchange with the outside: exactly one dialog text,
// one shell request to open the saved path, the path shown on the label, and no other file, hidden
// ones included, left in the folder.
void TestExport::workbookReadBack()
{
    auto* form = open();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("Exportar Lista"));
    const QString path = m_temp->filePath(QStringLiteral("membros.xlsx"));
    m_dialogs.queueFileName(path);
    click("exportarButton"); // right after opening: every member, by register number
    QVERIFY2(m_dialogs.texts() == QStringList{"Exportar para Excel"}, qPrintable(m_dialogs.texts().join(u'|')));
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(m_shell.requests().size(), 1);
    QCOMPARE(m_shell.requests()[0].kind, QStringLiteral("path"));
    QCOMPARE(m_shell.requests()[0].target, path);
    QVERIFY(require<QLabel>(form, "salvoLabel")->text().contains(QDir::toNativeSeparators(path)));
    QCOMPARE(QDir(m_temp->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"membros.xlsx"});

    const Sheet sheet = readSheet(path);
    // One header row plus the three seeded members.
    QCOMPARE(sheet.rows, 4);
    const QString columns = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // Columns A to Z map one-to-one onto the 26 captions.
    for (int c = 0; c < 26; ++c)
        QCOMPARE(sheet.text.value(columns[c] + QStringLiteral("1")), MemberWorkbook::captions()[c]);
    QCOMPARE(MemberWorkbook::captions()[2], QStringLiteral("Endereço"));
    QCOMPARE(MemberWorkbook::captions()[25], QStringLiteral("Função2"));

    // The header's style: white letters on a solid black fill.
    const QByteArray styles = zipEntry(path, "xl/styles.xml");
    const int headStyle = sheet.style.value(QStringLiteral("A1"));
    // Must be above 0, because 0 is both the default style and what an absent s attribute reads
    // as.
    QVERIFY(headStyle > 0);
    QCOMPARE(sheet.style.value(QStringLiteral("Z1")), headStyle);
    QVERIFY(styles.contains("<color rgb=\"FFFFFFFF\"/>"));
    QVERIFY(styles.contains("<patternFill patternType=\"solid\"><fgColor rgb=\"FF000000\"/>"));

    const int z = m_member["Zélia"];
    QCOMPARE(sheet.type.value(QStringLiteral("A2")), QString()); // the number as a number
    QCOMPARE(sheet.text.value(QStringLiteral("A2")), QString::number(z));
    // Dates come out as dd/MM/yyyy and booleans as True/False. Z2 expects the 28-character
    // ministry name cut to its first 20 characters.
    const QHash<QString, QString> expected{{"B2", "Zélia Completa"},
                                           {"C2", "Rua das Flores, 10"},
                                           {"D2", "Centro"},
                                           {"E2", "Campinas"},
                                           {"F2", "SP"},
                                           {"G2", "01310-000"},
                                           {"H2", "zelia@exemplo.com.br"},
                                           {"I2", "011 3333-4444"},
                                           {"J2", "011 99999-0000"},
                                           {"K2", "Ativo"},
                                           {"O2", "04/07/1980"},
                                           {"P2", "José"},
                                           {"Q2", "Maria"},
                                           {"R2", "25/12/1995"},
                                           {"S2", "+55 João"},
                                           {"T2", "01234567890"},
                                           {"U2", "0012345"},
                                           {"V2", "True"},
                                           {"W2", "False"},
                                           {"X2", "Betel"},
                                           {"Y2", "Diácono"},
                                           {"Z2", "Ministério da Famíli"},
                                           {"B3", "=SOMA(A1:A9)"},
                                           {"P3", "@pai"},
                                           {"X3", "Sião"},
                                           {"B4", "Ana Vazia"}};
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        QCOMPARE(sheet.text.value(it.key()), it.value());
        // Rejects "str", a formula's string result, and an empty type, a number, so each expected
        // value must be shared or inline text.
        QVERIFY2(sheet.type.value(it.key()) != QLatin1String("str") && sheet.type.value(it.key()) != QString(),
                 qPrintable(it.key())); // text, never a formula
    }
    // No formula element anywhere in the sheet, not only in the cells checked above.
    QVERIFY(!zipEntry(path, "xl/worksheets/sheet1.xml").contains("<f>"));
    // Empty values leave their cells out: no birth date, no credential, no ministry.
    for (const char* cell : {"O4", "Y4", "Z4", "V4", "D4", "L2"})
        QVERIFY2(!sheet.text.contains(QString::fromLatin1(cell)), cell);
}

// Covers the filters both alone and together, with both orderings. A-Z puts "=SOMA..." before
// "Ana" because '=' sorts before letters. The register-number rows expect insertion order, and
// "Ativo" leaves out the member whose Membro is 2.
void TestExport::selectionAndOrder_data()
{
    QTest::addColumn<QString>("congregation");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("byName");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("description");
    QTest::newRow("everyone, A - Z") << ""
                                     << "" << true << QStringList{"=SOMA(A1:A9)", "Ana Vazia", "Zélia Completa"}
                                     << "Lista Geral de Membros";
    QTest::newRow("one congregation") << "Sião"
                                      << "" << false << QStringList{"=SOMA(A1:A9)", "Ana Vazia"}
                                      << "Lista de Membros / Igreja: Sião - Geral";
    QTest::newRow("one kind") << ""
                              << "Ativo" << true << QStringList{"Ana Vazia", "Zélia Completa"}
                              << "Lista Geral de Membros - Ativo";
    QTest::newRow("both") << "Sião"
                          << "Ativo" << false << QStringList{"Ana Vazia"} << "Lista de Membros / Igreja: Sião - Ativo";
}

void TestExport::selectionAndOrder()
{
    QFETCH(QString, congregation);
    QFETCH(QString, kind);
    QFETCH(bool, byName);
    QFETCH(QStringList, names);
    QFETCH(QString, description);
    auto* form = open();
    QVERIFY(form);
    // Three seeded members, shown zero-padded to three digits.
    QCOMPARE(require<QLabel>(form, "contadorLabel")->text(), QStringLiteral("003"));
    if (!congregation.isEmpty())
        chooseText(require<QComboBox>(form, "lookupIgreja"), congregation);
    if (!kind.isEmpty())
        chooseText(require<QComboBox>(form, "membroCombo"), kind);
    // Picking a congregation must clear the general check; leaving it unpicked keeps it checked.
    QCOMPARE(require<QCheckBox>(form, "igrejaGeralCheck")->isChecked(), congregation.isEmpty());
    require<QRadioButton>(form, byName ? "azRadio" : "registroRadio")->setChecked(true);
    click("pesquisarButton");
    QCOMPARE(require<QLineEdit>(form, "descricaoEdit")->text(), description);
    // E.g. two expected names must show as "002".
    QCOMPARE(require<QLabel>(form, "contadorLabel")->text(), QStringLiteral("%1").arg(names.size(), 3, 10, QChar('0')));
    const QString path = m_temp->filePath(QStringLiteral("lista.xlsx"));
    m_dialogs.queueFileName(path);
    click("exportarButton");
    const Sheet sheet = readSheet(path);
    // Header row plus one row per expected member.
    QCOMPARE(sheet.rows, names.size() + 1);
    QStringList written;
    // Column B holds the name, so reading B2 onward gives the exported order.
    for (int r = 2; r <= sheet.rows; ++r)
        written.append(sheet.text.value(QStringLiteral("B%1").arg(r)));
    QCOMPARE(written, names);
}

// Once the dated file exists, proposedPath must return the same name with " (2)" before the
// extension.
void TestExport::secondExportMakesASecondFile()
{
    const QString first = MemberWorkbook::proposedPath(m_temp->path(), m_clock.today());
    QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("Membros-2026-03-15.xlsx"));
    auto* form = open();
    QVERIFY(form);
    m_dialogs.queueFileName(first);
    click("exportarButton");
    const QString second = MemberWorkbook::proposedPath(m_temp->path(), m_clock.today());
    QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("Membros-2026-03-15 (2).xlsx"));
    // chopped(5) drops ".xlsx"; the later exists check and the savedPath comparison need the form
    // to add the extension back.
    m_dialogs.queueFileName(second.chopped(5)); // typed without the extension
    click("exportarButton");
    QVERIFY(QFileInfo::exists(first) && QFileInfo::exists(second));
    QCOMPARE(readSheet(first).rows, 4);
    QCOMPARE(readSheet(second).rows, 4);
    // One open request per completed export.
    QCOMPARE(m_shell.requests().size(), 2);
    QCOMPARE(form->savedPath(), second);
}

// An empty queued name stands for a cancelled save dialog: no file, no shell request and an empty
// saved label.
void TestExport::cancelledDialogWritesNothing()
{
    auto* form = open();
    QVERIFY(form);
    m_dialogs.queueFileName(QString());
    click("exportarButton");
    QVERIFY(m_shell.requests().isEmpty());
    // Hidden files are included, so not even a partial or temporary file may remain.
    QCOMPARE(QDir(m_temp->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(require<QLabel>(form, "salvoLabel")->text(), QString());
}

// Generates the main that runs every private slot, with init and cleanup around each test.
QTEST_MAIN(TestExport)
#include "tst_export.moc"
