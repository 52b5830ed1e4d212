/*
 * Drives the member-card window through its widgets, which are found by object name, against a
 * fresh database for each test. init seeds two congregations and twelve members with chosen edge
 * cases. Each test opens the window, clicks and types, then compares the listed names, the labels
 * and the transcript of scripted dialogs. Answers, file names and colors are queued on the
 * scripted dialogs before the action that asks for them. Other tests cover the launch token check,
 * the list parser, the validity date, saving the card position and the INI keys shared with other
 * programs.
 */
#include "CredenFixture.h"
#include "FormTesting.h"
#include "TempHome.h"
#include "TestInstallation.h"
#include "creden/CredenProgram.h"
#include "creden/MemberSelection.h"
#include "creden/TFCartMem.h"
#include "forms/TDm.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/IniFile.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/MaskLineEdit.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

using creden::MemberSelection;
using creden::TFCartMem;
using credentest::Member;
using Entry = ui::ScriptedDialogs::Entry;

namespace {

// Validity dates are measured from this fixed now; for example, 10/06/2025 plus 180 days is
// 07/12/2025.
const QDateTime Now(QDate(2025, 6, 10), QTime(9, 30));

} // namespace

class TestCartMem : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void withoutTheTokenNothingIsOpened_data();
    void withoutTheTokenNothingIsOpened();
    void searchesSelectAndDescribe_data();
    void searchesSelectAndDescribe();
    void refusedSearchesKeepTheList_data();
    void refusedSearchesKeepTheList();
    void listParsingSkipsWhatIsNoNumber_data();
    void listParsingSkipsWhatIsNoNumber();
    void typeSelectsTheMarkedMembers();
    void filtersReplaceEachOtherAndTheCountFollows();
    void congregationIsProposedByItsCodeWithoutFiltering();
    void validityRefusesYesterdayAndTakesToday();
    void positionIsSavedOnClosingWhenAsked();
    void iniValuesAreSharedWithTheOtherPrograms();

private:
    // Each call builds a new window, replacing any earlier one, and returns showActive's result.
    [[nodiscard]] bool openWindow();
    // Reads Nome from each row of the window's selection query, in the query's current order.
    QStringList names() const;

    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<TFCartMem> m_form;
    ui::ScriptedDialogs m_dialogs;
    os::FixedClock m_clock{Now};
    int m_sede = 0, m_norte = 0;
};

void TestCartMem::init()
{
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock);
    m_db = &m_installation->db();
    credentest::addBasics(*m_db, &m_sede, &m_norte);
    // Registros 1 to 3, 5 to 10, 25 and 26 are active and make up the 11 rows a cleared list
    // shows. Registro 4 is removed (kind 2) and must drop out of every search. Only 2 and 3 have
    // credential 1 with the print mark; 26 has the credential without the mark, and 10 has office
    // 1 but no ministry.
    const QList<Member> members{
        {1, "Ana", m_sede},
        {2, "Bruno", m_sede, 1, 1, 1, 1, true},
        {3, "Carla", m_norte, 1, 1, 0, 1, true},
        {4, "Bia Removida", m_sede, 2, 0, 0, 1, true},
        {5, "B", m_sede},
        {6, "Czar", m_norte},
        {7, "Davi", m_sede},
        {8, "D'Ávila Souza", m_norte},
        {9, "alberto", m_sede},
        {10, "Caio", m_sede, 1, 0, 1},
        {25, "Elias", m_norte},
        {26, "Célio", m_sede, 1, 0, 0, 1, false},
    };
    for (const Member& m : members)
        credentest::addMember(*m_db, m);
    // The data module is built only after every member row exists.
    m_dm = std::make_unique<forms::TDm>(*m_db);
}

void TestCartMem::cleanup()
{
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    m_form.reset();
    m_dm.reset();
    m_db = nullptr;
    m_installation.reset();
    m_dialogs.clear();
}

bool TestCartMem::openWindow()
{
    m_form = std::make_unique<TFCartMem>(*m_dm);
    return showActive(*m_form);
}

QStringList TestCartMem::names() const
{
    QStringList out;
    const db::Query& q = m_form->selection().query();
    // An inactive query yields an empty list; this is how "nothing before the first choice" is
    // recognised.
    for (int r = 0; q.isActive() && r < q.recordCount(); ++r)
        out << q.valueAt(r, QStringLiteral("Nome")).toString();
    return out;
}

// Each row starts the program without the exact token: no argument at all, the token in a
// different case, or the token with extra characters.
void TestCartMem::withoutTheTokenNothingIsOpened_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no argument") << QStringList{"SacriumCreden"};
    QTest::newRow("token in other case") << QStringList{"SacriumCreden", "livrochave"};
    QTest::newRow("token with more") << QStringList{"SacriumCreden", "LivroChave2"};
}

void TestCartMem::withoutTheTokenNothingIsOpened()
{
    QFETCH(QStringList, arguments);
    TempHome home; // an installation of its own, where no database exists yet
    // The program still returns 0 and shows nothing but the information message.
    QCOMPARE(creden::runCredenProgram(*qApp, arguments), 0);
    QCOMPARE(m_dialogs.transcript(),
             (QList<Entry>{{"information", "Execute este programa através do : Sacrium Secretaria de Igreja"}}));
    // The Dados folder stays empty and no database file appears, so the refusal comes before any
    // setup.
    QVERIFY(QDir(home.file(QStringLiteral("Dados"))).isEmpty());
    QVERIFY(!QFileInfo::exists(home.file(QStringLiteral("Dados/Kel280.sqlite"))));
}

void TestCartMem::searchesSelectAndDescribe_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("description");

    // "B " to "Cz": B followed by anything after a space, C followed by lower case; not "B" alone, "Czar", "alberto".
    QTest::newRow("names B to C, plain character order")
        << "nomeRadio"
        << "B"
        << "C" << QStringList{"Bruno", "Caio", "Carla"} << "Pesquisa de Membros de B à C";
    // Accented letters come after every unaccented one in plain order, so the range must reach "Á" itself.
    QTest::newRow("a name with an apostrophe")
        << "nomeRadio"
        << "D'"
        << "D'Á" << QStringList{"D'Ávila Souza"} << "Pesquisa de Membros de D' à D'Á";
    QTest::newRow("lower case sorts after Z") << "nomeRadio"
                                              << "a"
                                              << "a" << QStringList{"alberto"} << "Pesquisa de Membros de a à a";
    // Registro 4 lies inside 3 to 7 but is removed, so only four names come back, sorted by name
    // rather than by number.
    QTest::newRow("numbers 3 to 7, active only") << "numeroRadio"
                                                 << "3"
                                                 << "7" << QStringList{"B", "Carla", "Czar", "Davi"}
                                                 << "Pesquisa de Membros do registro nº 3 até o registro nº 7";
    // The names come back in name order, not in the order the numbers were typed.
    QTest::newRow("list 3,10,25") << "listaRadio"
                                  << "3,10,25"
                                  << "" << QStringList{"Caio", "Carla", "Elias"} << "Pesquisa dos Registros: 3,10,25";
    // The empty items are skipped for the search, but the description repeats the text exactly as
    // typed.
    QTest::newRow("list with empty items") << "listaRadio"
                                           << "3,,10,"
                                           << "" << QStringList{"Caio", "Carla"} << "Pesquisa dos Registros: 3,,10,";
}

void TestCartMem::searchesSelectAndDescribe()
{
    QFETCH(QString, radio);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, names);
    QFETCH(QString, description);
    QVERIFY(openWindow());
    REQUIRE_CHILD(QRadioButton, m_form.get(), radio)->click();
    // Only the list search uses keystrokes after focusing its box; the range searches set their
    // two edits directly.
    if (radio == QStringLiteral("listaRadio")) {
        auto* lista = REQUIRE_CHILD(QLineEdit, m_form.get(), "listaEdit");
        lista->setFocus();
        QCOMPARE(lista->text(), QString()); // "1,2,3" goes when the box is entered
        typeText(lista, from);
    } else {
        // The range edits are named by prefix: nomeDeEdit and nomeAteEdit, or numeroDeEdit and
        // numeroAteEdit.
        const QString prefix = radio == QStringLiteral("nomeRadio") ? QStringLiteral("nome") : QStringLiteral("numero");
        REQUIRE_CHILD(QLineEdit, m_form.get(), prefix + "DeEdit")->setText(from);
        REQUIRE_CHILD(QLineEdit, m_form.get(), prefix + "AteEdit")->setText(to);
    }
    REQUIRE_CHILD(QPushButton, m_form.get(), "pesquisarButton")->click();
    // A valid search shows no dialog at all.
    QCOMPARE(m_dialogs.transcript(), QList<Entry>());
    QCOMPARE(this->names(), names);
    QCOMPARE(REQUIRE_CHILD(QLabel, m_form.get(), "pesquisaLabel")->text(), description);
    // The count label always follows the number of listed rows; for example, three names give "3
    // Registros".
    QCOMPARE(REQUIRE_CHILD(QLabel, m_form.get(), "registrosLabel")->text(),
             QStringLiteral("%1 Registros").arg(names.size()));
}

void TestCartMem::refusedSearchesKeepTheList_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    QTest::newRow("names reversed") << "nomeRadio"
                                    << "C"
                                    << "B"
                                    << "Pesquisa inválida, Texto inicial maior que o final!";
    QTest::newRow("numbers reversed") << "numeroRadio"
                                      << "9"
                                      << "3"
                                      << "Pesquisa inválida, número inicial maior que final!";
    QTest::newRow("empty list") << "listaRadio"
                                << ""
                                << ""
                                << "Quais os registros???";
    // A list of only commas parses to no numbers, just like an empty list, so both get the same
    // warning.
    QTest::newRow("only commas") << "listaRadio"
                                 << ",,,"
                                 << ""
                                 << "Quais os registros???";
}

void TestCartMem::refusedSearchesKeepTheList()
{
    QFETCH(QString, radio);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QVERIFY(openWindow());
    // Clearing first gives the 11-row list of active members that a refused search must leave
    // unchanged.
    REQUIRE_CHILD(QPushButton, m_form.get(), "limparButton")->click();
    const QStringList before = names();
    QCOMPARE(before.size(), 11);
    REQUIRE_CHILD(QRadioButton, m_form.get(), radio)->click();
    if (radio == QStringLiteral("listaRadio")) {
        REQUIRE_CHILD(QLineEdit, m_form.get(), "listaEdit")->setText(from);
    } else {
        const QString prefix = radio == QStringLiteral("nomeRadio") ? QStringLiteral("nome") : QStringLiteral("numero");
        REQUIRE_CHILD(QLineEdit, m_form.get(), prefix + "DeEdit")->setText(from);
        REQUIRE_CHILD(QLineEdit, m_form.get(), prefix + "AteEdit")->setText(to);
    }
    REQUIRE_CHILD(QPushButton, m_form.get(), "pesquisarButton")->click();
    QCOMPARE(m_dialogs.transcript(), (QList<Entry>{{"warning", message}}));
    QCOMPARE(names(), before);
    // The description also stays at the cleared list's text, so a refused search changes nothing
    // visible but the warning.
    QCOMPARE(REQUIRE_CHILD(QLabel, m_form.get(), "pesquisaLabel")->text(),
             QStringLiteral("Pesquisa de Membros todos membros ativos"));
}

void TestCartMem::listParsingSkipsWhatIsNoNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("numbers");
    QTest::newRow("three numbers") << "3,10,25" << QList<int>{3, 10, 25};
    QTest::newRow("empty items") << "3,,10," << QList<int>{3, 10};
    // "1x" is not a whole number, so that item is dropped instead of being read as 1.
    QTest::newRow("a pasted letter") << "3,1x,10" << QList<int>{3, 10};
    // Duplicates collapse, so "4,4" yields a single 4.
    QTest::newRow("repeated") << "4,4" << QList<int>{4};
    QTest::newRow("nothing") << "" << QList<int>{};
    // With no comma the whole text is one item, and it is not a number, so the result is empty.
    QTest::newRow("quote and words") << "1' or '1'='1" << QList<int>{};
}

void TestCartMem::listParsingSkipsWhatIsNoNumber()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, numbers);
    // parseList is called statically, with no window open.
    QCOMPARE(MemberSelection::parseList(text), numbers);
}

void TestCartMem::typeSelectsTheMarkedMembers()
{
    QVERIFY(openWindow());
    QCOMPARE(names(), QStringList()); // nothing before the first choice
    QCOMPARE(REQUIRE_CHILD(QLabel, m_form.get(), "registrosLabel")->text(), QStringLiteral("0 Registros"));
    // Choosing the type fills the list with active members who hold that credential and are marked
    // for printing.
    chooseText(REQUIRE_CHILD(QComboBox, m_form.get(), "credencialCombo"), QStringLiteral("CREDENCIAL DE MEMBRO"));
    // Not the removed member, nor Célio, who is not marked for printing.
    QCOMPARE(names(), (QStringList{"Bruno", "Carla"}));
    QCOMPARE(REQUIRE_CHILD(QLabel, m_form.get(), "registrosLabel")->text(), QStringLiteral("2 Registros"));
}

void TestCartMem::filtersReplaceEachOtherAndTheCountFollows()
{
    QVERIFY(openWindow());
    REQUIRE_CHILD(QPushButton, m_form.get(), "limparButton")->click();
    auto* count = REQUIRE_CHILD(QLabel, m_form.get(), "registrosLabel");
    // The congregation filter lists the active members 3, 6, 8 and 25, and it also becomes the
    // data module's current congregation.
    chooseText(REQUIRE_CHILD(QComboBox, m_form.get(), "igrejaCombo"), QStringLiteral("Congregação Norte"));
    QCOMPARE(names(), (QStringList{"Carla", "Czar", "D'Ávila Souza", "Elias"}));
    QCOMPARE(count->text(), QStringLiteral("4 Registros"));
    QCOMPARE(m_dm->currentCongregation(), m_norte);

    // "Obreiro": members with a ministry, of every congregation.
    auto* ministerio = REQUIRE_CHILD(QComboBox, m_form.get(), "ministerioCombo");
    // The ministry combo stays disabled until the "obreiro" choice enables it.
    QVERIFY(!ministerio->isEnabled());
    REQUIRE_CHILD(QRadioButton, m_form.get(), "obreiroRadio")->click();
    QVERIFY(ministerio->isEnabled());
    // The congregation filter no longer applies: registros 2 and 3 come from both congregations.
    QCOMPARE(names(), (QStringList{"Bruno", "Carla"}));
    QCOMPARE(count->text(), QStringLiteral("2 Registros"));

    // The office filter replaces the ministry filter rather than adding to it, so registro 10,
    // which has office 1 but no ministry, now appears.
    chooseText(REQUIRE_CHILD(QComboBox, m_form.get(), "cargoCombo"), QStringLiteral("Regente"));
    QCOMPARE(names(), (QStringList{"Bruno", "Caio"}));
    QCOMPARE(count->text(), QStringLiteral("2 Registros"));

    // Going back to members disables the ministry combo, clears the office choice and lists all 11
    // active members again.
    REQUIRE_CHILD(QRadioButton, m_form.get(), "membroRadio")->click();
    QVERIFY(!ministerio->isEnabled());
    QCOMPARE(REQUIRE_CHILD(QComboBox, m_form.get(), "cargoCombo")->currentIndex(), -1);
    QCOMPARE(names().size(), 11);
    QCOMPARE(count->text(), QStringLiteral("11 Registros"));

    // The ordering follows a click on a column title and keeps the selection.
    m_form->selection().orderBy(QStringLiteral("Registro"));
    // Ordered by Registro, the list runs from 1 to 26.
    QCOMPARE(names().first(), QStringLiteral("Ana"));
    QCOMPARE(names().last(), QStringLiteral("Célio"));
}

void TestCartMem::congregationIsProposedByItsCodeWithoutFiltering()
{
    // The congregation code is set in TbConFig before the window opens, so the window reads it at
    // startup.
    m_db->update(QStringLiteral("TbConFig"), {}, {{"CdIgreja", m_norte}});
    QVERIFY(openWindow());
    QCOMPARE(REQUIRE_CHILD(QComboBox, m_form.get(), "igrejaCombo")->currentText(), QStringLiteral("Congregação Norte"));
    QCOMPARE(m_dm->currentCongregation(), m_norte);
    REQUIRE_CHILD(QPushButton, m_form.get(), "limparButton")->click();
    // Clearing still gives all 11 rows, which shows that the proposed congregation selected the
    // combo entry without filtering the list.
    QCOMPARE(names().size(), 11);
}

void TestCartMem::validityRefusesYesterdayAndTakesToday()
{
    QVERIFY(openWindow());
    auto* validade = REQUIRE_CHILD(ui::DbDateEdit, m_form.get(), "validadeEdit");
    QCOMPARE(validade->text(), QStringLiteral("07/12/2025")); // today + 180
    validade->lineEdit()->setText(QStringLiteral("09/06/2025"));
    // 09/06/2025 is the day before the fixed now, so the check fails and shows a single warning.
    QVERIFY(!m_form->checkValidity());
    QCOMPARE(m_dialogs.transcript(), (QList<Entry>{{"warning", "Data inválida"}}));
    m_dialogs.clear();
    validade->lineEdit()->setText(QStringLiteral("10/06/2025"));
    // The fixed today is accepted without any dialog.
    QVERIFY(m_form->checkValidity());
    QCOMPARE(m_dialogs.transcript(), QList<Entry>());
}

void TestCartMem::positionIsSavedOnClosingWhenAsked()
{
    QVERIFY(openWindow());
    auto* save = REQUIRE_CHILD(QToolButton, m_form.get(), "salvarPosicaoButton");
    // The save button stays disabled until a position value changes.
    QVERIFY(!save->isEnabled());
    REQUIRE_CHILD(QSpinBox, m_form.get(), "verticalSpin")->setValue(12);
    QVERIFY(save->isEnabled());
    // The "yes" answer is queued before close, because closing asks whether to save the changed
    // position.
    m_dialogs.queueAnswer(true);
    m_form->close();
    QCOMPARE(m_dialogs.transcript(),
             (QList<Entry>{{"question", "Você fez alterações no posicionamento do Cartão\nDeseja Salvar?"}}));
    db::Table config(*m_db, QStringLiteral("TbConFig"));
    config.open();
    // Only the changed vertical value is 12; the horizontal value stays 0.
    QCOMPARE(config.asInt(QStringLiteral("TopCartaoMembro")), 12);
    QCOMPARE(config.value(QStringLiteral("LeftCartaoMembro")).toInt(), 0);
    config.close();

    m_dialogs.clear();
    QVERIFY(openWindow());
    QCOMPARE(REQUIRE_CHILD(QSpinBox, m_form.get(), "verticalSpin")->value(), 12);
    // A reopened window loads 12 and starts with the save button disabled again.
    QVERIFY(!REQUIRE_CHILD(QToolButton, m_form.get(), "salvarPosicaoButton")->isEnabled());
}

void TestCartMem::iniValuesAreSharedWithTheOtherPrograms()
{
    os::IniFile before(QStringLiteral("KELMA.INI"));
    // The keys written here belong to other screens and must survive this window closing.
    before.writeDate(QStringLiteral("IDADE"), QStringLiteral("DataAtuIdade"), QDate(2025, 3, 1)); // the age screen's
    before.writeColor(QStringLiteral("KELMA"), QStringLiteral("ShpCor"), QColor(0, 0, 255));
    before.writeBool(QStringLiteral("CHKBOX"), QStringLiteral("Mod4"), false);
    before.writeString(QStringLiteral("CARTMEM"), QStringLiteral("Img2"), QStringLiteral("/fundos/m4.png"));
    QVERIFY(openWindow());
    // Mod3 was never written, yet its default box starts ticked; Mod4 was written as false, so the
    // M4 path edit is enabled and shows Img2.
    QVERIFY(REQUIRE_CHILD(QCheckBox, m_form.get(), "padraoM3Check")->isChecked());
    QVERIFY(!REQUIRE_CHILD(QCheckBox, m_form.get(), "padraoM4Check")->isChecked());
    QVERIFY(!REQUIRE_CHILD(QLineEdit, m_form.get(), "caminhoM3Edit")->isEnabled());
    auto* caminho4 = REQUIRE_CHILD(QLineEdit, m_form.get(), "caminhoM4Edit");
    QVERIFY(caminho4->isEnabled());
    QCOMPARE(caminho4->text(), QStringLiteral("/fundos/m4.png"));

    // Clicking unticks the M5 default box, and the answer to the next file prompt becomes its
    // path.
    REQUIRE_CHILD(QCheckBox, m_form.get(), "padraoM5Check")->click();
    m_dialogs.queueFileName(QStringLiteral("/fundos/m5.png"));
    REQUIRE_CHILD(QToolButton, m_form.get(), "imagemM5Button")->click();
    m_dialogs.queueColor(QColor(200, 10, 20));
    // The queued color answers the front font button's color prompt.
    REQUIRE_CHILD(QPushButton, m_form.get(), "fonteFrenteButton")->click();
    m_form->close();

    const os::IniFile after(QStringLiteral("KELMA.INI"));
    QCOMPARE(after.readDate(QStringLiteral("IDADE"), QStringLiteral("DataAtuIdade")), QDate(2025, 3, 1));
    QCOMPARE(after.readColor(QStringLiteral("KELMA"), QStringLiteral("ShpCor"), Qt::black), QColor(0, 0, 255));
    // The color is stored as blue·65536 + green·256 + red: 20·65536 + 10·256 + 200 = 1313480.
    QCOMPARE(after.readInteger(QStringLiteral("KELMA"), QStringLiteral("FntCor")), 20 * 65536 + 10 * 256 + 200);
    // The default of 9 proves that Mod5 was actually written as 0.
    QCOMPARE(after.readInteger(QStringLiteral("CHKBOX"), QStringLiteral("Mod5"), 9), 0);
    // Img2 held the M4 path, so the M5 path is stored under Img3.
    QCOMPARE(after.readString(QStringLiteral("CARTMEM"), QStringLiteral("Img3")), QStringLiteral("/fundos/m5.png"));
}

QTEST_MAIN(TestCartMem)
#include "tst_cartmem.moc"
