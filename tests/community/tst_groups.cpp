/*
 * Drives the TFGrup1 group form, its TFGrupMem participant dialog and the TFPrintGrup report over
 * a TwoCongregations fixture with a seat and a north congregation. Tests seed members, groups
 * (TbGrup1) and participants (TbGrup2) directly in the database. They then open the form with
 * openForm, press navigator buttons or click named children, and compare counts, data set states
 * and the ScriptedDialogs transcript. A modal dialog is handled by an onModal callback, registered
 * before the click that opens it. cleanup fails any test that leaves unanswered questions, then
 * destroys the form before the fixture it was built on.
 */
#include "FormTesting.h"
#include "ModalWatch.h"
#include "RenderedQueries.h"
#include "TwoCongregations.h"
#include "community/TFGrup1.h"
#include "community/TFGrupMem.h"
#include "community/TFPrintGrup.h"
#include "forms/CongregationScope.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "platform/os/Clock.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

using community::TFGrup1;
using Entry = ui::ScriptedDialogs::Entry;
using Nav = ui::DbNavigator::Button;
using State = db::DataSet::State;

namespace {

const QDateTime Now(QDate(2025, 6, 10), QTime(14, 5, 0));

// Builds the transcript entry recorded for an information message, so expected transcripts read as
// lists of texts.
Entry info(const QString& text)
{
    return {QStringLiteral("information"), text};
}

} // namespace

class TestGroups : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void deleteIsGuardedByParticipants_data();
    void deleteIsGuardedByParticipants();
    void participantsAreOrderedByTheirShortName();
    void participantNeedsAnExistingMember();
    void leaderListFollowsTheCongregation();
    void newGroupNeedsACongregation();
    void consultOnlySaveAndDeleteAreRefused();
    void participantReportListsEveryGroup();
    void nothingToPrintOrAttendWithoutGroups();

private:
    int addMember(const QString& name, int congregation);
    int addGroup(const QString& name, int congregation, int leader = 0);
    void addParticipant(int group, int member);
    // Callers wrap it in QVERIFY, so a form that does not become active stops the test.
    [[nodiscard]] bool openForm();
    void addThroughForm(const QStringList& names);

    std::unique_ptr<TwoCongregations> m_church;
    db::Database* m_db = nullptr;
    // Points into m_church and is cleared before m_church is reset.
    forms::TDm* m_dm = nullptr;
    // Built on *m_dm, so it is destroyed first in cleanup.
    std::unique_ptr<TFGrup1> m_form;
    ui::ScriptedDialogs m_dialogs;
    os::FixedClock m_clock{Now};
    int m_sede = 0, m_norte = 0;
};

void TestGroups::init()
{
    m_church = std::make_unique<TwoCongregations>(m_dialogs, &m_clock);
    m_db = &m_church->db();
    m_sede = m_church->sede();
    m_norte = m_church->norte();
    m_dm = &m_church->dm();
}

void TestGroups::cleanup()
{
    // Any question left without an answer fails the test and lists the question texts joined by
    // '|'.
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    // Teardown order: form, then the pointers into the fixture, then the fixture itself.
    m_form.reset();
    m_dm = nullptr;
    m_db = nullptr;
    m_church.reset();
    m_dialogs.clear();
}

int TestGroups::addMember(const QString& name, int congregation)
{
    return int(m_db->insert(QStringLiteral("TbCad"), {{"Nome", name}, {"CodIgr", congregation}, {"Membro", 1}}));
}

int TestGroups::addGroup(const QString& name, int congregation, int leader)
{
    // A leader of 0 stores a null Lider, meaning a group with no leader.
    return int(m_db->insert(
        QStringLiteral("TbGrup1"),
        {{"NomeGrup", name}, {"CdIgr2", congregation}, {"Lider", leader ? QVariant(leader) : QVariant()}}));
}

void TestGroups::addParticipant(int group, int member)
{
    // NomeAbr keeps only the first 12 characters of the name, the same cut the participant form
    // makes (see the count check in participantsAreOrderedByTheirShortName).
    const QString name = m_db->lookup(QStringLiteral("TbCad"), "Registro", member, "Nome").toString();
    m_db->insert(QStringLiteral("TbGrup2"), {{"CodGrup1", group}, {"CodMem", member}, {"NomeAbr", name.left(12)}});
}

bool TestGroups::openForm()
{
    m_form = std::make_unique<TFGrup1>(*m_dm);
    return showActive(*m_form);
}

void TestGroups::addThroughForm(const QStringList& names)
{
    // The callback runs once novoButton opens the dialog. For each name it starts a participant,
    // expects focus on the member combo, picks the name and posts, expecting Browse. Holding the
    // returned watcher in members keeps it alive until the click.
    const auto members = onModal<community::TFGrupMem>([&](community::TFGrupMem& f) {
        for (const QString& name : names) {
            REQUIRE_CHILD(QPushButton, &f, "novoParticipanteButton")->click();
            auto* combo = REQUIRE_CHILD(ui::DbLookupCombo, &f, "membroCombo");
            QCOMPARE(f.focusWidget(), combo);
            chooseText(combo, name);
            REQUIRE_CHILD(ui::DbNavigator, &f, "navigator")->press(Nav::Post);
            QCOMPARE(m_form->participants().state(), State::Browse);
        }
        f.accept();
    });
    REQUIRE_CHILD(QPushButton, m_form.get(), "novoButton")->click();
}

void TestGroups::deleteIsGuardedByParticipants_data()
{
    QTest::addColumn<int>("participants");
    // The other group always has a participant, so only rows of the group being deleted may block
    // the delete.
    QTest::newRow("empty group goes without a question") << 0;
    QTest::newRow("one participant keeps it") << 1;
    QTest::newRow("two participants keep it") << 2;
}

void TestGroups::deleteIsGuardedByParticipants()
{
    QFETCH(int, participants);
    const int ana = addMember(QStringLiteral("Ana"), m_sede);
    const int bia = addMember(QStringLiteral("Bia"), m_sede);
    const int other = addGroup(QStringLiteral("Jovens"), m_sede);
    const int group = addGroup(QStringLiteral("Casais"), m_sede);
    addParticipant(other, ana); // another group's participant does not count
    const QList<int> members{ana, bia};
    for (int i = 0; i < participants; ++i)
        addParticipant(group, members[i]);
    QVERIFY(openForm());
    // Moves to the group under test, which was added last.
    m_form->groups().last();
    REQUIRE_CHILD(ui::DbNavigator, m_form.get(), "navigator")->press(Nav::Delete);
    // With participants, the group stays and a single information message is shown. Without them,
    // it is deleted with no question at all, because cleanup would fail on an unanswered one. The
    // untouched other group leaves 2 or 1 rows.
    const bool kept = participants > 0;
    QCOMPARE(m_db->count(QStringLiteral("TbGrup1"), db::Filter::eq("RegGrup", group)), kept ? 1 : 0);
    QCOMPARE(m_dialogs.transcript(),
             kept ? QList<Entry>{info(QStringLiteral("Tem participantes neste grupo!\nImpossível deletar!"))}
                  : QList<Entry>{});
    QCOMPARE(m_db->count(QStringLiteral("TbGrup1")), kept ? 2 : 1);
}

void TestGroups::participantsAreOrderedByTheirShortName()
{
    addMember(QStringLiteral("Maria Aparecida Souza"), m_sede);
    addMember(QStringLiteral("Maria Aparecida Lima"), m_sede);
    addMember(QStringLiteral("Ana"), m_sede);
    addMember(QStringLiteral("Álvaro"), m_sede);
    addMember(QStringLiteral("Bruno do Norte"), m_norte);
    addGroup(QStringLiteral("Casais"), m_sede);
    QVERIFY(openForm());
    auto* tabs = REQUIRE_CHILD(QTabWidget, m_form.get(), "paginas");
    // Participants are added while tab 1 is current.
    tabs->setCurrentIndex(1);
    addThroughForm({QStringLiteral("Maria Aparecida Souza"), QStringLiteral("Ana"),
                    QStringLiteral("Maria Aparecida Lima"), QStringLiteral("Álvaro")});
    // Refreshed as the participant form closed.
    db::Query& list = m_form->participantList();
    QStringList names;
    for (int row = 0; row < list.recordCount(); ++row)
        names << list.valueAt(row, "Nome").toString();
    // The accented Á sorts with A. The two names that share their first 12 characters still come
    // out Lima before Souza.
    QCOMPARE(names, QStringList({"Álvaro", "Ana", "Maria Aparecida Lima", "Maria Aparecida Souza"}));
    // Both of those rows store the same 12-character short name.
    QCOMPARE(m_db->count(QStringLiteral("TbGrup2"), db::Filter::eq("NomeAbr", QStringLiteral("Maria Aparec"))), 2);
}

void TestGroups::participantNeedsAnExistingMember()
{
    addMember(QStringLiteral("Ana"), m_sede);
    addGroup(QStringLiteral("Casais"), m_sede);
    QVERIFY(openForm());
    const auto members = onModal<community::TFGrupMem>([&](community::TFGrupMem& f) {
        auto* code = REQUIRE_CHILD(ui::DbEdit, &f, "codMemEdit");
        // The code box stays read-only until a new participant starts.
        QVERIFY(!code->isEnabled());
        REQUIRE_CHILD(QPushButton, &f, "novoParticipanteButton")->click();
        QVERIFY(code->isEnabled());
        // No member has code 999.
        typeText(code, QStringLiteral("999"));
        REQUIRE_CHILD(ui::DbNavigator, &f, "navigator")->press(Nav::Post);
        QCOMPARE(m_form->participants().state(), State::Insert); // kept as typed
        f.accept();                                              // closing drops it
    });
    REQUIRE_CHILD(QPushButton, m_form.get(), "novoButton")->click();
    // Only the "not registered" message appears. Nothing reaches TbGrup2, and the pending insert
    // is gone once the dialog closes.
    QCOMPARE(m_dialogs.transcript(), QList<Entry>{info(QStringLiteral("Membro não cadastrado!"))});
    QCOMPARE(m_db->count(QStringLiteral("TbGrup2")), 0);
    QCOMPARE(m_form->participants().state(), State::Browse);
}

void TestGroups::leaderListFollowsTheCongregation()
{
    const int ana = addMember(QStringLiteral("Ana Sede"), m_sede);
    addMember(QStringLiteral("Bruno Norte"), m_norte);
    addMember(QStringLiteral("Carla Norte"), m_norte);
    addGroup(QStringLiteral("Casais"), m_sede, ana);
    const int moved = addMember(QStringLiteral("Davi Mudou"), m_norte);
    addGroup(QStringLiteral("Jovens"), m_sede, moved); // its leader went to another congregation
    QVERIFY(openForm());
    auto* lider = REQUIRE_CHILD(ui::DbLookupCombo, m_form.get(), "liderCombo");
    // The leader combo lists only members of the current congregation, so the leader who moved
    // away is missing from it. His name still shows through NomeLider.
    QCOMPARE(comboItems(lider), QStringList{"Ana Sede"});
    m_form->groups().last();
    QCOMPARE(m_form->groups().asString("NomeLider"), QStringLiteral("Davi Mudou")); // looked up everywhere
    // Switching congregations reloads the leader list and the groups. The north congregation has
    // no groups.
    chooseText(REQUIRE_CHILD(QComboBox, m_form.get(), "igrejaCombo"), QStringLiteral("Congregação Norte"));
    QCOMPARE(comboItems(lider), QStringList({"Bruno Norte", "Carla Norte", "Davi Mudou"}));
    QCOMPARE(m_form->groups().recordCount(), 0);
}

void TestGroups::newGroupNeedsACongregation()
{
    QVERIFY(openForm());
    // Clearing the combo and applying the scope leaves no congregation chosen, so Insert is
    // refused and focus returns to the combo.
    REQUIRE_CHILD(QComboBox, m_form.get(), "igrejaCombo")->setCurrentIndex(-1);
    m_form->scope()->apply();
    REQUIRE_CHILD(ui::DbNavigator, m_form.get(), "navigator")->press(Nav::Insert);
    QCOMPARE(m_form->groups().state(), State::Browse);
    QCOMPARE(m_dialogs.transcript(), QList<Entry>{info(QStringLiteral("Ops! Qual igreja?"))});
    QCOMPARE(QApplication::focusWidget(), REQUIRE_CHILD(QWidget, m_form.get(), "igrejaCombo"));

    m_dialogs.clear();
    // Selecting north in TDm and calling activate brings the form's scope up to date.
    QVERIFY(m_dm->setCurrentCongregation(m_norte));
    m_form->scope()->activate();
    REQUIRE_CHILD(QTabWidget, m_form.get(), "paginas")->setCurrentIndex(1);
    REQUIRE_CHILD(ui::DbNavigator, m_form.get(), "navigator")->press(Nav::Insert);
    // Insert pressed on tab 1 switches back to tab 0 and focuses the name edit.
    QCOMPARE(REQUIRE_CHILD(QTabWidget, m_form.get(), "paginas")->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), REQUIRE_CHILD(QWidget, m_form.get(), "nomeGrupEdit"));
    typeText(REQUIRE_CHILD(QWidget, m_form.get(), "nomeGrupEdit"), QStringLiteral("Célula Norte"));
    REQUIRE_CHILD(ui::DbNavigator, m_form.get(), "navigator")->press(Nav::Post);
    // The new group takes the current congregation's code in CdIgr2.
    QCOMPARE(m_db->lookup(QStringLiteral("TbGrup1"), "NomeGrup", QStringLiteral("Célula Norte"), "CdIgr2").toInt(),
             m_norte);
}

void TestGroups::consultOnlySaveAndDeleteAreRefused()
{
    addGroup(QStringLiteral("Casais"), m_sede);
    QVERIFY(openForm());
    // Inserted after the form opened. From this point both Post and Delete are refused.
    m_db->insert(QStringLiteral("TbAcesso"),
                 {{"Usuario", "visita"}, {"Data", QDate(2025, 6, 10)}, {"HoraInicio", QTime(9, 0)}, {"Login", false}});
    typeText(REQUIRE_CHILD(QWidget, m_form.get(), "nomeGrupEdit"), QStringLiteral(" Proibido"));
    REQUIRE_CHILD(ui::DbNavigator, m_form.get(), "navigator")->press(Nav::Post);
    REQUIRE_CHILD(ui::DbNavigator, m_form.get(), "navigator")->press(Nav::Delete);
    const Entry refused = info(QStringLiteral("Procedimento não autorizado!"));
    // Each refusal is a beep followed by the message. The edit returns to Browse and the stored
    // name stays unchanged.
    QCOMPARE(m_dialogs.transcript(),
             QList<Entry>({{QStringLiteral("beep"), {}}, refused, {QStringLiteral("beep"), {}}, refused}));
    QCOMPARE(m_form->groups().state(), State::Browse);
    QCOMPARE(m_db->count(QStringLiteral("TbGrup1"), db::Filter::eq("NomeGrup", QStringLiteral("Casais"))), 1);
}

void TestGroups::participantReportListsEveryGroup()
{
    const int ana = addMember(QStringLiteral("Ana Souza"), m_sede);
    const int bia = addMember(QStringLiteral("Bia Lima"), m_sede);
    const int moved = addMember(QStringLiteral("Caio Mudou"), m_norte);
    const int casais = addGroup(QStringLiteral("Casais"), m_sede, ana);
    const int jovens = addGroup(QStringLiteral("Jovens"), m_sede, bia);
    addGroup(QStringLiteral("Outra Igreja"), m_norte);
    addParticipant(casais, bia);
    addParticipant(jovens, moved);
    addParticipant(jovens, ana);
    QVERIFY(openForm());
    m_form->groups().last(); // whichever group is current
    // Passing true prints participants under each group, and every seat group is covered whatever
    // the current record is.
    const report::RenderedDocument doc = community::TFPrintGrup::document(*m_db, m_form->groups(), m_sede, true, Now);
    QCOMPARE(doc.pages.size(), 1);
    const QStringList texts = doc.pageTexts(0);
    QVERIFY(texts.contains(QString::fromUtf8(community::TFPrintGrup::Title)));
    QVERIFY(!texts.contains(QStringLiteral("Outra Igreja")));
    // Two seat groups give two "Participantes" headings. The north group is left out.
    QCOMPARE(texts.count(QStringLiteral("Participantes")), 2);
    // A single page carries a single page number.
    QCOMPARE(texts.filter(QStringLiteral("Pag.")).size(), 1);
    QVERIFY(texts.contains(QStringLiteral("Grupos:")));
    // Reading order: each group, its leader, then its participants by short name.
    QStringList order;
    for (const QString& t : texts)
        if (QStringList{"Casais", "Jovens", "Ana Souza", "Bia Lima", "Caio Mudou"}.contains(t))
            order << t;
    // The page header names the group at the top of the page first.
    QCOMPARE(order, QStringList({"Casais", "Casais", "Ana Souza", "Bia Lima", "Jovens", "Bia Lima", "Ana Souza",
                                 "Caio Mudou"}));

    // Passing false prints the group list alone: a "Nome do Líder" column and no participant
    // headings.
    const report::RenderedDocument list = community::TFPrintGrup::document(*m_db, m_form->groups(), m_sede, false, Now);
    QCOMPARE(list.pageTexts(0).count(QStringLiteral("Participantes")), 0);
    QVERIFY(list.pageTexts(0).contains(QStringLiteral("Nome do Líder")));
}

void TestGroups::nothingToPrintOrAttendWithoutGroups()
{
    // The only group belongs to the north congregation, so the seat has nothing to print and no
    // group to add participants to.
    addGroup(QStringLiteral("Outra Igreja"), m_norte);
    QVERIFY(openForm());
    m_form->print(true);
    REQUIRE_CHILD(QPushButton, m_form.get(), "novoButton")->click();
    // print and novoButton each show their own message and open nothing.
    QCOMPARE(m_dialogs.transcript(),
             QList<Entry>({info(QStringLiteral("Não há registro para impressão!")),
                           info(QStringLiteral("Não há Grupo para cadastro de participantes!"))}));
}

QTEST_MAIN(TestGroups)
#include "tst_groups.moc"
