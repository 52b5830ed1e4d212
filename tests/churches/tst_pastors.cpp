/*
 * Tests the pastor register form and the pastor printouts. On the form side it covers the Sexo key
 * filter, defaults for a new row, refused saves, the link between typing, editing and the name
 * search, the city and neighbourhood lookups with their F5/F7 keys, and opening through the
 * registry. On the printing side, the two pastor lists and the label sheet are rendered to a
 * report::RenderedDocument and checked by text and by item rectangles in millimetres. Each test
 * starts from a fresh installation with a fixed clock, a church header, and two neighbourhoods and
 * two cities. openForm builds the TDm and the form only after a test has stored its pastors.
 */
#include "FormTesting.h"
#include "ModalWatch.h"
#include "TestInstallation.h"
#include "churches/ChurchForms.h"
#include "churches/PastorLists.h"
#include "churches/TFPastor.h"
#include "churches/TFPrintPastor.h"
#include "forms/FormRegistry.h"
#include "forms/TDm.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/report/LabelLayout.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QToolButton>
#include <QtTest>

#include <memory>

using churches::TFPastor;
using State = db::DataSet::State;
using Nav = ui::DbNavigator::Button;

namespace {

// Every test stores its pastors in this table and reads them back from it.
const QString Pastor = QStringLiteral("TbPastor");
// The fixed print time: the clock returns it, and the lists get it as their print time, so the
// footer text is known in advance.
const QDateTime PrintedAt(QDate(2026, 12, 12), QTime(9, 30, 15));

// The first text item on `page` whose lines read `text`; an empty rectangle when there is none.
QRectF itemRect(const report::RenderedDocument& doc, int page, const QString& text)
{
    // Lines of a wrapped item are joined with single spaces before comparing, so a text split over
    // two lines still matches.
    for (const report::RenderedItem& item : doc.pages.value(page).items)
        if (item.kind == report::RenderedItem::Kind::Text && item.lines.join(u' ') == text)
            return item.rect;
    // A default QRectF is null, which callers test with isNull() to tell "not found" apart from a
    // found item.
    return {};
}

// Where each of `texts` first appears in the page texts of the whole document, in reading order.
QList<int> positionsOf(const report::RenderedDocument& doc, const QStringList& texts)
{
    // Concatenates the texts of every page in page order, so a later page's texts come after all
    // of page 0's.
    QStringList all;
    for (int p = 0; p < doc.pages.size(); ++p)
        all += doc.pageTexts(p);
    QList<int> at;
    // indexOf yields -1 for a text that never appears, so callers reject -1 before checking the
    // order.
    for (const QString& t : texts)
        at << int(all.indexOf(t));
    return at;
}

} // namespace

// Fixture rows come from init; form tests call openForm themselves, while print tests call the
// report functions directly on m_db.
class TestPastors : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void sexoTakesOnlyFOrM_data();
    void sexoTakesOnlyFOrM();
    void newPastorStartsActiveInTheName();
    void pastorWithoutNameIsRefusedAndKept();
    void typingStartsEditingAndLocksTheSearch_data();
    void typingStartsEditingAndLocksTheSearch();
    void searchShowsPicksAndClears();
    void cityChoiceShowsItsState();
    void f5OpensTheCodeFormAndListsNewCodes();
    void registeredFormOpensFromTheRegistry();

    void list1PrintsOneLinePerPastorInNameOrder();
    void list2PrintsNamesNotCodes();
    void listsRunOverSeveralPages_data();
    void listsRunOverSeveralPages();
    void printMenuPreviewsTheList();

    void labelsFillTheSheetAcrossThenDown_data();
    void labelsFillTheSheetAcrossThenDown();
    void labelLinesSitWhereTheSheetWantsThem();
    void labelsFollowTheLabelSettings();

private:
    qint64 addPastor(const QVariantMap& values);
    // showActive's result must be checked, and every caller wraps the call in QVERIFY.
    [[nodiscard]] bool openForm();
    // Finds a child of the open pastor form by object name, so it is valid only after openForm.
    template <typename W> W* child(const char* name) const { return require<W>(m_form.get(), QLatin1String(name)); }
    // Counts every stored pastor, straight from the database.
    qint64 storedCount() const { return m_db->count(Pastor); }

    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<TFPastor> m_form;
    ui::ScriptedDialogs m_dialogs;
    // Handed to the installation, so anything reading the clock during a test sees PrintedAt.
    os::FixedClock m_clock{PrintedAt};
    // Keys returned by insert for the fixture neighbourhoods and cities; tests store them on
    // pastors and compare them with stored CdCidade/CdBairro values.
    qint64 m_centro = 0, m_jardim = 0, m_campinas = 0, m_recife = 0;
};

void TestPastors::init()
{
    // The installation gets both the scripted dialogs and the fixed clock.
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock);
    m_db = &m_installation->db();
    // An empty filter updates every TbIgr row, setting the church name, city and state that the
    // list headers print.
    m_db->update(QStringLiteral("TbIgr"), {},
                 {{QStringLiteral("Igreja"), QStringLiteral("Igreja Evangélica Central")},
                  {QStringLiteral("Cidade"), QStringLiteral("Campinas")},
                  {QStringLiteral("Uf"), QStringLiteral("SP")}});
    // Codes far from the pastors' own, so a printed code cannot pass for something else.
    m_centro = m_db->insert(QStringLiteral("TbBairro"), {{"CodBairr", 837}, {"Bairro", "Centro"}});
    // Like Centro, a code well away from the pastors' own, so the lists can be checked for
    // printing names rather than codes.
    m_jardim = m_db->insert(QStringLiteral("TbBairro"), {{"CodBairr", 838}, {"Bairro", "Jardim Paulista"}});
    // The two cities carry different states, SP and PE, so the UF shown next to a chosen city
    // shows which one was picked.
    m_campinas = m_db->insert(QStringLiteral("TbCidade"), {{"CdCidade", 912}, {"Cidade", "Campinas"}, {"UF", "SP"}});
    m_recife = m_db->insert(QStringLiteral("TbCidade"), {{"CdCidade", 913}, {"Cidade", "Recife"}, {"UF", "PE"}});
}

void TestPastors::cleanup()
{
    // Fails the test if a question was asked that no queued answer covered.
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    m_form.reset();
    m_dm.reset();
    m_db = nullptr;
    m_installation.reset();
}

qint64 TestPastors::addPastor(const QVariantMap& values)
{
    // Inserts directly, so the row exists before any form opens its table.
    return m_db->insert(Pastor, values);
}

bool TestPastors::openForm()
{
    // A new TDm per call opens its tables after the test's rows are stored, so the form shows them
    // without a refresh.
    m_dm = std::make_unique<forms::TDm>(*m_db);
    m_form = std::make_unique<TFPastor>(*m_dm);
    return showActive(*m_form);
}

// Each row gives the stored Sexo, one key with its text, the text the box must then show, and
// whether the key puts the row into Edit.
void TestPastors::sexoTakesOnlyFOrM_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("edits");
    QTest::newRow("m becomes M") << "" << int(Qt::Key_M) << "m"
                                 << "M" << true;
    QTest::newRow("f becomes F") << "" << int(Qt::Key_F) << "f"
                                 << "F" << true;
    // With the cursor after "F", a typed M replaces the one letter instead of adding a second one.
    QTest::newRow("M replaces F") << "F" << int(Qt::Key_M) << "M"
                                  << "M" << true;
    QTest::newRow("x ignored") << "F" << int(Qt::Key_X) << "x"
                               << "F" << false;
    QTest::newRow("digit ignored") << "" << int(Qt::Key_1) << "1"
                                   << "" << false;
    QTest::newRow("space ignored") << "M" << int(Qt::Key_Space) << " "
                                   << "M" << false;
    // Backspace is the only key besides F and M that changes the box, and it leaves it empty.
    QTest::newRow("backspace empties") << "M" << int(Qt::Key_Backspace) << "\b"
                                       << "" << true;
}

void TestPastors::sexoTakesOnlyFOrM()
{
    QFETCH(QString, before);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, after);
    QFETCH(bool, edits);
    // An empty `before` stores Sexo as null instead of an empty string.
    const qint64 code = addPastor({{"Nome", "Abel Souza"}, {"Sexo", before.isEmpty() ? QVariant() : before}});
    QVERIFY(openForm());
    auto* sexo = child<ui::DbEdit>("sexoEdit");
    QVERIFY(sexo);
    QCOMPARE(sexo->text(), before);
    sexo->setFocus();
    // end(false) puts the cursor after any existing letter without selecting it, so a replacement
    // cannot come from a selection.
    sexo->end(false);
    // Press and release are sent separately with explicit text, so the box receives the character
    // exactly as a keyboard would send it.
    QTest::sendKeyEvent(QTest::Press, sexo, Qt::Key(key), text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, sexo, Qt::Key(key), text, Qt::NoModifier);
    QCOMPARE(sexo->text(), after);
    // Ignored keys must not start editing at all; accepted keys do.
    QCOMPARE(m_form->pastors().state(), edits ? State::Edit : State::Browse);

    // Post is pressed in every row. When nothing was edited, the stored value simply stays as it
    // was.
    child<ui::DbNavigator>("navigator")->press(Nav::Post);
    // A null Sexo reads back as an empty string, which matches the empty `after` rows.
    QCOMPARE(m_db->lookup(Pastor, "CodPastor", code, "Sexo").toString(), after);
    QVERIFY(m_dialogs.texts().isEmpty());
}

void TestPastors::newPastorStartsActiveInTheName()
{
    // The existing pastor is inactive, so a checked box after Insert can only come from the
    // new-row default.
    addPastor({{"Nome", "Abel Souza"}, {"Ativo", false}});
    QVERIFY(openForm());
    auto* active = child<ui::DbCheckBox>("ativoCheck");
    QVERIFY(!active->isChecked());
    // Focus is moved away first, so landing in nomeEdit is caused by Insert.
    child<QWidget>("rgEdit")->setFocus();

    child<ui::DbNavigator>("navigator")->press(Nav::Insert);
    QCOMPARE(m_form->pastors().state(), State::Insert);
    QCOMPARE(QApplication::focusWidget(), child<QWidget>("nomeEdit"));
    // A new row starts with Ativo set.
    QVERIFY(active->isChecked());

    typeText(child<QWidget>("nomeEdit"), QStringLiteral("Élcio Araújo"));
    child<ui::DbNavigator>("navigator")->press(Nav::Post);
    QCOMPARE(m_form->pastors().state(), State::Browse);
    db::Table stored(*m_db, Pastor);
    stored.open();
    // Locates the new row by name in a separately opened table, to read what was actually stored.
    QVERIFY(stored.locate(db::Filter::eq("Nome", QStringLiteral("Élcio Araújo"))));
    QCOMPARE(stored.value("Ativo"), QVariant(true));
    QVERIFY(m_dialogs.texts().isEmpty());
}

void TestPastors::pastorWithoutNameIsRefusedAndKept()
{
    addPastor({{"Nome", "Abel Souza"}});
    QVERIFY(openForm());
    auto* nav = child<ui::DbNavigator>("navigator");
    nav->press(Nav::Insert);
    // Only the RG is typed; Nome stays empty.
    QTest::keyClicks(child<QWidget>("rgEdit"), "12.345.678");
    nav->press(Nav::Post);

    // The refused Post shows one error, which names the Nome field.
    QCOMPARE(m_dialogs.transcript().size(), 1);
    QCOMPARE(m_dialogs.transcript().first().kind, QStringLiteral("error"));
    QVERIFY2(m_dialogs.transcript().first().text.contains(QStringLiteral("Nome")),
             qPrintable(m_dialogs.transcript().first().text));
    // The row stays in Insert with its RG, and nothing is stored beyond the first pastor.
    QCOMPARE(m_form->pastors().state(), State::Insert);
    QCOMPARE(child<ui::DbEdit>("rgEdit")->text(), QStringLiteral("12.345.678"));
    QCOMPARE(storedCount(), 1);

    // The kept row needs only its name to be saved.
    typeText(child<QWidget>("nomeEdit"), QStringLiteral("Bruno Lima"));
    // Posting again, now with a name, stores the kept row with the RG typed earlier.
    nav->press(Nav::Post);
    QCOMPARE(storedCount(), 2);
    QCOMPARE(m_form->pastors().asString("RG"), QStringLiteral("12.345.678"));
}

// Each row names a box and the field that box writes, to check that typing in any of them behaves
// the same.
void TestPastors::typingStartsEditingAndLocksTheSearch_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("field");
    QTest::newRow("address") << "enderecoEdit"
                             << "Endereco";
    QTest::newRow("identity") << "rgEdit"
                              << "RG";
    QTest::newRow("spouse") << "conjugeEdit"
                            << "Conjuge";
    QTest::newRow("notes") << "obsMemo"
                           << "Obs";
}

void TestPastors::typingStartsEditingAndLocksTheSearch()
{
    QFETCH(QString, box);
    QFETCH(QString, field);
    // Carlos is stored first, but the form opens on Abel, so the form's rows are ordered by name.
    addPastor({{"Nome", "Carlos Dias"}});
    const qint64 first = addPastor({{"Nome", "Abel Souza"}});
    QVERIFY(openForm());
    QCOMPARE(m_form->pastors().value("CodPastor").toLongLong(), first);
    auto* search = child<QComboBox>("pesquisarCombo");
    // In Browse the search is enabled and Post is disabled.
    QVERIFY(search->isEnabled());
    QVERIFY(!child<ui::DbNavigator>("navigator")->button(Nav::Post)->isEnabled());

    QWidget* w = m_form->findChild<QWidget*>(box);
    QVERIFY(w);
    w->setFocus();
    // Typing alone starts Edit; no Edit button is pressed.
    typeText(w, QStringLiteral("Rua São José"));
    QCOMPARE(m_form->pastors().state(), State::Edit);
    // The search is locked while a row is being edited, so it cannot move away from unsaved
    // changes.
    QVERIFY(!search->isEnabled());
    QVERIFY(child<ui::DbNavigator>("navigator")->button(Nav::Post)->isEnabled());

    // Post saves the row and unlocks the search; the text lands in the field belonging to the box.
    child<ui::DbNavigator>("navigator")->press(Nav::Post);
    QVERIFY(search->isEnabled());
    QCOMPARE(m_db->lookup(Pastor, "CodPastor", first, field).toString(), QStringLiteral("Rua São José"));
}

void TestPastors::searchShowsPicksAndClears()
{
    addPastor({{"Nome", "Zacarias Melo"}});
    addPastor({{"Nome", "Álvaro Reis"}});
    // Stored in lower case on purpose, to check that the listing does not sort by plain code
    // point.
    const qint64 amanda = addPastor({{"Nome", "amanda Costa"}});
    addPastor({{"Nome", "Bruno Lima"}});
    QVERIFY(openForm());
    auto* search = child<QComboBox>("pesquisarCombo");
    QStringList listed;
    for (int i = 0; i < search->count(); ++i)
        listed << search->itemText(i);
    // In code point order, "amanda" and "Álvaro" would follow "Zacarias"; here accents and case
    // are ignored, giving Álvaro, amanda, Bruno, Zacarias.
    QCOMPARE(listed, QStringList({"Álvaro Reis", "amanda Costa", "Bruno Lima", "Zacarias Melo"}));
    // No item is selected until the search gets focus.
    QCOMPARE(search->currentIndex(), -1);

    // Moves the form's row to the last pastor before the search is focused.
    m_form->pastors().last();
    search->setFocus();
    // On focus, the search shows the form's current row.
    QCOMPARE(search->currentText(), QStringLiteral("Zacarias Melo"));

    // Picking with the keyboard: two up from the last is amanda.
    QTest::keyClick(search, Qt::Key_Up);
    // Up twice from Zacarias passes Bruno and reaches amanda, and the form moves to her row
    // without editing it.
    QTest::keyClick(search, Qt::Key_Up);
    QCOMPARE(m_form->pastors().value("CodPastor").toLongLong(), amanda);
    QCOMPARE(child<ui::DbEdit>("nomeEdit")->text(), QStringLiteral("amanda Costa"));
    QCOMPARE(m_form->pastors().state(), State::Browse);

    // Leaving the search clears its selection but keeps the form on amanda's row.
    child<QWidget>("rgEdit")->setFocus();
    QCOMPARE(search->currentIndex(), -1);
    QCOMPARE(m_form->pastors().value("CodPastor").toLongLong(), amanda);
}

void TestPastors::cityChoiceShowsItsState()
{
    // The pastor starts in Campinas, Centro, so every box has a value to show.
    addPastor({{"Nome", "Abel Souza"}, {"CdCidade", m_campinas}, {"CdBairro", m_centro}});
    QVERIFY(openForm());
    auto* city = child<ui::DbLookupCombo>("cdCidadeCombo");
    auto* uf = child<ui::DbEdit>("ufEdit");
    QCOMPARE(city->currentText(), QStringLiteral("Campinas"));
    QCOMPARE(child<ui::DbLookupCombo>("cdBairroCombo")->currentText(), QStringLiteral("Centro"));
    QCOMPARE(uf->text(), QStringLiteral("SP"));

    const int recife = city->findText(QStringLiteral("Recife"));
    QVERIFY(recife >= 0);
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so the
    // signal is emitted by hand to act as a user's pick.
    city->setCurrentIndex(recife);
    Q_EMIT city->activated(recife);
    QCOMPARE(m_form->pastors().state(), State::Edit);
    // Picking Recife puts the row into Edit, and the UF box follows the city to PE.
    QCOMPARE(uf->text(), QStringLiteral("PE"));

    // F7 empties the neighbourhood.
    auto* bairro = child<ui::DbLookupCombo>("cdBairroCombo");
    bairro->setFocus();
    // F7 on the neighbourhood combo clears its value.
    QTest::keyClick(bairro, Qt::Key_F7);
    child<ui::DbNavigator>("navigator")->press(Nav::Post);
    db::Table stored(*m_db, Pastor);
    // The only pastor is the first row of the freshly opened table.
    stored.open();
    QCOMPARE(stored.value("CdCidade").toLongLong(), m_recife);
    // The cleared neighbourhood is stored as null.
    QVERIFY(stored.isNull("CdBairro"));
}

void TestPastors::f5OpensTheCodeFormAndListsNewCodes()
{
    addPastor({{"Nome", "Abel Souza"}});
    QVERIFY(openForm());
    QStringList opened;
    // Stands in for the neighbourhood form in the registry: it records that it was opened and adds
    // a neighbourhood through the request's TDm database.
    forms::FormRegistry::add(QStringLiteral("TFCadBairro"), [&](const forms::FormRequest& r) {
        opened << QStringLiteral("TFCadBairro");
        r.dm.database().insert(QStringLiteral("TbBairro"), {{"Bairro", "Vila Nova"}});
    });
    // A record-only entry for the cities form, to check that F5 on the city combo opens it by that
    // name.
    forms::FormRegistry::add(QStringLiteral("TFCidades"),
                             [&](const forms::FormRequest&) { opened << QStringLiteral("TFCidades"); });
    auto* bairro = child<ui::DbLookupCombo>("cdBairroCombo");
    bairro->setFocus();
    // F5 on each combo opens its code form by registered name, neighbourhood first and then city.
    QTest::keyClick(bairro, Qt::Key_F5);
    auto* city = child<ui::DbLookupCombo>("cdCidadeCombo");
    city->setFocus();
    QTest::keyClick(city, Qt::Key_F5);
    // The entries are removed before the checks, so a failing check cannot leave them registered
    // for later tests.
    forms::FormRegistry::remove(QStringLiteral("TFCadBairro"));
    forms::FormRegistry::remove(QStringLiteral("TFCidades"));

    QCOMPARE(opened, QStringList({"TFCadBairro", "TFCidades"}));
    // After its form returns, the combo relists its table, so the neighbourhood added inside the
    // form is offered.
    QVERIFY(bairro->findText(QStringLiteral("Vila Nova")) >= 0);
}

void TestPastors::registeredFormOpensFromTheRegistry()
{
    addPastor({{"Nome", "Abel Souza"}});
    m_dm = std::make_unique<forms::TDm>(*m_db);
    // With the name removed, open returns false for an unregistered form.
    forms::FormRegistry::remove(QStringLiteral("TFPastor"));
    QVERIFY(!forms::FormRegistry::open(QStringLiteral("TFPastor"), forms::FormRequest{*m_dm, nullptr, {}}));
    // Registers the pastor form under TFPastor.
    churches::registerPastorForms();
    QString caption, name;
    // The lambda runs while the registered form is open modally; it records the caption and the
    // first pastor's name, then closes the form.
    const auto form = onModal<TFPastor>([&](TFPastor& modal) {
        caption = modal.windowTitle();
        name = REQUIRE_CHILD(ui::DbEdit, &modal, "nomeEdit")->text();
        modal.close();
    });
    QVERIFY(forms::FormRegistry::open(QStringLiteral("TFPastor"), forms::FormRequest{*m_dm, nullptr, {}}));
    forms::FormRegistry::remove(QStringLiteral("TFPastor"));
    QCOMPARE(caption, QStringLiteral("Cadastro de Pastores"));
    QCOMPARE(name, QStringLiteral("Abel Souza"));
}

void TestPastors::list1PrintsOneLinePerPastorInNameOrder()
{
    // Each pastor has a different mix of e-mail, phone and mobile, so every column gets checked
    // with a value.
    addPastor({{"Nome", "Zacarias Melo"}, {"Mail", "zm@igreja.org"}, {"Fone", "1932221111"}});
    addPastor({{"Nome", "Álvaro Reis"}, {"Mail", "ar@igreja.org"}, {"Celular", "19988887777"}});
    addPastor({{"Nome", "amanda Costa"}, {"Fone", "1932223333"}});
    // The list is built straight from the database, with PrintedAt as its timestamp.
    const report::RenderedDocument doc = churches::PastorLists::list1(*m_db, PrintedAt);
    QCOMPARE(doc.pages.size(), 1);
    QCOMPARE(doc.pageSize.id(), QPageSize::Letter);
    const QStringList texts = doc.pageTexts(0);
    // The page must carry the church header, the title, the column heads, the record total, the
    // print time and the page number.
    for (const QString t : {"Igreja Evangélica Central", "Lista - Pastores", "Registro", "Nome", "E-mail", "Telefone",
                            "Celular", "Registros: 3", "12/12/2026 09:30:15", "Página: 1"})
        QVERIFY2(texts.contains(t), qPrintable(t + u'\n' + texts.join(u'\n')));

    // Header, title, column heads and then names in name order must appear in this reading order.
    const QList<int> at = positionsOf(doc, {"Igreja Evangélica Central", "Lista - Pastores", "Registro", "Álvaro Reis",
                                            "amanda Costa", "Zacarias Melo"});
    QVERIFY(!at.contains(-1));
    QVERIFY(std::is_sorted(at.begin(), at.end()));

    // Each pastor's values share his line, left to right in the columns' order.
    const QRectF name = itemRect(doc, 0, "Zacarias Melo");
    // Zacarias's e-mail and phone share his line, left to right in column order.
    const QRectF mail = itemRect(doc, 0, "zm@igreja.org");
    const QRectF phone = itemRect(doc, 0, "1932221111");
    QVERIFY(!name.isNull() && !mail.isNull() && !phone.isNull());
    QCOMPARE(mail.top(), name.top());
    QCOMPARE(phone.top(), name.top());
    QVERIFY(name.left() < mail.left() && mail.left() < phone.left());
    // Álvaro's mobile sits on his own line, in the rightmost column after the phone.
    const QRectF mobile = itemRect(doc, 0, "19988887777");
    QCOMPARE(mobile.top(), itemRect(doc, 0, "Álvaro Reis").top());
    QVERIFY(mobile.left() > phone.left());
    // Margins: 10 mm at the left and the top.
    QVERIFY(qAbs(itemRect(doc, 0, "Registro").left() - 10.0) < 0.1);
}

void TestPastors::list2PrintsNamesNotCodes()
{
    // Every field printed by list 2 is filled, and the neighbourhood and city are stored as codes.
    addPastor({{"Nome", "Abel Souza"},
               {"Endereco", "Rua das Flores, 10"},
               {"CdBairro", m_jardim},
               {"CdCidade", m_recife},
               {"Cep", "50010-000"},
               {"Cpf", "123.456.789-09"},
               {"RG", "MG-12.345"},
               {"DataNasc", QDate(1970, 5, 4)},
               {"DataOrdenacao", QDate(1998, 11, 20)}});
    // List 2 prints one block per pastor, with captions ending in colons.
    const report::RenderedDocument doc = churches::PastorLists::list2(*m_db, PrintedAt);
    const QStringList texts = doc.pageTexts(0);
    for (const QString t : {"Igreja Evangélica Central",
                            "Lista - Pastores",
                            "Registro:",
                            "Nome:",
                            "Telefone:",
                            "Celular:",
                            "E-mail:",
                            "Endereço:",
                            "Bairro:",
                            "Cidade:",
                            "CEP:",
                            "UF:",
                            "Data Ordenação:",
                            "CPF:",
                            "Identidade:",
                            "Data Nasc.:",
                            "Abel Souza",
                            "Rua das Flores, 10",
                            "Jardim Paulista",
                            "Recife",
                            "PE",
                            "50010-000",
                            "123.456.789-09",
                            "MG-12.345",
                            "04/05/1970",
                            "20/11/1998",
                            "Registros: 1",
                            "Página: 1"})
        QVERIFY2(texts.contains(t), qPrintable(t + u'\n' + texts.join(u'\n')));
    // The codes themselves never appear, so list 2 looks the names up.
    QVERIFY(!texts.contains(QString::number(m_jardim)));
    QVERIFY(!texts.contains(QString::number(m_recife)));
    // The neighbourhood's name sits beside its caption.
    const QRectF caption = itemRect(doc, 0, "Bairro:");
    // The value sits on the same top line as its caption, to the caption's right.
    const QRectF value = itemRect(doc, 0, "Jardim Paulista");
    QCOMPARE(value.top(), caption.top());
    QVERIFY(value.left() > caption.left());
}

void TestPastors::listsRunOverSeveralPages_data()
{
    QTest::addColumn<bool>("blocks");
    QTest::newRow("Lista 1") << false;
    QTest::newRow("Lista 2") << true;
}

void TestPastors::listsRunOverSeveralPages()
{
    QFETCH(bool, blocks);
    // Blocks take more room than lines, so 20 blocks or 70 lines are enough to need at least two
    // pages.
    const int count = blocks ? 20 : 70;
    // Names are inserted in reverse, from "Pastor 70" down, and padded to two digits, so text
    // order equals number order and only sorting by name puts 01 first.
    for (int i = 0; i < count; ++i)
        addPastor({{"Nome", QStringLiteral("Pastor %1").arg(count - i, 2, 10, QChar(u'0'))}});
    // Picks list 2 for block rows and list 1 otherwise.
    const report::RenderedDocument doc =
        blocks ? churches::PastorLists::list2(*m_db, PrintedAt) : churches::PastorLists::list1(*m_db, PrintedAt);
    QVERIFY(doc.pages.size() >= 2);
    QStringList names;
    for (int p = 0; p < doc.pages.size(); ++p) {
        const QStringList texts = doc.pageTexts(p);
        QVERIFY(texts.contains("Igreja Evangélica Central"));
        QVERIFY(texts.contains("Lista - Pastores"));
        // Every page repeats the header, the title and the grand total, and numbers itself from 1.
        QVERIFY(texts.contains(QStringLiteral("Registros: %1").arg(count)));
        QVERIFY(texts.contains(QStringLiteral("Página: %1").arg(p + 1)));
        // Collects the names page by page, in reading order.
        for (const QString& t : texts)
            if (t.startsWith(QStringLiteral("Pastor ")))
                names << t;
        // Nothing prints into the bottom margin of 15 mm.
        for (const report::RenderedItem& item : doc.pages[p].items)
            QVERIFY2(item.rect.bottom() <= doc.pageSizeMm().height() - 15 + 0.1, qPrintable(item.lines.join(u' ')));
    }
    // Every pastor is printed exactly once, across all pages, from 01 up to the count.
    QCOMPARE(names.size(), count);
    QCOMPARE(names.first(), QStringLiteral("Pastor 01"));
    QCOMPARE(names.last(), QStringLiteral("Pastor %1").arg(count));
    QVERIFY(std::is_sorted(names.begin(), names.end()));
}

void TestPastors::printMenuPreviewsTheList()
{
    addPastor({{"Nome", "Abel Souza"}, {"CdBairro", m_centro}});
    QVERIFY(openForm());
    // The form's print menu offers both lists as actions named lista1Action and lista2Action.
    QAction* list2 = m_form->findChild<QAction*>("lista2Action");
    QVERIFY(list2);
    QCOMPARE(list2->text(), QStringLiteral("Lista 2"));
    QVERIFY(m_form->findChild<QAction*>("lista1Action"));
    QString seen;
    int pages = 0;
    // The lambda runs while the preview is open modally, recording its title and page count before
    // closing it.
    const auto preview = onModal<report::ReportPreview>([&](report::ReportPreview& modal) {
        seen = modal.windowTitle();
        pages = modal.pageCount();
        modal.close();
    });
    // Triggering Lista 2 renders the list and opens it in the preview.
    list2->trigger();
    QVERIFY2(seen.contains(QStringLiteral("Lista - Pastores")), qPrintable(seen));
    QCOMPARE(pages, 1);
}

void TestPastors::labelsFillTheSheetAcrossThenDown_data()
{
    QTest::addColumn<int>("label"); // 1-based
    QTest::addColumn<int>("page");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    // Columns are 109.9 mm apart, starting at 4.0, and rows are 25.4 mm apart, starting at 12.5.
    // Two across and ten down give 20 labels a sheet.
    QTest::newRow("first") << 1 << 0 << 4.0 << 12.5;
    QTest::newRow("second beside it") << 2 << 0 << 113.9 << 12.5;
    QTest::newRow("third on the next row") << 3 << 0 << 4.0 << 37.9;
    // Label 11 is index 10, so column 0 and row 5, with top 12.5 + 5 × 25.4 = 139.5.
    QTest::newRow("eleventh, sixth row") << 11 << 0 << 4.0 << 139.5;
    // Label 20 is index 19, so column 1 and row 9: left 4.0 + 109.9 = 113.9, top 12.5 + 9 × 25.4 =
    // 241.1.
    QTest::newRow("twentieth, last of the sheet") << 20 << 0 << 113.9 << 241.1;
    // Label 21 starts the second sheet at the first position.
    QTest::newRow("twenty-first, next sheet") << 21 << 1 << 4.0 << 12.5;
}

void TestPastors::labelsFillTheSheetAcrossThenDown()
{
    QFETCH(int, label);
    QFETCH(int, page);
    QFETCH(double, left);
    QFETCH(double, top);
    QList<int> codes;
    // Twenty-one pastors fill one sheet and put one label on a second.
    for (int i = 1; i <= 21; ++i)
        codes << int(addPastor({{"Nome", QStringLiteral("Pastor %1").arg(i, 2, 10, QChar(u'0'))}}));
    // The label document prints the given codes at the fixed print time.
    const report::RenderedDocument doc = churches::TFPrintPastor::document(*m_db, codes, PrintedAt);
    QCOMPARE(doc.pages.size(), 2);
    QCOMPARE(doc.pageSize.id(), QPageSize::Letter);
    const QRectF name = itemRect(doc, page, QStringLiteral("Pastor %1").arg(label, 2, 10, QChar(u'0')));
    QVERIFY(!name.isNull());
    QVERIFY2(qAbs(name.left() - left) < 0.1, qPrintable(QString::number(name.left())));
    // The name line sits 3.2 mm below its label's top.
    QVERIFY2(qAbs(name.top() - (top + 3.2)) < 0.1, qPrintable(QString::number(name.top())));
}

void TestPastors::labelLinesSitWhereTheSheetWantsThem()
{
    const qint64 abel = addPastor({{"Nome", "Abel Souza"},
                                   {"Endereco", "Rua das Flores, 10"},
                                   {"CdBairro", m_jardim},
                                   {"CdCidade", m_recife},
                                   {"Cep", "50010-000"}});
    // Bruno has a city but no address, neighbourhood or postcode.
    const qint64 bruno = addPastor({{"Nome", "Bruno Lima"}, {"CdCidade", m_campinas}});
    // In the order handed over, not in name order; an unknown code prints nothing.
    const report::RenderedDocument doc =
        churches::TFPrintPastor::document(*m_db, {int(bruno), 9999, int(abel)}, PrintedAt);
    // The unknown code 9999 takes no label position, so the two real labels fit on one page and
    // recordCount counts only them.
    QCOMPARE(doc.pages.size(), 1);
    QCOMPARE(doc.recordCount, 2);
    const double x = 4.0 + 109.9; // Abel's label is the second, on the right
    const double y = 12.5;
    struct Line {
        QString text;
        double dx, dy;
    };
    const QList<Line> lines{{"Abel Souza", 0, 3.2},      {"Rua das Flores, 10", 0, 7.9},   {"Jardim Paulista", 0, 12.7},
                            {"50010-000", 0, 17.5},      {"Recife", 21.2, 17.5},           {"PE", 84.7, 17.5},
                            {"Bruno Lima", -109.9, 3.2}, {"Campinas", 21.2 - 109.9, 17.5}, {"SP", 84.7 - 109.9, 17.5}};
    for (const Line& l : lines) {
        const QRectF r = itemRect(doc, 0, l.text);
        QVERIFY2(!r.isNull(), qPrintable(l.text));
        // Both coordinates must land within 0.1 mm of the expected position.
        QVERIFY2(qAbs(r.left() - (x + l.dx)) < 0.1 && qAbs(r.top() - (y + l.dy)) < 0.1,
                 qPrintable(QStringLiteral("%1 at %2,%3").arg(l.text).arg(r.left()).arg(r.top())));
    }
    // The neighbourhood is printed by name, never by its code.
    QVERIFY(!doc.pageTexts(0).contains(QString::number(m_jardim)));
}

// The label settings align this printer: every line of every label moves by them.
void TestPastors::labelsFollowTheLabelSettings()
{
    // Three labels cover the two columns and the start of the second row.
    QList<int> codes;
    for (int i = 1; i <= 3; ++i)
        codes << int(addPastor({{"Nome", QStringLiteral("Pastor %1").arg(i)}}));
    // An empty filter updates the settings row, and the check that exactly one row changed
    // confirms the settings exist.
    QCOMPARE(m_db->update(QStringLiteral("TbConFig"), {},
                          {{"EtiqLeft", 1.5}, {"EtiqTop", 2.0}, {"EtiqEpaco", 0.75}, {"EtiqAltura", 90.0}}),
             1);
    // The labels are rendered again after the settings change.
    const report::RenderedDocument doc = churches::TFPrintPastor::document(*m_db, codes, PrintedAt);
    // EtiqLeft and EtiqTop shift every label, and EtiqEpaco widens the column pitch to 109.9 +
    // 0.75. EtiqAltura 90 turns the row pitch into 25.4 × 0.9 = 22.86 mm, so the third name's top
    // is 12.5 + 2.0 + 22.86 + 3.2 = 40.56.
    const QList<QPointF> expected{{4.0 + 1.5, 12.5 + 2.0 + 3.2},
                                  {4.0 + 1.5 + 109.9 + 0.75, 12.5 + 2.0 + 3.2},
                                  {4.0 + 1.5, 12.5 + 2.0 + 25.4 * 0.9 + 3.2}};
    for (int i = 0; i < 3; ++i) {
        const QRectF name = itemRect(doc, 0, QStringLiteral("Pastor %1").arg(i + 1));
        // Each name must land within 0.1 mm of its expected point, and a failure reports where it
        // landed.
        QVERIFY2(qAbs(name.left() - expected[i].x()) < 0.1 && qAbs(name.top() - expected[i].y()) < 0.1,
                 qPrintable(QStringLiteral("label %1 at %2,%3").arg(i + 1).arg(name.left()).arg(name.top())));
    }
}

QTEST_MAIN(TestPastors)
#include "tst_pastors.moc"
