/*
 * Qt Test cases that drive the event and minute registers (TFEventos and TFAtas, held through
 * RecordRegister) and the mail form TFMail against a two-congregation fixture. The fixture shares
 * scripted dialogs, a fixed clock and a recording shell with the tests, so each test can read the
 * messages shown and the URLs requested. init builds a fresh fixture and cleanup tears it down, so
 * no state carries from one test to the next. Data-driven tests run once for the events table and
 * once for the minutes table. Printouts are checked as rendered page texts and formatted text
 * runs, not as files.
 */
#include "FormTesting.h"
#include "TwoCongregations.h"
#include "agenda/MailTo.h"
#include "agenda/TFAtas.h"
#include "agenda/TFEventos.h"
#include "agenda/TFMail.h"
#include "forms/CongregationScope.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "platform/os/Clock.h"
#include "platform/os/Shell.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbRichEdit.h"
#include "platform/ui/MaskLineEdit.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

using agenda::RecordRegister;
using agenda::TFAtas;
using agenda::TFEventos;
using agenda::TFMail;
using Entry = ui::ScriptedDialogs::Entry;
using State = db::DataSet::State;

namespace {

// Fixed moment fed to the clock; the event printout's timestamp line is this value written as
// day/month/year hours:minutes:seconds, and it is also passed to document().
const QDateTime Now(QDate(2025, 6, 10), QTime(14, 5, 0));

// Builds the transcript entry that ScriptedDialogs records for an information message box, so
// expected transcripts compare kind and text together.
Entry info(const QString& text)
{
    return {QStringLiteral("information"), text};
}

// Collects one field as strings for every row in the data set's current order, so a comparison
// checks both the contents and the sort order.
QStringList column(const db::DataSet& ds, const QString& field)
{
    QStringList out;
    for (int row = 0; row < ds.recordCount(); ++row)
        out << ds.valueAt(row, field).toString();
    return out;
}

// The run of a formatted text that reads `word`.
std::optional<report::TextRun> runWith(const report::RenderedDocument& doc, const QString& word)
{
    // Splits each run on single spaces and matches whole tokens, so "antigo</b>" matches only a
    // run holding that exact token; the first match across all pages wins, and callers guard the
    // nullopt case before reading the font.
    for (const report::RenderedPage& page : doc.pages)
        for (const report::RenderedItem& item : page.items)
            if (item.kind == report::RenderedItem::Kind::Runs)
                for (const report::TextRun& r : item.runs)
                    if (r.text.split(u' ').contains(word))
                        return r;
    return std::nullopt;
}

} // namespace

class TestParishRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void recordIsKeptInItsCongregation_data();
    void recordIsKeptInItsCongregation();
    void newRecordNeedsACongregation_data();
    void newRecordNeedsACongregation();
    void consultOnlySaveIsRefusedAndDropped_data();
    void consultOnlySaveIsRefusedAndDropped();
    void eventPrintoutHoldsTheSelectedEventOnly();
    void minutePrintsItsFormattingAndOldTextAsTyped();

    void mailtoEncodesEveryPart_data();
    void mailtoEncodesEveryPart();
    void mailListsMembersWithAnAddress();
    void mailRefusals_data();
    void mailRefusals();

private:
    [[nodiscard]] bool open(const QString& kind);
    void addRecord(const QString& table, int congregation, const QDate& date, const QString& text);
    int addMember(const QString& name, int congregation, const QString& email);
    void consultOnly();
    void typeRecord(const QString& kind, const QString& date, const QString& text);

    // Owns the fixture; m_db and m_dm below point into it and are cleared before it is destroyed.
    std::unique_ptr<TwoCongregations> m_church;
    db::Database* m_db = nullptr;
    forms::TDm* m_dm = nullptr;
    // Holds either a TFEventos or a TFAtas, chosen by open().
    std::unique_ptr<RecordRegister> m_register;
    std::unique_ptr<TFMail> m_mail;
    ui::ScriptedDialogs m_dialogs;
    os::FixedClock m_clock{Now};
    // Records every shell request; setSucceeds lets a test make the mail program fail to start.
    os::RecordingShell m_shell;
    // Congregation codes read from the fixture, used both to seed rows and to check the stored
    // congregation.
    int m_sede = 0, m_norte = 0;
};

void TestParishRecords::init()
{
    // The shared dialog script, clock and shell go to the fixture, so the transcripts and shell
    // requests checked below come from the forms under test.
    m_church = std::make_unique<TwoCongregations>(m_dialogs, &m_clock, &m_shell);
    m_db = &m_church->db();
    m_sede = m_church->sede();
    m_norte = m_church->norte();
    m_dm = &m_church->dm();
}

void TestParishRecords::cleanup()
{
    // Runs before teardown so a leftover scripted question fails the test that left it; the
    // entries are joined with '|' into the failure message.
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    // Forms are destroyed before the fixture because they were built from *m_dm, which the fixture
    // owns.
    m_register.reset();
    m_mail.reset();
    m_dm = nullptr;
    m_db = nullptr;
    m_church.reset();
    m_dialogs.clear();
    m_shell.clear();
    // mailRefusals switches the shell to failing, so success is restored for the next test.
    m_shell.setSucceeds(true);
}

// "TbEvento" selects the event register and any other table name the minutes register; nodiscard
// makes callers wrap it in QVERIFY.
bool TestParishRecords::open(const QString& kind)
{
    if (kind == QStringLiteral("TbEvento"))
        m_register = std::make_unique<TFEventos>(*m_dm);
    else
        m_register = std::make_unique<TFAtas>(*m_dm);
    return showActive(*m_register);
}

void TestParishRecords::addRecord(const QString& table, int congregation, const QDate& date, const QString& text)
{
    // Event rows keep their text in Evento and minute rows in Ata; CdIgr2 holds the congregation.
    const QString field = table == QStringLiteral("TbEvento") ? QStringLiteral("Evento") : QStringLiteral("Ata");
    m_db->insert(table, {{"CdIgr2", congregation}, {"Data", date}, {field, text}});
}

int TestParishRecords::addMember(const QString& name, int congregation, const QString& email)
{
    // Membro set to 1 marks the row as a member; the inserted key is narrowed to int.
    return int(m_db->insert(QStringLiteral("TbCad"),
                            {{"Nome", name}, {"CodIgr", congregation}, {"Membro", 1}, {"Email", email}}));
}

void TestParishRecords::consultOnly()
{
    // Adds an access row with Login false for the clock's date; the tests call it to put the run
    // in consult-only mode, which the "Procedimento não autorizado!" refusal confirms.
    m_db->insert(QStringLiteral("TbAcesso"),
                 {{"Usuario", "visita"}, {"Data", Now.date()}, {"HoraInicio", QTime(9, 0)}, {"Login", false}});
}

// Date digits go into the date editor's line edit as day, month and year; events also get a fixed
// title, while minutes only take the rich text.
void TestParishRecords::typeRecord(const QString& kind, const QString& date, const QString& text)
{
    typeText(REQUIRE_CHILD(ui::DbDateEdit, m_register.get(), "dataEdit")->lineEdit(), date);
    if (kind == QStringLiteral("TbEvento")) {
        typeText(REQUIRE_CHILD(QLineEdit, m_register.get(), "tituloEdit"), QStringLiteral("Culto"));
        auto* memo = REQUIRE_CHILD(QWidget, m_register.get(), "eventoMemo");
        memo->setFocus();
        typeText(memo, text);
    } else {
        auto* ata = REQUIRE_CHILD(ui::DbRichEdit, m_register.get(), "ataEdit");
        ata->setFocus();
        typeText(ata, text);
    }
}

void TestParishRecords::recordIsKeptInItsCongregation_data()
{
    // One row per table, so each data-driven test runs for both registers.
    QTest::addColumn<QString>("table");
    QTest::newRow("events") << "TbEvento";
    QTest::newRow("minutes") << "TbAtas";
}

void TestParishRecords::recordIsKeptInItsCongregation()
{
    QFETCH(QString, table);
    // The Norte record lies outside the congregation the register opens on, so the count of 1
    // shows that only Sede's record is listed at first.
    addRecord(table, m_norte, QDate(2025, 3, 1), QStringLiteral("do norte"));
    addRecord(table, m_sede, QDate(2025, 5, 20), QStringLiteral("de maio"));
    QVERIFY(open(table));
    QCOMPARE(m_register->records().recordCount(), 1);
    REQUIRE_CHILD(QToolButton, m_register.get(), "adicionarButton")->click();
    QCOMPARE(m_register->records().state(), State::Insert);
    // While inserting, preview, print and exit stay disabled until the record is saved or dropped.
    for (const char* name : {"visualizarButton", "imprimirButton", "sairButton"})
        QVERIFY2(!REQUIRE_CHILD(QToolButton, m_register.get(), name)->isEnabled(), name);
    auto* data = REQUIRE_CHILD(ui::DbDateEdit, m_register.get(), "dataEdit");
    // Adding puts the cursor straight into the date field.
    QCOMPARE(QApplication::focusWidget(), data->lineEdit());
    typeRecord(table, QStringLiteral("02012025"), QStringLiteral("de janeiro"));
    REQUIRE_CHILD(QToolButton, m_register.get(), "salvarButton")->click();
    QCOMPARE(m_register->records().state(), State::Browse);
    // The new record was stored with Sede's code, the congregation shown when it was added.
    QCOMPARE(m_db->count(table, db::Filter::eq("CdIgr2", m_sede)), 2);
    // The typed record sorts before the May one, so the list is ordered by date ascending rather
    // than by insertion.
    QCOMPARE(column(m_register->records(), "Data"), QStringList({"2025-01-02", "2025-05-20"})); // by date

    auto* selector = REQUIRE_CHILD(QComboBox, m_register.get(), "igrejaCombo");
    // Choosing another congregation refilters the same data set.
    chooseText(selector, QStringLiteral("Congregação Norte"));
    QCOMPARE(column(m_register->records(), "CdIgr2"), QStringList{QString::number(m_norte)});
    chooseText(selector, QStringLiteral("Sede Central"));
    QCOMPARE(m_register->records().recordCount(), 2);
}

void TestParishRecords::newRecordNeedsACongregation_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("question");
    QTest::newRow("events") << "TbEvento"
                            << "Para qual igreja deseja inserir um evento?";
    QTest::newRow("minutes") << "TbAtas"
                             << "Para qual igreja deseja inserir uma ata?";
}

void TestParishRecords::newRecordNeedsACongregation()
{
    QFETCH(QString, table);
    QFETCH(QString, question);
    addRecord(table, m_sede, QDate(2025, 5, 20), QStringLiteral("de maio"));
    QVERIFY(open(table));
    auto* selector = REQUIRE_CHILD(QComboBox, m_register.get(), "igrejaCombo");
    // Index -1 clears the congregation; apply() then refilters with no congregation, which leaves
    // an empty list.
    selector->setCurrentIndex(-1);
    m_register->scope()->apply();
    QCOMPARE(m_register->records().recordCount(), 0);
    REQUIRE_CHILD(QToolButton, m_register.get(), "adicionarButton")->click();
    // Adding is refused: the state stays Browse and a single information box asks which
    // congregation to use.
    QCOMPARE(m_register->records().state(), State::Browse);
    QCOMPARE(m_dialogs.transcript(), QList<Entry>{info(question)});
    // Focus may land on the combo itself or on a child widget inside it, so both are accepted.
    QVERIFY(QApplication::focusWidget() == selector || QApplication::focusWidget()->parentWidget() == selector);
    // Nothing to print either.
    m_dialogs.clear();
    // Preview on an empty list gives a refusal instead of a printout.
    REQUIRE_CHILD(QToolButton, m_register.get(), "visualizarButton")->click();
    QCOMPARE(m_dialogs.transcript(), QList<Entry>{info(QStringLiteral("Não há registros para impressão!"))});
    // Editing an empty list starts nothing.
    REQUIRE_CHILD(QToolButton, m_register.get(), "alterarButton")->click();
    QCOMPARE(m_register->records().state(), State::Browse);
    // The transcript still holds only the preview refusal, so editing an empty list showed no
    // message.
    QCOMPARE(m_dialogs.transcript().size(), 1);
    // The record seeded before the congregation was cleared is still the only row in the table.
    QCOMPARE(m_db->count(table), 1);
}

void TestParishRecords::consultOnlySaveIsRefusedAndDropped_data()
{
    // Reuses the events/minutes rows so the refusal is checked for both registers.
    recordIsKeptInItsCongregation_data();
}

void TestParishRecords::consultOnlySaveIsRefusedAndDropped()
{
    QFETCH(QString, table);
    QVERIFY(open(table));
    REQUIRE_CHILD(QToolButton, m_register.get(), "adicionarButton")->click();
    typeRecord(table, QStringLiteral("02012025"), QStringLiteral("proibido"));
    // Consult-only mode is switched on after typing and before saving, so the refusal happens at
    // save time.
    consultOnly();
    REQUIRE_CHILD(QToolButton, m_register.get(), "salvarButton")->click();
    // The refusal is a beep followed by an information box; the pending insert is dropped, as the
    // Browse state and the empty table show.
    QCOMPARE(m_dialogs.transcript(),
             QList<Entry>({{QStringLiteral("beep"), {}}, info(QStringLiteral("Procedimento não autorizado!"))}));
    QCOMPARE(m_register->records().state(), State::Browse);
    QCOMPARE(m_db->count(table), 0);
}

void TestParishRecords::eventPrintoutHoldsTheSelectedEventOnly()
{
    addRecord(QStringLiteral("TbEvento"), m_sede, QDate(2025, 1, 5), QStringLiteral("Primeiro evento do ano"));
    addRecord(QStringLiteral("TbEvento"), m_sede, QDate(2025, 3, 9), QStringLiteral("Batismo no rio"));
    addRecord(QStringLiteral("TbEvento"), m_sede, QDate(2025, 4, 1), QStringLiteral("Retiro da mocidade"));
    QVERIFY(open(QStringLiteral("TbEvento")));
    auto* grid = REQUIRE_CHILD(ui::DbGrid, m_register.get(), "registrosGrid");
    // Rows are in date order, so row 1 is the March event; moving the grid's current index moves
    // the record cursor.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    QCOMPARE(m_register->records().asString("Evento"), QStringLiteral("Batismo no rio"));
    // The register number is taken from the selected row to check the printed "Número:" value.
    const int reg = m_register->records().asInt("Reg");

    const report::RenderedDocument doc = m_register->document(Now);
    QCOMPARE(doc.pages.size(), 1);
    // A4 page in millimetres, compared after rounding both sizes to whole numbers.
    QCOMPARE(doc.pageSizeMm().toSize(), QSizeF(210, 297).toSize());
    const QStringList texts = doc.pageTexts(0);
    // Each string must be a whole page text: the church header, the pastor label, the
    // congregation, the form title, the number, the event date and text, the clock timestamp and
    // the page number.
    for (const QString& t : QStringList{"Igreja Matriz da Paz", "Pastor:", "Sede Central", TFEventos::Title,
                                        "Número:", QString::number(reg), "Data:", "09/03/2025", "Batismo no rio",
                                        "Data:  10/06/2025 14:05:00", "Pag.: 1"})
        QVERIFY2(texts.contains(t), qPrintable(t + " in " + texts.join(u'|')));
    // The other two events must not print, so the printout covers the selected event only.
    QVERIFY(!texts.contains(QStringLiteral("Primeiro evento do ano")));
    QVERIFY(!texts.contains(QStringLiteral("Retiro da mocidade")));
}

void TestParishRecords::minutePrintsItsFormattingAndOldTextAsTyped()
{
    // The stored minute holds tag-like text, an ampersand and a newline.
    addRecord(QStringLiteral("TbAtas"), m_sede, QDate(2024, 2, 1),
              QStringLiteral("<b>texto antigo</b> & outro\nsegunda linha"));
    QVERIFY(open(QStringLiteral("TbAtas")));
    // The old plain minute shows as typed in the editor too.
    QCOMPARE(REQUIRE_CHILD(ui::DbRichEdit, m_register.get(), "ataEdit")->toPlainText(),
             QStringLiteral("<b>texto antigo</b> & outro\nsegunda linha"));
    report::RenderedDocument doc = m_register->document(Now);
    QStringList texts = doc.pageTexts(0);
    // The printout keeps the text as typed and breaks it at the newline into a separate page text.
    QVERIFY2(texts.contains(QStringLiteral("<b>texto antigo</b> & outro")), qPrintable(texts.join(u'|')));
    QVERIFY(texts.contains(QStringLiteral("segunda linha")));
    const auto old = runWith(doc, QStringLiteral("antigo</b>"));
    // The run holding the closing tag is not bold, so the tags were printed, not applied.
    QVERIFY(old && !old->font.bold);

    REQUIRE_CHILD(QToolButton, m_register.get(), "adicionarButton")->click();
    typeText(REQUIRE_CHILD(ui::DbDateEdit, m_register.get(), "dataEdit")->lineEdit(), QStringLiteral("05062025"));
    auto* ata = REQUIRE_CHILD(ui::DbRichEdit, m_register.get(), "ataEdit");
    ata->setFocus();
    typeText(ata, QStringLiteral("Aberta a sessão, "));
    // Bold is switched on for one word only, which the run checks at the end verify.
    ata->setFontWeight(QFont::Bold);
    typeText(ata, QStringLiteral("aprovada"));
    ata->setFontWeight(QFont::Normal);
    typeText(ata, QStringLiteral(" a ata anterior."));
    REQUIRE_CHILD(QToolButton, m_register.get(), "salvarButton")->click();
    QCOMPARE(m_register->records().state(), State::Browse);
    // The typed digits saved as the fifth of June, read day, month, year.
    QCOMPARE(m_register->records().asDate("Data"), QDate(2025, 6, 5));
    const int reg = m_register->records().asInt("Reg");

    // After saving, the new minute is the selected record, so the printout holds it and not the
    // old one.
    doc = m_register->document(Now);
    texts = doc.pageTexts(0);
    for (const QString& t :
         QStringList{"Igreja Matriz da Paz", "Distrito:", TFAtas::Title, "Aberta a sessão, aprovada a ata anterior.",
                     "Registro:", QString::number(reg), "05/06/2025", "Data Impressão", "10/06/2025", "Página: 1"})
        QVERIFY2(texts.contains(t), qPrintable(t + " in " + texts.join(u'|')));
    QVERIFY(!texts.contains(QStringLiteral("segunda linha"))); // the selected minute only
    // Only the word typed in bold is in a bold run; the words before and after it are in plain
    // runs.
    const auto bold = runWith(doc, QStringLiteral("aprovada"));
    QVERIFY(bold && bold->font.bold);
    for (const QString& plain : {QStringLiteral("Aberta"), QStringLiteral("anterior.")}) {
        const auto run = runWith(doc, plain);
        QVERIFY2(run && !run->font.bold, qPrintable(plain));
    }
}

// Each row gives a typed subject and the complete expected mailto URL; the body is a greeting plus
// the member's name, with UTF-8 percent-encoded.
void TestParishRecords::mailtoEncodesEveryPart_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("url");
    QTest::newRow("spaces") << "Culto de domingo"
                            << "mailto:ana@exemplo.org?subject=Culto%20de%20domingo&body=Ol%C3%A1%20Ana%20Lima";
    QTest::newRow("ampersand and question mark")
        << "Ceia & jantar? Sim"
        << "mailto:ana@exemplo.org?subject=Ceia%20%26%20jantar%3F%20Sim&body=Ol%C3%A1%20Ana%20Lima";
    // Ampersand, equals sign and at-sign are all encoded, so text typed in the subject cannot add
    // cc or bcc recipients.
    QTest::newRow("added recipient stays text")
        << "x&cc=intruso@mal.org&bcc=b@c.d"
        << "mailto:ana@exemplo.org?subject=x%26cc%3Dintruso%40mal.org%26bcc%3Db%40c.d&body=Ol%C3%A1%20Ana%20Lima";
    QTest::newRow("accents") << "Reunião às 19h, irmãos"
                             << "mailto:ana@exemplo.org?subject=Reuni%C3%A3o%20%C3%A0s%2019h%2C%20irm%C3%A3os"
                                "&body=Ol%C3%A1%20Ana%20Lima";
    // An empty subject still produces an empty subject parameter ahead of the body.
    QTest::newRow("empty") << ""
                           << "mailto:ana@exemplo.org?subject=&body=Ol%C3%A1%20Ana%20Lima";
}

void TestParishRecords::mailtoEncodesEveryPart()
{
    QFETCH(QString, subject);
    QFETCH(QString, url);
    // A single Sede member with an address is the recipient in every row.
    addMember(QStringLiteral("Ana Lima"), m_sede, QStringLiteral("ana@exemplo.org"));
    m_mail = std::make_unique<TFMail>(*m_dm);
    QVERIFY(showActive(*m_mail));
    typeText(REQUIRE_CHILD(QLineEdit, m_mail.get(), "assuntoEdit"), subject);
    REQUIRE_CHILD(QPushButton, m_mail.get(), "enviarButton")->click();
    // A successful send shows no message box.
    QCOMPARE(m_dialogs.transcript(), QList<Entry>{});
    // Exactly one shell request, of kind "url", carries the whole address.
    QCOMPARE(m_shell.requests().size(), 1);
    QCOMPARE(m_shell.requests().first().kind, QStringLiteral("url"));
    QCOMPARE(m_shell.requests().first().target, url);
    QCOMPARE(QUrl(url).scheme(), QStringLiteral("mailto"));
    // Decoding the expected URL returns the typed subject unchanged and finds no cc item, so the
    // encoding loses nothing and adds nothing.
    QCOMPARE(QUrlQuery(QUrl(url)).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), subject);
    QVERIFY(!QUrlQuery(QUrl(url)).hasQueryItem(QStringLiteral("cc")));
}

void TestParishRecords::mailListsMembersWithAnAddress()
{
    // Sede has two members with addresses and one without; Norte has one of each.
    addMember(QStringLiteral("Zélia"), m_sede, QStringLiteral("zelia@exemplo.org"));
    addMember(QStringLiteral("Álvaro"), m_sede, QStringLiteral("alvaro@exemplo.org"));
    addMember(QStringLiteral("Sem Email"), m_sede, QString());
    addMember(QStringLiteral("Bruno Norte"), m_norte, QStringLiteral("bruno@exemplo.org"));
    addMember(QStringLiteral("Carla Norte"), m_norte, QString());
    m_mail = std::make_unique<TFMail>(*m_dm);
    QVERIFY(showActive(*m_mail));
    // Only members of the shown congregation with an address are listed, sorted by name with the
    // accented "Álvaro" ahead of "Zélia".
    QCOMPARE(column(m_mail->members(), "Nome"), QStringList({"Álvaro", "Zélia"}));
    // The address field shows the first listed member's address.
    QCOMPARE(REQUIRE_CHILD(QLineEdit, m_mail.get(), "emailEdit")->text(), QStringLiteral("alvaro@exemplo.org"));
    auto* todos = REQUIRE_CHILD(QCheckBox, m_mail.get(), "todosMembrosCheck");
    auto* selector = REQUIRE_CHILD(QComboBox, m_mail.get(), "igrejaCombo");
    // The all-members box lists members with addresses from every congregation and disables the
    // congregation selector; clicking it again re-enables the selector.
    todos->click();
    QCOMPARE(column(m_mail->members(), "Nome"), QStringList({"Álvaro", "Bruno Norte", "Zélia"}));
    QVERIFY(!selector->isEnabled());
    todos->click();
    QVERIFY(selector->isEnabled());
    chooseText(selector, QStringLiteral("Congregação Norte"));
    QCOMPARE(column(m_mail->members(), "Nome"), QStringList{"Bruno Norte"});
}

void TestParishRecords::mailRefusals_data()
{
    // Each row names a situation set up in mailRefusals and the single message it must show.
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("message");
    QTest::newRow("consult-only") << "consult"
                                  << "Procedimento não autorizado!";
    QTest::newRow("nobody with an address") << "empty"
                                            << "E-mail não cadastrado!";
    QTest::newRow("mail program does not start") << "failing"
                                                 << "Não foi possível abrir o programa de e-mail!";
}

void TestParishRecords::mailRefusals()
{
    QFETCH(QString, situation);
    QFETCH(QString, message);
    // In the "empty" case Sede has nobody with an address; Bruno belongs to Norte, which is not
    // the congregation shown.
    if (situation != QStringLiteral("empty"))
        addMember(QStringLiteral("Ana Lima"), m_sede, QStringLiteral("ana@exemplo.org"));
    addMember(QStringLiteral("Bruno Norte"), m_norte, QStringLiteral("bruno@exemplo.org"));
    if (situation == QStringLiteral("consult"))
        consultOnly();
    // The shell reports failure only in the "failing" case.
    m_shell.setSucceeds(situation != QStringLiteral("failing"));
    m_mail = std::make_unique<TFMail>(*m_dm);
    QVERIFY(showActive(*m_mail));
    typeText(REQUIRE_CHILD(QLineEdit, m_mail.get(), "assuntoEdit"), QStringLiteral("Aviso"));
    REQUIRE_CHILD(QPushButton, m_mail.get(), "enviarButton")->click();
    QCOMPARE(m_dialogs.transcript(), QList<Entry>{info(message)});
    // Only the failing case reached the shell; the consult-only and empty cases were refused
    // before any request.
    QCOMPARE(m_shell.requests().size(), situation == QStringLiteral("failing") ? 1 : 0);
    // The subject is kept after a refusal so the user can try again.
    QCOMPARE(REQUIRE_CHILD(QLineEdit, m_mail.get(), "assuntoEdit")->text(), QStringLiteral("Aviso")); // kept
}

QTEST_MAIN(TestParishRecords)
#include "tst_parishrecords.moc"
