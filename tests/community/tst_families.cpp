/*
 * Exercises the family register TFCadFam, its FamilyMembersPanel, the FamilyReports labels, and
 * the jump from the member registry TFCadMem into a member's family. init seeds two congregations,
 * two neighbourhoods, five members and three TbFam families, two of them under Norte, plus a
 * TbGrFam link of Bia to Davi's family. That lets the leader and member checks cross
 * congregations. Each test opens the form with a fresh TDm through openForm, drives it through its
 * methods and widgets, then checks the rows written to TbFam and TbGrFam and the dialog texts
 * gathered by messages(). cleanup fails any test that left a queued question unanswered.
 */
#include "FormTesting.h"
#include "ModalWatch.h"
#include "RenderedQueries.h"
#include "TestInstallation.h"
#include "community/CommunityForms.h"
#include "community/FamilyMembersPanel.h"
#include "community/FamilyReports.h"
#include "community/TFCadFam.h"
#include "forms/TDm.h"
#include "members/TFCadMem.h"
#include "platform/os/Clock.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QComboBox>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

using community::TFCadFam;
using Layout = community::FamilyReports::Layout;

namespace {

// Keys written to TbIgr2.Reg2; TbFam and TbGrFam refer to them through CdIgr2.
const int Central = 4, Norte = 9;
// Time given to the FixedClock and to the label report.
const QDateTime PrintedAt(QDate(2026, 3, 2), QTime(10, 15, 0));
const QString Fam = QStringLiteral("TbFam");
const QString GrFam = QStringLiteral("TbGrFam");

} // namespace

class TestFamilies : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void leaderPick_data();
    void leaderPick();
    void newFamilyNeedsACongregation();
    void detailsOnlySaveCopiesFromTheLeader();
    void missingLeaderKeepsTheCopiesAndSaysSo();
    void refreshBringsEveryLeadersNewAddress();
    void memberPick_data();
    void memberPick();
    void panelRefusesWithoutFamilyOrMember();
    void deleteGuardAndOrderOfDeletes();
    void membersGridWhileEditingAsksToSave();
    void registryOpensTheMembersFamily_data();
    void registryOpensTheMembersFamily();

private:
    qint64 addMember(const QString& name, int congregation, const QVariantMap& more = {});
    qint64 addFamily(int congregation, qint64 leader, const QString& copiedName);
    [[nodiscard]] bool openForm(int congregation = Central);
    QStringList messages() const;

    ui::ScriptedDialogs m_dialogs;
    os::FixedClock m_clock{PrintedAt};
    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<TFCadFam> m_form;
    // Member keys and the first neighbourhood's key, as returned by the inserts in init.
    qint64 m_ana = 0, m_bia = 0, m_caio = 0, m_davi = 0, m_eva = 0, m_farol = 0;
    // Families whose keys later assertions look up; Davi's family is kept only locally in init.
    qint64 m_anaFamily = 0, m_caioFamily = 0;
};

// The family rows copy the leader's name into LidNom, and the form's copying of address data is
// checked against these members.
void TestFamilies::init()
{
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock);
    m_db = &m_installation->db();
    m_db->insert(QStringLiteral("TbIgr2"), {{"Reg2", Central}, {"Igreja", "Central"}, {"Ativo", true}});
    m_db->insert(QStringLiteral("TbIgr2"), {{"Reg2", Norte}, {"Igreja", "Norte"}, {"Ativo", true}});
    m_farol = m_db->insert(QStringLiteral("TbBairro"), {{"CodBairr", 71}, {"Bairro", "Farol"}});
    m_db->insert(QStringLiteral("TbBairro"), {{"CodBairr", 72}, {"Bairro", "Jatiúca"}});
    // Ana moved to Central but still leads a family of Norte; Bia belongs to a family of Norte.
    m_ana = addMember(QStringLiteral("Ana Lima"), Central, {{"Endereco", "Rua A, 1"}, {"CdBai", 71}});
    m_bia = addMember(QStringLiteral("Bia Souza"), Central, {{"Endereco", "Rua B, 2"}, {"CdBai", 71}});
    // The address is longer than 40 characters so that a save can be checked for copying it in
    // full.
    m_caio = addMember(QStringLiteral("Caio Prado"), Central,
                       {{"Endereco", QStringLiteral("Avenida Comendador Leão de Albuquerque, 1234")},
                        {"CdBai", 72},
                        {"Fone", "3221-0000"}});
    m_davi = addMember(QStringLiteral("Davi Reis"), Norte, {{"Endereco", "Rua D, 4"}});
    m_eva = addMember(QStringLiteral("Eva Nunes"), Central, {{"Endereco", "Rua E, 5"}});
    // Ana lives in Central but leads a Norte family, so the leader check must look beyond the
    // current congregation.
    m_anaFamily = addFamily(Norte, m_ana, QStringLiteral("Ana Lima"));
    const qint64 davisFamily = addFamily(Norte, m_davi, QStringLiteral("Davi Reis"));
    // Bia's only link is to Davi's Norte family; this is the one TbGrFam row the counts start
    // from.
    m_db->insert(GrFam, {{"RegMem", m_bia}, {"CodFam", davisFamily}, {"CdIgr2", Norte}});
    // A stale LidNom makes it visible when a save or refresh recopies the leader's real name.
    m_caioFamily = addFamily(Central, m_caio, QStringLiteral("Caio (cópia antiga)"));
    community::registerCommunityForms();
}

void TestFamilies::cleanup()
{
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    m_form.reset();
    m_dm.reset();
    m_installation.reset();
    m_dialogs.clear();
}

// Every member gets Membro 1; more can add or override columns, since QVariantMap::insert(map)
// overwrites keys already present.
qint64 TestFamilies::addMember(const QString& name, int congregation, const QVariantMap& more)
{
    QVariantMap values{{"Nome", name}, {"Membro", 1}, {"CodIgr", congregation}};
    values.insert(more);
    return m_db->insert(QStringLiteral("TbCad"), values);
}

// LidNom holds a copy of the leader's name, which the form may rewrite on save or refresh.
qint64 TestFamilies::addFamily(int congregation, qint64 leader, const QString& copiedName)
{
    return m_db->insert(Fam, {{"CdIgr2", congregation}, {"Lider", leader}, {"LidNom", copiedName}});
}

// A congregation of zero or less leaves the TDm without a current congregation.
bool TestFamilies::openForm(int congregation)
{
    m_dm = std::make_unique<forms::TDm>(*m_db);
    if (congregation > 0)
        m_dm->setCurrentCongregation(congregation);
    // The form holds a reference to the TDm, which cleanup destroys after the form.
    m_form = std::make_unique<TFCadFam>(*m_dm);
    return showActive(*m_form);
}

// Takes the whole transcript, so confirmation questions appear here as well as plain messages.
QStringList TestFamilies::messages() const
{
    QStringList out;
    for (const auto& e : m_dialogs.transcript())
        out << e.text;
    return out;
}

// editCaiosFamily picks between altering Central's existing family and adding a new one; saved
// says whether the pick survives.
void TestFamilies::leaderPick_data()
{
    QTest::addColumn<bool>("editCaiosFamily");
    QTest::addColumn<QString>("leader");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("saved");
    // The checks cover every congregation: Ana leads a family of Norte, Bia belongs to one there.
    QTest::newRow("leads a family elsewhere") << false << "Ana Lima"
                                              << "Lider já cadastrado!" << false;
    QTest::newRow("member of a family elsewhere") << false << "Bia Souza"
                                                  << "Lider já cadastrado como membro de uma família!" << false;
    QTest::newRow("free member") << false << "Eva Nunes" << QString() << true;
    // Picking the family's own leader again is not refused.
    QTest::newRow("own leader picked again") << true << "Caio Prado" << QString() << true;
    QTest::newRow("existing family, taken leader") << true << "Ana Lima"
                                                   << "Lider já cadastrado!" << false;
}

// A refused pick must show its message, cancel the edit and leave TbFam unchanged.
void TestFamilies::leaderPick()
{
    QFETCH(bool, editCaiosFamily);
    QFETCH(QString, leader);
    QFETCH(QString, message);
    QFETCH(bool, saved);
    QVERIFY(openForm());
    db::Table& families = m_form->families();
    QCOMPARE(families.recordCount(), 1); // Central's only family; Norte's are not listed
    auto* combo = REQUIRE_CHILD(ui::DbLookupCombo, m_form.get(), "liderCombo");
    // Only Central's members are offered, by name.
    QCOMPARE(comboItems(combo), (QStringList{"Ana Lima", "Bia Souza", "Caio Prado", "Eva Nunes"}));
    if (editCaiosFamily)
        m_form->alterFamily();
    else
        m_form->addFamily();
    // Both paths must leave the table in edit mode before the leader is chosen.
    QVERIFY(families.isEditing());
    chooseText(combo, leader);

    QCOMPARE(messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(families.isEditing(), saved); // a refused pick drops the whole pending change
    if (saved)
        QVERIFY(m_form->save());
    // Finds the leader's key by name so the TbFam rows can be counted by Lider.
    const qint64 leaderReg = m_db->lookup(QStringLiteral("TbCad"), "Nome", leader, "Registro").toLongLong();
    QCOMPARE(m_db->count(Fam, db::Filter::eq("Lider", leaderReg)),
             qint64(saved || leader == "Ana Lima" || leader == "Caio Prado" ? 1 : 0));
    // init wrote 3 families: only a saved new family makes 4, while an altered Caio family keeps
    // 3.
    QCOMPARE(m_db->count(Fam), qint64(saved && !editCaiosFamily ? 4 : 3));
    if (saved) {
        // The save copies the chosen leader's name and stamps the form's congregation.
        QCOMPARE(families.asString("LidNom"), leader);
        QCOMPARE(families.value("CdIgr2").toInt(), Central);
    }
}

void TestFamilies::newFamilyNeedsACongregation()
{
    // With Caio's family gone, Central's list is empty.
    m_db->remove(Fam, db::Filter::eq("CodFam", m_caioFamily));
    QVERIFY(openForm());
    // Clearing the congregation combo makes addFamily refuse before entering edit mode.
    REQUIRE_CHILD(QComboBox, m_form.get(), "igrejaCombo")->setCurrentIndex(-1);
    m_form->addFamily();
    QCOMPARE(messages(), QStringList{"Em qual igreja deseja cadastrar?"});
    QVERIFY(!m_form->families().isEditing());
    QVERIFY(m_form->families().isEmpty());
    m_form->alterFamily(); // nothing to edit on an empty list
    QVERIFY(!m_form->families().isEditing());
}

void TestFamilies::detailsOnlySaveCopiesFromTheLeader()
{
    QVERIFY(openForm());
    auto* combo = REQUIRE_CHILD(ui::DbLookupCombo, m_form.get(), "liderCombo");
    // Another member current in the leader's list must not be what is copied.
    QVERIFY(combo->lookupTable()->locate("Nome", "Eva Nunes"));
    db::Table& families = m_form->families();
    m_form->alterFamily();
    // Only Detalhes is edited, so every other change comes from the save copying the leader's
    // data.
    families.setValue("Detalhes", QStringLiteral("<p>Mudaram em março</p>"));
    QVERIFY2(m_form->save(), qPrintable(messages().join(u'|')));

    const QString address = QStringLiteral("Avenida Comendador Leão de Albuquerque, 1234");
    // The stale copy written by init has been replaced with the leader's current name.
    QCOMPARE(m_db->lookup(Fam, "CodFam", m_caioFamily, "LidNom").toString(), QStringLiteral("Caio Prado"));
    QCOMPARE(m_db->lookup(Fam, "CodFam", m_caioFamily, "End").toString(), address); // longer than 40 letters
    QCOMPARE(m_db->lookup(Fam, "CodFam", m_caioFamily, "CdBai").toInt(), 72);
    // Bairro is the neighbourhood name for CdBai 72, and Fone comes from Caio's TbCad row.
    QCOMPARE(families.asString("Bairro"), QStringLiteral("Jatiúca"));
    QCOMPARE(families.asString("Fone"), QStringLiteral("3221-0000"));
    // A found leader leaves the status text empty.
    QVERIFY(m_form->statusText().isEmpty());
    QVERIFY(messages().isEmpty());
}

void TestFamilies::missingLeaderKeepsTheCopiesAndSaysSo()
{
    // Copies that differ from Caio's data, so an unwanted overwrite would show.
    m_db->update(Fam, db::Filter::eq("CodFam", m_caioFamily), {{"End", "Rua Velha, 9"}, {"CdBai", 71}});
    // With the leader's TbCad row gone, the save has nothing to copy from.
    m_db->remove(QStringLiteral("TbCad"), db::Filter::eq("Registro", m_caio));
    QVERIFY(openForm());
    m_form->alterFamily();
    m_form->families().setValue("Detalhes", QStringLiteral("x"));
    QVERIFY(m_form->save());
    // The save still succeeds, keeps all three old copies, and reports the missing leader in the
    // status text.
    QCOMPARE(m_db->lookup(Fam, "CodFam", m_caioFamily, "LidNom").toString(), QStringLiteral("Caio (cópia antiga)"));
    QCOMPARE(m_db->lookup(Fam, "CodFam", m_caioFamily, "End").toString(), QStringLiteral("Rua Velha, 9"));
    QCOMPARE(m_db->lookup(Fam, "CodFam", m_caioFamily, "CdBai").toInt(), 71);
    QVERIFY(m_form->statusText().contains(QStringLiteral("Líder não encontrado")));
}

void TestFamilies::refreshBringsEveryLeadersNewAddress()
{
    const qint64 evasFamily = addFamily(Central, m_eva, QStringLiteral("Eva"));
    // The leader key has no TbCad row, so this family's copies must stay as written.
    const qint64 orphan = addFamily(Central, 987654, QStringLiteral("Sem líder"));
    m_db->update(QStringLiteral("TbCad"), db::Filter::eq("Registro", m_eva),
                 {{"Endereco", "Rua Nova, 77"}, {"CdBai", 72}});
    QVERIFY(openForm());
    // The order is set away from CodFam so the refresh can be seen resetting it.
    m_form->setOrder("LidNom");
    m_form->refreshCopies();

    // After refreshCopies the list is back in CodFam order with the cursor on the first row.
    QCOMPARE(m_form->orderField(), QStringLiteral("CodFam"));
    QCOMPARE(m_form->families().recNo(), 0);
    QCOMPARE(m_db->lookup(Fam, "CodFam", evasFamily, "End").toString(), QStringLiteral("Rua Nova, 77"));
    QCOMPARE(m_db->lookup(Fam, "CodFam", evasFamily, "LidNom").toString(), QStringLiteral("Eva Nunes"));
    QCOMPARE(m_db->lookup(Fam, "CodFam", m_caioFamily, "LidNom").toString(), QStringLiteral("Caio Prado"));
    QCOMPARE(m_db->lookup(Fam, "CodFam", orphan, "LidNom").toString(), QStringLiteral("Sem líder"));
    QVERIFY(m_form->statusText().startsWith(QStringLiteral("1 família(s)")));
    // Norte's families are not this list's.
    QCOMPARE(m_db->lookup(Fam, "CodFam", m_anaFamily, "End"), QVariant());

    // Labels read from TbFam, so they show the address the refresh copied.
    const report::RenderedDocument labels = community::FamilyReports::labels(*m_db, Central, "CodFam", PrintedAt);
    QVERIFY(reporttest::findText(labels, QStringLiteral("Rua Nova, 77")));
}

// An empty message means the pick is accepted and saved.
void TestFamilies::memberPick_data()
{
    QTest::addColumn<bool>("alterOwnRow");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("message");
    QTest::newRow("leader of a family elsewhere") << false << "Ana Lima"
                                                  << "Lider já cadastrado!";
    // The current family's own leader cannot be added as one of its members.
    QTest::newRow("leader of this family") << false << "Caio Prado"
                                           << "Lider já cadastrado!";
    QTest::newRow("in a family elsewhere") << false << "Bia Souza"
                                           << "Membro já cadastrado em uma família!";
    QTest::newRow("free member") << false << "Eva Nunes" << QString();
    // The test first links Eva to Caio's family, then re-picks her on her own row.
    QTest::newRow("own row picked again") << true << "Eva Nunes" << QString();
}

// Opens the panel on Central's only family, Caio's, and adds or alters a member row there.
void TestFamilies::memberPick()
{
    QFETCH(bool, alterOwnRow);
    QFETCH(QString, member);
    QFETCH(QString, message);
    if (alterOwnRow)
        m_db->insert(GrFam, {{"RegMem", m_eva}, {"CodFam", m_caioFamily}, {"CdIgr2", Central}});
    QVERIFY(openForm());
    m_form->showPanel();
    community::FamilyMembersPanel* panel = m_form->panel();
    QVERIFY(panel->isVisible());
    // While the panel is shown, the form's add button must be out of reach in at least one of
    // three ways.
    QVERIFY(!REQUIRE_CHILD(QToolButton, m_form.get(), "adicionarButton")->isEnabled() ||
            !REQUIRE_CHILD(QToolButton, m_form.get(), "adicionarButton")->isVisibleTo(m_form.get()) ||
            !m_form->findChild<QWidget*>("toolBar")->isEnabled());
    db::Table& members = m_form->familyMembers();
    if (alterOwnRow)
        panel->alter();
    else
        panel->add();
    QVERIFY(members.isEditing());
    auto* name = REQUIRE_CHILD(ui::DbLookupCombo, panel, "nomeMembroCombo");
    QVERIFY(name->isEnabledTo(panel) || name->isEnabled());
    chooseText(name, member);
    QCOMPARE(messages(), message.isEmpty() ? QStringList() : QStringList{message});
    // A refused pick leaves edit mode, just as a refused leader does.
    QCOMPARE(members.isEditing(), message.isEmpty());
    if (message.isEmpty())
        QVERIFY(panel->save());
    const qint64 reg = m_db->lookup(QStringLiteral("TbCad"), "Nome", member, "Registro").toLongLong();
    // Reads the member's family link straight from TbGrFam.
    const QVariant family = m_db->lookup(GrFam, "RegMem", reg, "CodFam");
    if (message.isEmpty()) {
        QCOMPARE(family.toLongLong(), m_caioFamily);
        QCOMPARE(m_db->lookup(GrFam, "RegMem", reg, "CdIgr2").toInt(), Central);
        // The panel lists only the current family's links.
        QCOMPARE(members.recordCount(), 1);
    } else {
        QVERIFY(family.isNull() || family.toLongLong() != m_caioFamily);
    }
    // Bia's link plus one more: a new saved link for Eva, or, in the own-row case, the row the
    // test inserted, which alter does not duplicate.
    QCOMPARE(m_db->count(GrFam), qint64(message.isEmpty() ? 2 : 1));
}

// The panel refuses to add without a current family, and refuses to save without a chosen member.
void TestFamilies::panelRefusesWithoutFamilyOrMember()
{
    // With Caio's family removed, Central has no family to attach members to.
    m_db->remove(Fam, db::Filter::eq("CodFam", m_caioFamily));
    QVERIFY(openForm());
    m_form->showPanel();
    community::FamilyMembersPanel* panel = m_form->panel();
    panel->add();
    QCOMPARE(messages(), QStringList{"Escolha a família na lista!"});
    QVERIFY(!m_form->familyMembers().isEditing());
    m_dialogs.clear();

    // The family is inserted directly, so the list must be refreshed to gain a current row.
    addFamily(Central, m_eva, "Eva");
    m_form->families().refresh();
    panel->add();
    QVERIFY(m_form->familyMembers().isEditing());
    QVERIFY(!panel->save()); // no member chosen
    QCOMPARE(messages(), QStringList{"Não foi possível salvar!"});
    // A failed save keeps the pending row so the user can still fix it or cancel it.
    QVERIFY(m_form->familyMembers().isEditing());
    panel->cancel();
    // Cancelling discards the pending row, leaving only Bia's link from init.
    QCOMPARE(m_db->count(GrFam), qint64(1));
}

// A family that still has members is refused without any question being asked; members are removed
// one by one through the panel, each after a confirmation.
void TestFamilies::deleteGuardAndOrderOfDeletes()
{
    m_db->insert(GrFam, {{"RegMem", m_eva}, {"CodFam", m_caioFamily}, {"CdIgr2", Central}});
    QVERIFY(openForm());
    // The guard sees Eva's link, so nothing is asked and the family stays.
    m_form->deleteFamily();
    QCOMPARE(messages(), QStringList{"Existe membros cadastrado nesta família!, não pode excluir!"});
    QCOMPARE(m_db->count(Fam, db::Filter::eq("CodFam", m_caioFamily)), qint64(1));
    m_dialogs.clear();

    m_form->showPanel();
    // Answering no to the confirmation keeps the link.
    m_dialogs.queueAnswer(false);
    m_form->panel()->deleteMember();
    QCOMPARE(m_db->count(GrFam, db::Filter::eq("CodFam", m_caioFamily)), qint64(1));
    m_dialogs.queueAnswer(true);
    m_form->panel()->deleteMember();
    QCOMPARE(m_db->count(GrFam, db::Filter::eq("CodFam", m_caioFamily)), qint64(0));
    m_form->hidePanel();

    m_dialogs.queueAnswer(true);
    m_form->deleteFamily();
    // Two member deletes and one family delete each asked the same question once.
    QCOMPARE(messages(), QStringList(3, "Deseja realmente eliminar registro selecionado?"));
    QCOMPARE(m_db->count(Fam, db::Filter::eq("CodFam", m_caioFamily)), qint64(0));
    QVERIFY(m_form->families().isEmpty());
    m_form->deleteFamily(); // nothing left: nothing asked
    QCOMPARE(messages().size(), 3);
}

// Focusing the members grid is silent while nothing is edited.
void TestFamilies::membersGridWhileEditingAsksToSave()
{
    QVERIFY(openForm());
    auto* grid = REQUIRE_CHILD(ui::DbGrid, m_form.get(), "membrosGrid");
    auto* families = REQUIRE_CHILD(ui::DbGrid, m_form.get(), "familiaGrid");
    grid->setFocus();
    QVERIFY(messages().isEmpty());
    m_form->alterFamily();
    // During an edit, the focus is refused with a message and moved back to the family grid.
    grid->setFocus();
    QCOMPARE(messages(), QStringList{"Salve Cad Familia!"});
    QVERIFY(families->hasFocus());
    QVERIFY(m_form->families().isEditing());
    // Cancelling leaves no pending edit behind when the test ends.
    m_form->cancel();
}

void TestFamilies::registryOpensTheMembersFamily_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<bool>("leader");
    QTest::newRow("attached member") << "Eva Nunes" << false;
    QTest::newRow("leader") << "Gil Rocha" << true;
}

// Both a linked member and a leader must open TFCadFam positioned on Gil's family.
void TestFamilies::registryOpensTheMembersFamily()
{
    QFETCH(QString, member);
    QFETCH(bool, leader);
    // Gil's family comes second in the register's list: the form must move to it.
    const qint64 gilsFamily = addFamily(Central, addMember(QStringLiteral("Gil Rocha"), Central), "Gil Rocha");
    // Links Eva to Gil's family as a plain member.
    m_db->insert(GrFam, {{"RegMem", m_eva}, {"CodFam", gilsFamily}, {"CdIgr2", Central}});
    // A new TDm sees the rows inserted above.
    m_dm = std::make_unique<forms::TDm>(*m_db);
    m_dm->setCurrentCongregation(Central);
    members::TFCadMem registry(*m_dm);
    QVERIFY(showActive(registry));
    const qint64 reg = m_db->lookup(QStringLiteral("TbCad"), "Nome", member, "Registro").toLongLong();
    QVERIFY(registry.showMember(reg));
    // Switches to the family page, where familiaButton lives.
    registry.findChild<QTabWidget*>("pages")->setCurrentIndex(members::TFCadMem::Familia);
    auto* button = REQUIRE_CHILD(QToolButton, &registry, "familiaButton");
    QVERIFY(button->isEnabled());
    if (!leader) // the page lists the family the member belongs to
        QCOMPARE(REQUIRE_CHILD(ui::DbGrid, &registry, "familiaGrid")->dataSet()->recordCount(), 1);
    qint64 shown = -1;
    // Handles the modal TFCadFam the button opens: it waits for activation, records the current
    // family key and closes the form.
    const auto watch = onModal<TFCadFam>([&](TFCadFam& form) {
        QTRY_VERIFY(form.families().isActive()); // the list opens with the form's activation
        shown = form.families().value("CodFam").toLongLong();
        form.reject();
    });
    button->click();
    // The modal form was positioned on Gil's family, not left on the list's first row.
    QCOMPARE(shown, gilsFamily);
}

QTEST_MAIN(TestFamilies)
#include "tst_families.moc"
