/*
 * Qt Test suite for the contacts form TFAgFon, its report TFPrintAgFon and the commemorative dates
 * form TFDatCom. init builds a fresh TwoCongregations fixture for each test, holding a database, a
 * data module and two congregations, and wires in the scripted dialogs and a fixed clock. Each
 * test inserts rows straight into the tables before opening a form. It then finds widgets by
 * object name, clicks them and types into them. It checks the form's data sets, database lookups
 * and the dialog transcript. cleanup fails a test that leaves a scripted question unanswered, and
 * it destroys the forms before the fixture they were built on.
 */
#include "FormTesting.h"
#include "RenderedQueries.h"
#include "TwoCongregations.h"
#include "agenda/TFAgFon.h"
#include "agenda/TFDatCom.h"
#include "agenda/TFPrintAgFon.h"
#include "forms/CongregationScope.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "platform/db/Query.h"
#include "platform/os/Clock.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

using agenda::TFAgFon;
using agenda::TFDatCom;
using agenda::TFPrintAgFon;
using Entry = ui::ScriptedDialogs::Entry;
using State = db::DataSet::State;

namespace {

// The fixed clock and the consult-only access row both use this moment, and the report is built
// with it.
const QDateTime Now(QDate(2025, 6, 10), QTime(14, 5, 0));
const QString AgFon = QStringLiteral("TbAgFon");

Entry info(const QString& text)
{
    return {QStringLiteral("information"), text};
}

// Reads one field from every record in row order, as text, so that tests can compare order. A
// numeric code like 12 comes out as "12".
QStringList column(const db::DataSet& ds, const QString& field)
{
    QStringList out;
    for (int row = 0; row < ds.recordCount(); ++row)
        out << ds.valueAt(row, field).toString();
    return out;
}

// The button of the current list order shows red button text.
bool isRed(const QToolButton* b)
{
    return b->palette().color(QPalette::ButtonText) == QColor(Qt::red);
}

} // namespace

class TestContacts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void ordersListAndMarkTheirButton();
    void contactBelongsToItsCongregation();
    void newContactNeedsACongregation();
    void consultOnlySaveIsRefusedAndDropped();
    void reportsListTheCongregationInTheOrderShown_data();
    void reportsListTheCongregationInTheOrderShown();
    void reportWithoutContactsSaysSo();

    void datesListByMonthAndDayAsNumbers();
    void searchesPositionWithoutHidingRows_data();
    void searchesPositionWithoutHidingRows();
    void newDateIsSavedAndConsultOnlyRefused();

private:
    void addContact(int code, int congregation, const QString& name, const QString& fone = {});
    void addDate(int dia, int mes, const QString& what);
    [[nodiscard]] bool openContacts();
    [[nodiscard]] bool openDates();
    void consultOnly();

    std::unique_ptr<TwoCongregations> m_church;
    db::Database* m_db = nullptr;
    forms::TDm* m_dm = nullptr;
    std::unique_ptr<TFAgFon> m_contacts;
    std::unique_ptr<TFDatCom> m_dates;
    ui::ScriptedDialogs m_dialogs;
    os::FixedClock m_clock{Now};
    int m_sede = 0, m_norte = 0;
};

void TestContacts::init()
{
    m_church = std::make_unique<TwoCongregations>(m_dialogs, &m_clock);
    m_db = &m_church->db();
    m_sede = m_church->sede();
    m_norte = m_church->norte();
    m_dm = &m_church->dm();
}

void TestContacts::cleanup()
{
    // This check runs before teardown, so a test that scripted an answer it never used fails with
    // the leftover questions joined by '|'.
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    // The forms are built on the fixture's data module (*m_dm), so they are released before
    // m_church. The dialogs are cleared so the next test's transcript starts empty.
    m_contacts.reset();
    m_dates.reset();
    m_dm = nullptr;
    m_db = nullptr;
    m_church.reset();
    m_dialogs.clear();
}

void TestContacts::addContact(int code, int congregation, const QString& name, const QString& fone)
{
    // The address and e-mail are derived from the code, so the report test can look for the e-mail
    // of contact 7.
    m_db->insert(AgFon, {{"Registro", code},
                         {"CdIgr2", congregation},
                         {"Nome", name},
                         {"Fone1", fone},
                         {"Endereco", QStringLiteral("Rua %1").arg(code)},
                         {"Email1", QStringLiteral("c%1@exemplo.org").arg(code)}});
}

void TestContacts::addDate(int dia, int mes, const QString& what)
{
    m_db->insert(QStringLiteral("TbDatCom"), {{"Dia", dia}, {"Mes", mes}, {"Comemoracao", what}});
}

// nodiscard, so each caller has to wrap the result in QVERIFY.
bool TestContacts::openContacts()
{
    m_contacts = std::make_unique<TFAgFon>(*m_dm);
    return showActive(*m_contacts);
}

bool TestContacts::openDates()
{
    m_dates = std::make_unique<TFDatCom>(*m_dm);
    return showActive(*m_dates);
}

// Records an access for a user with Login false at the test's date. The tests insert it after
// editing has begun and expect the following save to be refused as not authorized.
void TestContacts::consultOnly()
{
    m_db->insert(QStringLiteral("TbAcesso"),
                 {{"Usuario", "visita"}, {"Data", Now.date()}, {"HoraInicio", QTime(9, 0)}, {"Login", false}});
}

// The default order is by name, ignoring case and accents: "alice" comes first and "Álvaro" sorts
// before "Amanda". The Nom button is marked red.
void TestContacts::ordersListAndMarkTheirButton()
{
    addContact(3, m_sede, QStringLiteral("Amanda"));
    addContact(12, m_sede, QStringLiteral("Álvaro"));
    addContact(5, m_sede, QStringLiteral("alice"));
    addContact(20, m_sede, QStringLiteral("Bruno"));
    QVERIFY(openContacts());
    auto* nom = REQUIRE_CHILD(QToolButton, m_contacts.get(), "nomButton");
    auto* reg = REQUIRE_CHILD(QToolButton, m_contacts.get(), "regButton");
    QCOMPARE(nom->text(), QStringLiteral("Nom"));
    QCOMPARE(reg->text(), QStringLiteral("Reg"));
    QCOMPARE(column(m_contacts->contacts(), "Nome"), QStringList({"alice", "Álvaro", "Amanda", "Bruno"}));
    QVERIFY(isRed(nom) && !isRed(reg));

    reg->click();
    // A text sort would give "12", "20", "3", "5"; the register sorts the codes as numbers.
    QCOMPARE(column(m_contacts->contacts(), "Registro"), QStringList({"3", "5", "12", "20"})); // numbers, not text
    QVERIFY(isRed(reg) && !isRed(nom));
    nom->click();
    QCOMPARE(column(m_contacts->contacts(), "Nome"), QStringList({"alice", "Álvaro", "Amanda", "Bruno"}));
    QVERIFY(isRed(nom) && !isRed(reg));

    // While a contact is pending neither order nor report may start.
    REQUIRE_CHILD(QToolButton, m_contacts.get(), "alterarButton")->click();
    // With an edit pending, both order buttons, the report button and the add button must be
    // disabled, while save stays enabled. Cancel enables them again.
    QCOMPARE(m_contacts->contacts().state(), State::Edit);
    for (const char* name : {"nomButton", "regButton", "relatorioButton", "adicionarButton"})
        QVERIFY2(!REQUIRE_CHILD(QToolButton, m_contacts.get(), name)->isEnabled(), name);
    QVERIFY(REQUIRE_CHILD(QToolButton, m_contacts.get(), "salvarButton")->isEnabled());
    REQUIRE_CHILD(QToolButton, m_contacts.get(), "cancelarButton")->click();
    QVERIFY(nom->isEnabled());
}

// The only contact belongs to the other congregation, so the form, opened on the main one, shows
// no records.
void TestContacts::contactBelongsToItsCongregation()
{
    addContact(1, m_norte, QStringLiteral("Norte Um"));
    QVERIFY(openContacts());
    QCOMPARE(m_contacts->contacts().recordCount(), 0);
    REQUIRE_CHILD(QToolButton, m_contacts.get(), "adicionarButton")->click();
    QCOMPARE(m_contacts->contacts().state(), State::Insert);
    auto* nome = REQUIRE_CHILD(QLineEdit, m_contacts.get(), "nomeEdit");
    QCOMPARE(QApplication::focusWidget(), nome);
    typeText(nome, QStringLiteral("Farmácia São João"));
    typeText(REQUIRE_CHILD(QLineEdit, m_contacts.get(), "ufEdit"), QStringLiteral("pr"));
    REQUIRE_CHILD(QToolButton, m_contacts.get(), "salvarButton")->click();
    QCOMPARE(m_contacts->contacts().state(), State::Browse);
    // The new contact takes the code of the congregation selected in the form. The state typed in
    // lowercase is stored in uppercase.
    QCOMPARE(m_db->lookup(AgFon, "Nome", "Farmácia São João", "CdIgr2").toInt(), m_sede);
    QCOMPARE(m_db->lookup(AgFon, "Nome", "Farmácia São João", "Uf").toString(), QStringLiteral("PR"));

    // Changing the combo scopes the list again: each congregation shows only its own contacts.
    chooseText(REQUIRE_CHILD(QComboBox, m_contacts.get(), "igrejaCombo"), QStringLiteral("Congregação Norte"));
    QCOMPARE(column(m_contacts->contacts(), "Nome"), QStringList{"Norte Um"});
    chooseText(REQUIRE_CHILD(QComboBox, m_contacts.get(), "igrejaCombo"), QStringLiteral("Sede Central"));
    QCOMPARE(column(m_contacts->contacts(), "Nome"), QStringList{"Farmácia São João"});
}

void TestContacts::newContactNeedsACongregation()
{
    addContact(1, m_sede, QStringLiteral("Ana"));
    QVERIFY(openContacts());
    auto* selector = REQUIRE_CHILD(QComboBox, m_contacts.get(), "igrejaCombo");
    // Clearing the selection and applying the scope leaves no congregation, which empties the
    // list.
    selector->setCurrentIndex(-1);
    m_contacts->scope()->apply();
    QCOMPARE(m_contacts->contacts().recordCount(), 0);
    REQUIRE_CHILD(QToolButton, m_contacts.get(), "adicionarButton")->click();
    QCOMPARE(m_contacts->contacts().state(), State::Browse);
    QCOMPARE(m_dialogs.transcript(), QList<Entry>{info(QStringLiteral("Defina a igreja para cadastro!"))});
    // Focus may land on the combo itself or on a child widget inside it, so both are accepted.
    QVERIFY(QApplication::focusWidget() == selector || QApplication::focusWidget()->parentWidget() == selector);
    // The refused add wrote nothing; only the seeded contact remains.
    QCOMPARE(m_db->count(AgFon), 1);
}

void TestContacts::consultOnlySaveIsRefusedAndDropped()
{
    addContact(1, m_sede, QStringLiteral("Ana"));
    QVERIFY(openContacts());
    REQUIRE_CHILD(QToolButton, m_contacts.get(), "alterarButton")->click();
    typeText(REQUIRE_CHILD(QLineEdit, m_contacts.get(), "nomeEdit"), QStringLiteral(" Proibida"));
    // The access row is added while the edit is pending, so the refusal can only come at save
    // time.
    consultOnly();
    REQUIRE_CHILD(QToolButton, m_contacts.get(), "salvarButton")->click();
    // The refusal beeps and then informs. The edit is dropped back to Browse, and the stored name
    // stays "Ana".
    QCOMPARE(m_dialogs.transcript(),
             QList<Entry>({{QStringLiteral("beep"), {}}, info(QStringLiteral("Procedimento não autorizado!"))}));
    QCOMPARE(m_contacts->contacts().state(), State::Browse);
    QCOMPARE(m_db->lookup(AgFon, "Registro", 1, "Nome").toString(), QStringLiteral("Ana"));
}

void TestContacts::reportsListTheCongregationInTheOrderShown_data()
{
    // The format travels as an int in the data table and is cast back to the enum. Detalhes adds
    // five address and e-mail captions to the five of Simples.
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("formatName");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("Simples") << int(TFPrintAgFon::Format::Simples) << "Simples"
                             << QStringList{"Registro", "Nome", "Fone 1", "Fone 2", "Fone 3"};
    QTest::newRow("Detalhes") << int(TFPrintAgFon::Format::Detalhes) << "Detalhes"
                              << QStringList{"Registro", "Nome",   "Fone 1", "Fone 2",  "Fone 3",
                                             "Endereço", "Bairro", "Cidade", "Email 1", "Email 2"};
}

void TestContacts::reportsListTheCongregationInTheOrderShown()
{
    QFETCH(int, format);
    QFETCH(QString, formatName);
    QFETCH(QStringList, captions);
    addContact(7, m_sede, QStringLiteral("Zacarias"), QStringLiteral("43 3333-0001"));
    addContact(9, m_sede, QStringLiteral("Bia"), QStringLiteral("43 3333-0002"));
    addContact(8, m_norte, QStringLiteral("Carlos Norte"));
    QVERIFY(openContacts());
    // Ordering by code first makes the report follow the form's current order, since the document
    // is built from the form's own data set.
    REQUIRE_CHILD(QToolButton, m_contacts.get(), "regButton")->click();
    // The document is scoped to the main congregation: the other congregation's contact never
    // appears, and the count reads "Registros: 2". The page is a single A4 sheet of 210 by 297 mm.
    const report::RenderedDocument doc =
        TFPrintAgFon::document(*m_db, m_contacts->contacts(), m_sede, TFPrintAgFon::Format(format), Now);
    QCOMPARE(doc.pages.size(), 1);
    QCOMPARE(doc.pageSizeMm().toSize(), QSizeF(210, 297).toSize());
    const QStringList texts = doc.pageTexts(0);
    for (const QString& t : QStringList{"Igreja Matriz da Paz", "Igreja:", "Sede Central", "Formato:", formatName,
                                        QString::fromUtf8(TFPrintAgFon::Title), "43 3333-0001", "Registros: 2"})
        QVERIFY2(texts.contains(t), qPrintable(t));
    for (const QString& caption : captions)
        QVERIFY2(texts.contains(caption), qPrintable(caption));
    // The e-mail column appears only in the Detalhes format.
    QCOMPARE(texts.contains(QStringLiteral("c7@exemplo.org")), formatName == QStringLiteral("Detalhes"));
    QVERIFY(!texts.contains(QStringLiteral("Carlos Norte")));
    // By code, as the register shows them: Zacarias (7) above Bia (9).
    const auto zacarias = reporttest::findText(doc, QStringLiteral("Zacarias"));
    const auto bia = reporttest::findText(doc, QStringLiteral("Bia"));
    QVERIFY(zacarias && bia);
    QVERIFY(zacarias->item.rect.top() < bia->item.rect.top());
}

void TestContacts::reportWithoutContactsSaysSo()
{
    // The only contact is outside the congregation shown, so printing finds nothing and reports
    // that there is nothing to print.
    addContact(1, m_norte, QStringLiteral("Outro"));
    QVERIFY(openContacts());
    m_contacts->print(true);
    QCOMPARE(m_dialogs.transcript(), QList<Entry>{info(QStringLiteral("Não há registros para impressão!"))});
}

// The dates sort by month, then by day, as numbers. Day 2 of month 10 comes before day 12 of month
// 10, where a text sort would reverse them.
void TestContacts::datesListByMonthAndDayAsNumbers()
{
    addDate(25, 12, QStringLiteral("Natal"));
    addDate(2, 10, QStringLiteral("Dia do Pastor"));
    addDate(12, 10, QStringLiteral("Nossa Senhora Aparecida"));
    addDate(21, 4, QStringLiteral("Tiradentes"));
    addDate(1, 1, QStringLiteral("Confraternização Universal"));
    QVERIFY(openDates());
    QCOMPARE(
        column(m_dates->dates(), "Comemoracao"),
        QStringList({"Confraternização Universal", "Tiradentes", "Dia do Pastor", "Nossa Senhora Aparecida", "Natal"}));
    // Switching to the second tab opens the query data set and sets the caption. Returning to the
    // first tab closes it again.
    REQUIRE_CHILD(QTabWidget, m_dates.get(), "paginas")->setCurrentIndex(1);
    QVERIFY(m_dates->query().isActive());
    QCOMPARE(column(m_dates->query(), "Mes"), QStringList({"1", "4", "10", "10", "12"}));
    QCOMPARE(REQUIRE_CHILD(QLabel, m_dates.get(), "consultaLabel")->text(), QStringLiteral("Consulta"));
    REQUIRE_CHILD(QTabWidget, m_dates.get(), "paginas")->setCurrentIndex(0);
    QVERIFY(!m_dates->query().isActive());
}

void TestContacts::searchesPositionWithoutHidingRows_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    // An empty expected position means the test moves the query itself after entering the box, and
    // then expects the typed text to leave it where it was.
    QTest::addColumn<QString>("current"); // empty: where entering the box left it
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("order");
    // The order by day is 1, 2, 12, 21, 25. Typing 11 lands on the first day not below it, 12.
    // Typing 30 is past every day and lands on the last row.
    const QStringList byDay{"Confraternização Universal", "Dia do Pastor", "Nossa Senhora Aparecida", "Tiradentes",
                            "Natal"};
    const QStringList byMonth{"Confraternização Universal", "Tiradentes", "Dia do Pastor", "Nossa Senhora Aparecida",
                              "Natal"};
    const QStringList byName{"Confraternização Universal", "Dia do Pastor", "Natal", "Nossa Senhora Aparecida",
                             "Tiradentes"};
    const QString dia = QStringLiteral("Consulta por dia ...");
    const QString mes = QStringLiteral("Consulta por mês ...");
    const QString nome = QStringLiteral("Consulta por comemoração ...");
    QTest::newRow("day 2 is before day 10") << "diaConsultaEdit"
                                            << "2"
                                            << "Dia do Pastor" << dia << byDay;
    QTest::newRow("day 11 finds 12") << "diaConsultaEdit"
                                     << "11"
                                     << "Nossa Senhora Aparecida" << dia << byDay;
    QTest::newRow("day past the last") << "diaConsultaEdit"
                                       << "30"
                                       << "Natal" << dia << byDay;
    // Text that is not a number leaves the position unchanged.
    QTest::newRow("day not a number") << "diaConsultaEdit"
                                      << "x'"
                                      << "" << dia << byDay;
    QTest::newRow("month 3 finds April") << "mesConsultaEdit"
                                         << "3"
                                         << "Tiradentes" << mes << byMonth;
    QTest::newRow("month 10, its first day") << "mesConsultaEdit"
                                             << "10"
                                             << "Dia do Pastor" << mes << byMonth;
    QTest::newRow("month typed as text") << "mesConsultaEdit"
                                         << "dez"
                                         << "" << mes << byMonth;
    // Name search ignores case and accents: "n" lands on "Natal", and "Tí" lands on "Tiradentes".
    QTest::newRow("name n, case and order") << "comemoracaoConsultaEdit"
                                            << "n"
                                            << "Natal" << nome << byName;
    QTest::newRow("name between two") << "comemoracaoConsultaEdit"
                                      << "Nossa"
                                      << "Nossa Senhora Aparecida" << nome << byName;
    QTest::newRow("name with accent") << "comemoracaoConsultaEdit"
                                      << "Tí"
                                      << "Tiradentes" << nome << byName;
}

void TestContacts::searchesPositionWithoutHidingRows()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, current);
    QFETCH(QString, caption);
    QFETCH(QStringList, order);
    addDate(25, 12, QStringLiteral("Natal"));
    addDate(2, 10, QStringLiteral("Dia do Pastor"));
    addDate(12, 10, QStringLiteral("Nossa Senhora Aparecida"));
    addDate(21, 4, QStringLiteral("Tiradentes"));
    addDate(1, 1, QStringLiteral("Confraternização Universal"));
    QVERIFY(openDates());
    REQUIRE_CHILD(QTabWidget, m_dates.get(), "paginas")->setCurrentIndex(1);
    // Something typed in another box first: entering this one clears it.
    const QString other = box == QStringLiteral("diaConsultaEdit") ? "mesConsultaEdit" : "diaConsultaEdit";
    auto* otherEdit = REQUIRE_CHILD(QLineEdit, m_dates.get(), other);
    otherEdit->setFocus();
    typeText(otherEdit, QStringLiteral("5"));

    auto* edit = REQUIRE_CHILD(QLineEdit, m_dates.get(), box);
    edit->setFocus();
    QVERIFY(otherEdit->text().isEmpty());
    QCOMPARE(REQUIRE_CHILD(QLabel, m_dates.get(), "consultaLabel")->text(), caption);
    if (current.isEmpty()) {
        // With no expected row given, the test positions on record 2 itself and records its name
        // as the expected position after typing.
        m_dates->query().moveTo(2);
        current = m_dates->query().asString("Comemoracao");
    }
    typeText(edit, typed);
    // Searching moves the position but never filters, so every date is still listed in the box's
    // order.
    QCOMPARE(column(m_dates->query(), "Comemoracao"), order); // every date still listed
    QCOMPARE(m_dates->query().asString("Comemoracao"), current);
}

void TestContacts::newDateIsSavedAndConsultOnlyRefused()
{
    QVERIFY(openDates());
    // In insert mode the day field takes focus and the navigator is disabled.
    REQUIRE_CHILD(QToolButton, m_dates.get(), "adicionarButton")->click();
    QCOMPARE(m_dates->dates().state(), State::Insert);
    auto* dia = REQUIRE_CHILD(QLineEdit, m_dates.get(), "diaEdit");
    QCOMPARE(QApplication::focusWidget(), dia);
    QVERIFY(!REQUIRE_CHILD(ui::DbNavigator, m_dates.get(), "navigator")->isEnabled());
    typeText(dia, QStringLiteral("31"));
    typeText(REQUIRE_CHILD(QLineEdit, m_dates.get(), "mesEdit"), QStringLiteral("10"));
    typeText(REQUIRE_CHILD(QLineEdit, m_dates.get(), "comemoracaoEdit"), QStringLiteral("Dia da Reforma"));
    REQUIRE_CHILD(QToolButton, m_dates.get(), "salvarButton")->click();
    // The new date is found by its day and month, which proves the typed numbers were stored.
    QCOMPARE(m_db->count(QStringLiteral("TbDatCom"), db::Filter::eq("Dia", 31) && db::Filter::eq("Mes", 10)), 1);

    REQUIRE_CHILD(QToolButton, m_dates.get(), "alterarButton")->click();
    typeText(REQUIRE_CHILD(QLineEdit, m_dates.get(), "comemoracaoEdit"), QStringLiteral(" Protestante"));
    // The edit is pending when access is restricted, so the save is refused, the form goes back to
    // Browse and the stored text keeps its earlier value.
    consultOnly();
    REQUIRE_CHILD(QToolButton, m_dates.get(), "salvarButton")->click();
    QCOMPARE(m_dialogs.transcript(),
             QList<Entry>({{QStringLiteral("beep"), {}}, info(QStringLiteral("Procedimento não autorizado!"))}));
    QCOMPARE(m_dates->dates().state(), State::Browse);
    QCOMPARE(m_db->lookup(QStringLiteral("TbDatCom"), "Dia", 31, "Comemoracao").toString(),
             QStringLiteral("Dia da Reforma"));
}

// The test class is declared in this .cpp, so its moc output is included here.
QTEST_MAIN(TestContacts)
#include "tst_contacts.moc"
