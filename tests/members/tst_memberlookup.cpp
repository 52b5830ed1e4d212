/*
 * Tests TFConsulta, the member lookup that lists kind-1 members of a congregation and searches
 * them as the user types. init() seeds three congregations in TbIgr2 and eight TbCad rows of kinds
 * 1 to 4, keeping their ids by name in m_reg2 and m_registro, then makes Betel current in the data
 * module. Most tests open the form with open() and read the grid, counter and labels. The Registry
 * tests instead run TFConsulta::choose, with an onModal handler driving the form while it is open,
 * and check the returned Choice and the data module's current congregation.
 */
#include "FormTesting.h"
#include "ModalWatch.h"
#include "TestInstallation.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "members/TFConsulta.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <optional>

using members::TFConsulta;
using Nav = ui::DbNavigator::Button;

namespace {

// Nome is the fourth grid column, after Registro, CodGeral and Nosso Nr. The same number serves as
// a model column and as a header section.
constexpr int kNomeColumn = 3;

// Reads the display text of one column for every row, in the order the grid shows them.
QStringList column(const QAbstractItemModel* model, int col)
{
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out.append(model->index(row, col).data().toString());
    return out;
}

// Clicks the middle of a header section on the header's viewport; sectionViewportPosition already
// allows for horizontal scrolling.
void clickTitle(ui::DbGrid* grid, int section)
{
    QHeaderView* header = grid->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class TestMemberLookup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void listsOnlyActiveMembersOfTheCurrentCongregation();
    void todasIgrejasListsEveryCongregation();
    void choosingACongregationMakesItCurrent();
    void clickingATitleOrdersAndSearchesThatColumn_data();
    void clickingATitleOrdersAndSearchesThatColumn();
    void searchFindsTheFirstBeginning_data();
    void searchFindsTheFirstBeginning();
    void numbersAreFoundWhole_data();
    void numbersAreFoundWhole();
    void okIsOnlyForTheRegistry();
    void okHandsTheMemberToTheRegistry_data();
    void okHandsTheMemberToTheRegistry();
    void closingChoosesNobody();
    void emptyCongregationCountsZero();

private:
    // Inserts a TbCad row for the named congregation and returns its Registro.
    int member(const QString& name, int kind, const QString& congregation, const QVariantMap& more = {});
    void open();
    template <typename W> W* find(const QString& name) const { return require<W>(m_form.get(), name); }
    ui::DbGrid* grid() const { return find<ui::DbGrid>(QStringLiteral("membrosGrid")); }
    QStringList names() const { return column(grid()->model(), kNomeColumn); }
    QString count() const { return find<QLineEdit>(QStringLiteral("contadorEdit"))->text(); }
    // Reads the dataset's cursor, not the grid selection; searchFindsTheFirstBeginning checks that
    // the two agree.
    QString currentName() const { return m_form->members().asString(QStringLiteral("Nome")); }

    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<TFConsulta> m_form;
    ui::ScriptedDialogs m_dialogs;
    os::FixedClock m_clock{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
    // Congregation name to the id TbIgr2 returned for it.
    QHash<QString, int> m_reg2;
    // Member name to Registro, used to check the Registro that choose() returns.
    QHash<QString, int> m_registro;
};

int TestMemberLookup::member(const QString& name, int kind, const QString& congregation, const QVariantMap& more)
{
    // The extra fields come first, so Nome, Membro and CodIgr always win over same-named keys in
    // more.
    QVariantMap row = more;
    row.insert(QStringLiteral("Nome"), name);
    row.insert(QStringLiteral("Membro"), kind);
    // value() gives 0 for a congregation name that was never inserted.
    row.insert(QStringLiteral("CodIgr"), m_reg2.value(congregation));
    // A second member with the same name would replace the first entry in m_registro; all seeded
    // names differ.
    const int registro = int(m_db->insert(QStringLiteral("TbCad"), row));
    m_registro.insert(name, registro);
    return registro;
}

void TestMemberLookup::init()
{
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock);
    m_db = &m_installation->db();
    // Vazia gets no members; emptyCongregationCountsZero relies on that.
    for (const char* name : {"Betel", "Sião", "Vazia"})
        m_reg2.insert(
            QString::fromUtf8(name),
            int(m_db->insert(QStringLiteral("TbIgr2"), {{"Igreja", QString::fromUtf8(name)}, {"Ativo", true}})));

    // Betel: three active members whose names need the Portuguese order, and one of every other kind.
    member(QStringLiteral("Amanda Reis"), 1, "Betel", {{"CdAss", 120}, {"Endereco", "Rua das Flores, 2"}});
    // Bruno Lima in Sião shares CdAss 12, so the Nosso Nr search for 12 must stay inside Betel and
    // find Álvaro.
    member(QStringLiteral("Álvaro Souza"), 1, "Betel", {{"CdAss", 12}, {"Endereco", "Avenida Brasil, 10"}});
    // The lower-case name checks that ordering ignores case: "alice" still sorts first.
    member(QStringLiteral("alice Moura"), 1, "Betel", {{"CdAss", 7}, {"Endereco", "Rua Bela, 5"}});
    member(QStringLiteral("Alberto Inativo"), 2, "Betel", {{"CdAss", 30}});
    member(QStringLiteral("Alana Criança"), 3, "Betel", {{"CdAss", 31}});
    member(QStringLiteral("Alcides Congregado"), 4, "Betel", {{"CdAss", 32}});
    // Sião: one active member and one removed.
    member(QStringLiteral("Bruno Lima"), 1, "Sião", {{"CdAss", 12}, {"Endereco", "Travessa Sião, 1"}});
    // Beatriz has neither CdAss nor Endereco.
    member(QStringLiteral("Beatriz Removida"), 2, "Sião");

    m_dm = std::make_unique<forms::TDm>(*m_db);
    // Every form opened afterwards starts on Betel.
    QVERIFY(m_dm->setCurrentCongregation(m_reg2["Betel"]));
}

void TestMemberLookup::cleanup()
{
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    // The form was built on the data module, so it goes before it.
    m_form.reset();
    m_dm.reset();
    m_db = nullptr;
    m_installation.reset();
}

void TestMemberLookup::open()
{
    m_form = std::make_unique<TFConsulta>(*m_dm);
    QVERIFY(showActive(*m_form));
}

void TestMemberLookup::listsOnlyActiveMembersOfTheCurrentCongregation()
{
    open();
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Consulta de Membros"));
    // alice, Álvaro, Amanda: with case and accents set aside, "ali" < "alv" < "ama". Kinds 2, 3
    // and 4 and the Sião members are absent.
    QCOMPARE(names(), (QStringList{"alice Moura", "Álvaro Souza", "Amanda Reis"}));
    // The counter is the record count, zero-padded to six digits.
    QCOMPARE(count(), QStringLiteral("000003"));
    QCOMPARE(find<forms::LookupIgreja>("lookupIgreja")->currentText(), QStringLiteral("Betel"));
    QCOMPARE(find<QLabel>("pesquisaLabel")->text(), QStringLiteral("Nome"));
    QCOMPARE(m_form->focusWidget(), find<QLineEdit>("pesquisaEdit"));

    QStringList titles;
    for (int c = 0; c < grid()->model()->columnCount(); ++c)
        titles << grid()->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titles, (QStringList{"Registro", "CodGeral", "Nosso Nr", "Nome", "Endereco"}));
    QCOMPARE(grid()->toolTip(), QStringLiteral("Clique no título para ordenar dados e pesquisar"));

    // The navigator moves only.
    auto* navigator = find<ui::DbNavigator>("navigator");
    QStringList hints;
    for (Nav b : ui::DbNavigator::allButtons())
        if (navigator->button(b)->isVisibleTo(m_form.get()))
            hints << navigator->button(b)->toolTip();
    QCOMPARE(hints, (QStringList{"Primeiro", "Anterior", "Próximo", "Último"}));
    // Last lands on Amanda Reis, the end of the name order.
    navigator->button(Nav::Last)->click();
    QCOMPARE(currentName(), QStringLiteral("Amanda Reis"));
}

void TestMemberLookup::todasIgrejasListsEveryCongregation()
{
    open();
    auto* todas = find<QCheckBox>("todasIgrejasCheck");
    auto* selector = find<forms::LookupIgreja>("lookupIgreja");
    auto* igreja = find<ui::DbEdit>("igrejaEdit");
    QCOMPARE(todas->text(), QStringLiteral("Todas Igrejas"));
    QVERIFY(selector->isVisible());
    QVERIFY(!igreja->isVisible());

    // Ticking adds Bruno Lima from Sião but not Beatriz, who is kind 2. The read-only edit then
    // shows each row's congregation in place of the selector.
    todas->click();
    QCOMPARE(names(), (QStringList{"alice Moura", "Álvaro Souza", "Amanda Reis", "Bruno Lima"}));
    QCOMPARE(count(), QStringLiteral("000004"));
    QVERIFY(!selector->isVisible());
    QVERIFY(igreja->isVisible());
    QVERIFY(igreja->isReadOnly());
    QCOMPARE(igreja->text(), QStringLiteral("Betel"));
    find<ui::DbNavigator>("navigator")->button(Nav::Last)->click();
    // The last row is Bruno Lima, so the edit follows the cursor to Sião.
    QCOMPARE(igreja->text(), QStringLiteral("Sião"));
    // Ticking lists more; it does not move the current congregation.
    QCOMPARE(m_dm->currentCongregation(), m_reg2["Betel"]);

    // Unticking restores Betel's three members and the selector.
    todas->click();
    QCOMPARE(names(), (QStringList{"alice Moura", "Álvaro Souza", "Amanda Reis"}));
    QCOMPARE(count(), QStringLiteral("000003"));
    QVERIFY(selector->isVisible());
    QVERIFY(!igreja->isVisible());
}

void TestMemberLookup::choosingACongregationMakesItCurrent()
{
    open();
    // Picking in the selector changes the data module's current congregation as well as the list.
    chooseText(find<forms::LookupIgreja>("lookupIgreja"), QStringLiteral("Sião"));
    QCOMPARE(m_dm->currentCongregation(), m_reg2["Sião"]);
    QCOMPARE(names(), QStringList{"Bruno Lima"});
    QCOMPARE(count(), QStringLiteral("000001"));

    // Another form opened later starts there.
    TFConsulta other(*m_dm);
    QCOMPARE(require<forms::LookupIgreja>(&other, "lookupIgreja")->currentText(), QStringLiteral("Sião"));
    QCOMPARE(other.members().recordCount(), 1);
}

void TestMemberLookup::clickingATitleOrdersAndSearchesThatColumn_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("order");
    // Registro follows insertion order (Amanda, Álvaro, alice). Nosso Nr sorts numerically, 7 < 12
    // < 120, and Endereco gives Avenida < Rua Bela < Rua das Flores.
    QTest::newRow("Registro") << 0 << "Registro"
                              << "Registro" << QStringList{"Amanda Reis", "Álvaro Souza", "alice Moura"};
    QTest::newRow("Nosso Nr") << 2 << "Nosso Nr"
                              << "CdAss" << QStringList{"alice Moura", "Álvaro Souza", "Amanda Reis"};
    QTest::newRow("Endereco") << 4 << "Endereco"
                              << "Endereco" << QStringList{"Álvaro Souza", "alice Moura", "Amanda Reis"};
    QTest::newRow("Nome") << 3 << "Nome"
                          << "Nome" << QStringList{"alice Moura", "Álvaro Souza", "Amanda Reis"};
}

void TestMemberLookup::clickingATitleOrdersAndSearchesThatColumn()
{
    QFETCH(int, section);
    QFETCH(QString, label);
    QFETCH(QString, field);
    QFETCH(QStringList, order);
    open();
    auto* box = find<QLineEdit>("pesquisaEdit");
    // "am" moves the cursor to Amanda first, so the reset to record 0 after the click can be seen.
    typeText(box, QStringLiteral("am"));
    QCOMPARE(currentName(), QStringLiteral("Amanda Reis"));
    // The focus is moved to the grid first, so the check below proves the click sends it back to
    // the search box.
    grid()->setFocus();

    clickTitle(grid(), section);
    QCOMPARE(names(), order);
    // The label names the clicked column, while searchField() gives the field it stands for: Nosso
    // Nr searches CdAss.
    QCOMPARE(find<QLabel>("pesquisaLabel")->text(), label);
    QVERIFY(box->text().isEmpty());
    QCOMPARE(m_form->focusWidget(), box);
    QCOMPARE(m_form->searchField(), field);
    QCOMPARE(m_form->members().recNo(), 0);
}

void TestMemberLookup::searchFindsTheFirstBeginning_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found");
    // Names: alice Moura, Álvaro Souza, Amanda Reis; case and accents set aside as the list orders them.
    QTest::newRow("lower case") << kNomeColumn << "al"
                                << "alice Moura";
    QTest::newRow("upper case") << kNomeColumn << "ALI"
                                << "alice Moura";
    QTest::newRow("accent typed") << kNomeColumn << "Álv"
                                  << "Álvaro Souza";
    QTest::newRow("accent left out") << kNomeColumn << "alv"
                                     << "Álvaro Souza";
    QTest::newRow("whole name") << kNomeColumn << "amanda reis"
                                << "Amanda Reis";
    // In Endereco order "rua b" reaches "Rua Bela, 5" (alice) and "RUA D" reaches "Rua das Flores,
    // 2" (Amanda).
    QTest::newRow("address") << 4 << "rua b"
                             << "alice Moura";
    QTest::newRow("address, next street") << 4 << "RUA D"
                                          << "Amanda Reis";
    // "al" found alice; "alb" would be Alberto, who is of kind 2: the search stays where it was.
    QTest::newRow("not a member of kind 1") << kNomeColumn << "alb"
                                            << "alice Moura";
    // "moura" begins no name, so the cursor stays on the last row, Amanda Reis.
    QTest::newRow("middle of a name") << kNomeColumn << "moura"
                                      << "Amanda Reis";
}

void TestMemberLookup::searchFindsTheFirstBeginning()
{
    QFETCH(int, section);
    QFETCH(QString, typed);
    QFETCH(QString, found);
    open();
    // The name order is what the form opens with, so only other columns need a click.
    if (section != kNomeColumn)
        clickTitle(grid(), section);
    // Starting from the last row makes a search that finds nothing show up as staying on the last
    // row.
    find<ui::DbNavigator>("navigator")->button(Nav::Last)->click();
    typeText(find<QLineEdit>("pesquisaEdit"), typed);
    QCOMPARE(currentName(), found);
    // The grid's selected row must follow the dataset cursor.
    QCOMPARE(grid()->selectedRow(), m_form->members().recNo());
}

void TestMemberLookup::numbersAreFoundWhole_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found"); // from the last row; it stays there when nothing is equal
    // Nosso Nr order is alice 7, Álvaro 12, Amanda 120. Typing 12 matches only the whole value 12,
    // not 120.
    QTest::newRow("Nosso Nr 12") << 2 << "12"
                                 << "Álvaro Souza";
    QTest::newRow("Nosso Nr 120") << 2 << "120"
                                  << "Amanda Reis";
    QTest::newRow("Nosso Nr 7") << 2 << "7"
                                << "alice Moura";
    // 1 equals no number, so the cursor stays on the last row, Amanda (120).
    QTest::newRow("Nosso Nr 1 is no prefix") << 2 << "1"
                                             << "Amanda Reis";
    // 32 belongs to Alcides, kind 4, who is not listed, so nothing moves.
    QTest::newRow("Nosso Nr of a member of kind 4") << 2 << "32"
                                                    << "Amanda Reis";
    QTest::newRow("not a number") << 2 << "x"
                                  << "Amanda Reis";
}

void TestMemberLookup::numbersAreFoundWhole()
{
    QFETCH(int, section);
    QFETCH(QString, typed);
    QFETCH(QString, found);
    open();
    clickTitle(grid(), section);
    QCOMPARE(find<QLabel>("pesquisaLabel")->text(), QStringLiteral("Nosso Nr"));
    find<ui::DbNavigator>("navigator")->button(Nav::Last)->click();
    typeText(find<QLineEdit>("pesquisaEdit"), typed);
    QCOMPARE(currentName(), found);
}

void TestMemberLookup::okIsOnlyForTheRegistry()
{
    open();
    // In the default opening only Fechar is shown.
    QVERIFY(!find<QPushButton>("okButton")->isVisible());
    QVERIFY(find<QPushButton>("fecharButton")->isVisible());

    TFConsulta forRegistry(*m_dm, nullptr, TFConsulta::Opening::Registry);
    QVERIFY(showActive(forRegistry));
    auto* ok = require<QPushButton>(&forRegistry, "okButton");
    QVERIFY(ok->isVisible());
    // The caption starts with two spaces.
    QCOMPARE(ok->text(), QStringLiteral("  Ok"));
}

void TestMemberLookup::okHandsTheMemberToTheRegistry_data()
{
    QTest::addColumn<bool>("todas");
    // Choosing in the selector happens before ticking Todas Igrejas.
    QTest::addColumn<QString>("pickedCongregation"); // in the selector, before ticking; empty for none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("current"); // the current congregation afterwards
    QTest::addColumn<bool>("changed");
    QTest::newRow("same congregation") << false << ""
                                       << "Álv"
                                       << "Álvaro Souza"
                                       << "Betel" << false;
    QTest::newRow("Todas Igrejas, another congregation") << true << ""
                                                         << "bru"
                                                         << "Bruno Lima"
                                                         << "Sião" << true;
    QTest::newRow("Todas Igrejas, same congregation") << true << ""
                                                      << "ama"
                                                      << "Amanda Reis"
                                                      << "Betel" << false;
    QTest::newRow("picked in the selector") << false << "Sião"
                                            << ""
                                            << "Bruno Lima"
                                            << "Sião" << true;
    // Sião is picked while the form is open, then Todas Igrejas and alice from Betel: the result
    // is Betel and reported as not changed.
    QTest::newRow("picked, then Todas Igrejas back home") << true << "Sião"
                                                          << "alice"
                                                          << "alice Moura"
                                                          << "Betel" << false;
}

void TestMemberLookup::okHandsTheMemberToTheRegistry()
{
    QFETCH(bool, todas);
    QFETCH(QString, pickedCongregation);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QFETCH(QString, current);
    QFETCH(bool, changed);

    // The handler is registered before choose(), which shows the form modally and runs the handler
    // inside it.
    const auto lookup = onModal<TFConsulta>([&](TFConsulta& form) {
        if (!pickedCongregation.isEmpty())
            chooseText(REQUIRE_CHILD(forms::LookupIgreja, &form, "lookupIgreja"), pickedCongregation);
        if (todas)
            REQUIRE_CHILD(QCheckBox, &form, "todasIgrejasCheck")->click();
        typeText(REQUIRE_CHILD(QLineEdit, &form, "pesquisaEdit"), typed);
        QTest::keyClick(REQUIRE_CHILD(QLineEdit, &form, "pesquisaEdit"), Qt::Key_Return); // Enter moves on
        REQUIRE_CHILD(QPushButton, &form, "okButton")->click();
    });
    // choose() returns the Registro of the member at the cursor and whether the congregation it
    // ended on differs.
    const std::optional<TFConsulta::Choice> choice = TFConsulta::choose(*m_dm, nullptr);
    QVERIFY(choice.has_value());
    QCOMPARE(choice->registro, m_registro[chosen]);
    QCOMPARE(choice->congregationChanged, changed);
    QCOMPARE(m_dm->currentCongregation(), m_reg2[current]);
    // TbIgrejas must also sit on the current congregation's row.
    QCOMPARE(m_dm->TbIgrejas.asString(QStringLiteral("Igreja")), current);
}

void TestMemberLookup::closingChoosesNobody()
{
    const auto lookup = onModal<TFConsulta>([&](TFConsulta& form) {
        REQUIRE_CHILD(QCheckBox, &form, "todasIgrejasCheck")->click();
        typeText(REQUIRE_CHILD(QLineEdit, &form, "pesquisaEdit"), QStringLiteral("bru"));
        // Escape closes without a choice; even with Bruno of Sião under the cursor, Betel stays
        // current.
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    QVERIFY(!TFConsulta::choose(*m_dm, nullptr).has_value());
    QCOMPARE(m_dm->currentCongregation(), m_reg2["Betel"]);
}

void TestMemberLookup::emptyCongregationCountsZero()
{
    // Vazia has no members.
    QVERIFY(m_dm->setCurrentCongregation(m_reg2["Vazia"]));
    TFConsulta form(*m_dm, nullptr, TFConsulta::Opening::Registry);
    QVERIFY(showActive(form));
    QCOMPARE(require<QLineEdit>(&form, "contadorEdit")->text(), QStringLiteral("000000"));
    QCOMPARE(form.members().recordCount(), 0);
    // With an empty list, Ok is disabled; ticking Todas Igrejas lists four members and enables it.
    QVERIFY(!require<QPushButton>(&form, "okButton")->isEnabled());
    require<QCheckBox>(&form, "todasIgrejasCheck")->click();
    QCOMPARE(require<QLineEdit>(&form, "contadorEdit")->text(), QStringLiteral("000004"));
    QVERIFY(require<QPushButton>(&form, "okButton")->isEnabled());
}

QTEST_MAIN(TestMemberLookup)
#include "tst_memberlookup.moc"
