/*
 * Drives the internal transfer of a member between congregations, both through the
 * TFTransfereMembro form and through transferMember called directly on a TbCad table. init creates
 * Sede and Vila Nova with five members of kinds 1 to 4, each with a TbAniv row that matches its
 * church and kind, and makes Sede the current congregation. The stored helper takes a snapshot of
 * the TbCad and TbAniv fields a transfer touches, so each check compares whole before and after
 * states. Refusals and engine failures are expected to leave both rows and the table state as they
 * were, while a successful transfer moves both rows and refreshes the target list.
 */
#include "FormTesting.h"
#include "ModalWatch.h"
#include "TestInstallation.h"
#include "forms/FormRegistry.h"
#include "forms/LookupIgreja.h"
#include "forms/TDm.h"
#include "members/MemberForms.h"
#include "members/MemberTransfer.h"
#include "members/TFCredencialOrganize.h"
#include "members/TFTransfereMembro.h"
#include "platform/db/DbError.h"
#include "platform/db/RawAccess.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbRowCombo.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using members::TransferOutcome;

namespace {

// A snapshot of the fields a transfer changes, with defaulted equality so QCOMPARE can compare
// whole snapshots.
struct Stored {
    QVariant codIgr, membro, codGeral, anivIgr, anivMemb;
    bool operator==(const Stored&) const = default;
};

// Lets QCOMPARE print a mismatched Stored by its field values. It is found next to the type by
// argument-dependent lookup.
char* toString(const Stored& s)
{
    return QTest::toString(QStringLiteral("CodIgr=%1 Membro=%2 CodGeral=%3 TbAniv.CdIgr2=%4 TbAniv.Memb=%5")
                               .arg(s.codIgr.toString(), s.membro.toString(), s.codGeral.toString(),
                                    s.anivIgr.toString(), s.anivMemb.toString()));
}

} // namespace

class TestTransfer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void captionsAndCount();
    void memberDropDownMakesTheMemberCurrent();
    void pickingTheTargetListsItsMembersOfEveryKind();
    void refusalsChangeNothing_data();
    void refusalsChangeNothing();
    void transferMovesMemberAndBirthdayRow_data();
    void transferMovesMemberAndBirthdayRow();
    void ruleRefusesWithoutTouchingTheRow_data();
    void ruleRefusesWithoutTouchingTheRow();
    void failedBirthdayRowSavesNothing();
    void memberWithoutBirthdayRowIsTransferred();
    void bothFormsOpenFromTheMenuRegistry();

private:
    Stored stored(qint64 registro) const;
    void openForm();
    void chooseMember(const QString& name);
    void pickTarget(const QString& name);
    void confirm(bool asInactive = false);
    void breakBirthdayUpdates();
    QStringList targetNames() const;

    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<members::TFTransfereMembro> m_form;
    ui::ScriptedDialogs m_dialogs;
    qint64 m_sede = 0, m_vila = 0;
    qint64 m_ana = 0, m_bruno = 0, m_carla = 0;
};

void TestTransfer::init()
{
    m_installation = std::make_unique<TestInstallation>(m_dialogs);
    m_db = &m_installation->db();
    m_dm = std::make_unique<forms::TDm>(*m_db);
    // Sede is created first and Vila Nova second, and their codes are kept for the checks.
    m_sede = m_db->insert("TbIgr2", {{"Igreja", "Sede"}});
    m_vila = m_db->insert("TbIgr2", {{"Igreja", "Vila Nova"}});
    const auto member = [&](const QString& name, qint64 church, int kind, int codGeral) {
        const qint64 reg = m_db->insert("TbCad", {{"Nome", name},
                                                  {"CodIgr", church},
                                                  {"Membro", kind},
                                                  {"CodGeral", codGeral},
                                                  {"Pai", "Pai de " + name},
                                                  {"Mae", "Mãe de " + name}});
        // Each member gets a TbAniv row in the same church, with the kind as text, so a transfer
        // has a row to move.
        m_db->insert("TbAniv",
                     {{"Registro", reg}, {"DatAniv", "05/17"}, {"Memb", QString::number(kind)}, {"CdIgr2", church}});
        return reg;
    };
    m_ana = member("Ana Lima", m_sede, 1, 1001);
    m_bruno = member("Bruno Reis", m_sede, 1, 2001);
    m_carla = member("Carla Dias", m_vila, 3, 1002);
    // Members of kinds 2 and 4 in Vila Nova show that the target list includes every kind.
    member("Álvaro Neto", m_vila, 2, 2002);
    member("Zélia Rocha", m_vila, 4, 3002);
    // Starts on Sede, the home of Ana and Bruno.
    m_dm->setCurrentCongregation(int(m_sede));
}

void TestTransfer::cleanup()
{
    // Any scripted question left unasked fails the test before the objects are torn down.
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    m_form.reset();
    m_dm.reset();
    m_db = nullptr;
    m_installation.reset();
    // Clears the dialog record so the next test function starts with an empty transcript.
    m_dialogs.clear();
}

Stored TestTransfer::stored(qint64 registro) const
{
    const auto cad = [&](const char* f) { return m_db->lookup("TbCad", "Registro", registro, f); };
    const auto aniv = [&](const char* f) { return m_db->lookup("TbAniv", "Registro", registro, f); };
    // Each TbCad and TbAniv value is read by Registro and converted, except Memb, which stays
    // text.
    return {cad("CodIgr").toInt(), cad("Membro").toInt(), cad("CodGeral").toInt(), aniv("CdIgr2").toInt(),
            aniv("Memb").toString()};
}

void TestTransfer::openForm()
{
    m_form = std::make_unique<members::TFTransfereMembro>(*m_dm);
    m_form->show();
}

void TestTransfer::chooseMember(const QString& name)
{
    chooseText(REQUIRE_CHILD(ui::DbRowCombo, m_form.get(), "membroCombo"), name);
    // Choosing in the combo must also move the form's members table to that row.
    QCOMPARE(m_form->members().asString("Nome"), name);
}

void TestTransfer::pickTarget(const QString& name)
{
    // Choosing a church in this lookup sets the transfer target.
    chooseText(REQUIRE_CHILD(forms::LookupIgreja, m_form.get(), "lookupIgreja"), name);
}

void TestTransfer::confirm(bool asInactive)
{
    // The checkbox is always set to the requested value before the click, so an earlier state
    // cannot carry over.
    REQUIRE_CHILD(QCheckBox, m_form.get(), "inativoCheck")->setChecked(asInactive);
    REQUIRE_CHILD(QPushButton, m_form.get(), "confirmarButton")->click();
}

QStringList TestTransfer::targetNames() const
{
    QStringList names;
    const db::Table& t = m_form->targetMembers();
    for (int row = 0; row < t.recordCount(); ++row)
        names << t.valueAt(row, "Nome").toString();
    return names;
}

// A trigger refuses every change of a birthday row: the engine's own refusal, as a damaged or locked row would give.
void TestTransfer::breakBirthdayUpdates()
{
    // The server branch uses PL/pgSQL, which needs a trigger function before the trigger. The
    // other branch raises inside the trigger body.
    if (m_db->location().isServer()) {
        db::RawAccess::execute(*m_db, "CREATE FUNCTION aniv_refuse() RETURNS trigger AS $$ BEGIN "
                                      "RAISE EXCEPTION 'birthday row locked'; END $$ LANGUAGE plpgsql");
        db::RawAccess::execute(*m_db, "CREATE TRIGGER aniv_locked BEFORE UPDATE ON \"TbAniv\" "
                                      "FOR EACH ROW EXECUTE FUNCTION aniv_refuse()");
    } else {
        db::RawAccess::execute(*m_db, "CREATE TRIGGER aniv_locked BEFORE UPDATE ON TbAniv "
                                      "BEGIN SELECT RAISE(ABORT, 'birthday row locked'); END");
    }
}

void TestTransfer::captionsAndCount()
{
    openForm();
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Transferência Interna de Membros"));
    QCOMPARE(REQUIRE_CHILD(QWidget, m_form.get(), "membroGroup")->property("title").toString(),
             QStringLiteral(" MEMBRO "));
    QCOMPARE(REQUIRE_CHILD(QWidget, m_form.get(), "transferirGroup")->property("title").toString(),
             QStringLiteral(" TRANSFERIR PARA "));
    QCOMPARE(REQUIRE_CHILD(QCheckBox, m_form.get(), "inativoCheck")->text(), QStringLiteral("Transferir como Inativo"));
    QCOMPARE(REQUIRE_CHILD(QPushButton, m_form.get(), "confirmarButton")->text(),
             QStringLiteral("Confirmar Transferência"));
    // No target yet, whatever the current congregation is: nothing listed.
    QCOMPARE(REQUIRE_CHILD(forms::LookupIgreja, m_form.get(), "lookupIgreja")->currentCode(), 0);
    // The member count is shown padded to six digits.
    QCOMPARE(REQUIRE_CHILD(QLineEdit, m_form.get(), "totalEdit")->text(), QStringLiteral("000000"));
    // The detail boxes only show the chosen member and cannot be edited.
    for (const char* box : {"nomeEdit", "registroEdit", "igrejaEdit", "paiEdit", "maeEdit"})
        QVERIFY2(REQUIRE_CHILD(ui::DbEdit, m_form.get(), box)->isReadOnly(), box);
}

void TestTransfer::memberDropDownMakesTheMemberCurrent()
{
    openForm();
    auto* combo = REQUIRE_CHILD(ui::DbRowCombo, m_form.get(), "membroCombo");
    // The drop-down lists members from every congregation, ordered by name with accents ignored,
    // so Álvaro comes before Ana.
    QCOMPARE(comboItems(combo), (QStringList{"Álvaro Neto", "Ana Lima", "Bruno Reis", "Carla Dias", "Zélia Rocha"}));
    chooseMember("Carla Dias");
    QCOMPARE(REQUIRE_CHILD(ui::DbEdit, m_form.get(), "registroEdit")->text(), QString::number(m_carla));
    QCOMPARE(REQUIRE_CHILD(ui::DbEdit, m_form.get(), "paiEdit")->text(), QStringLiteral("Pai de Carla Dias"));
    QCOMPARE(REQUIRE_CHILD(ui::DbEdit, m_form.get(), "maeEdit")->text(), QStringLiteral("Mãe de Carla Dias"));
    QCOMPARE(REQUIRE_CHILD(ui::DbEdit, m_form.get(), "igrejaEdit")->text(), QStringLiteral("Vila Nova"));

    // Typing searches the names in their order, accents aside, and the drop-down follows.
    combo->search(QStringLiteral("bru"));
    QCOMPARE(m_form->members().asString("Nome"), QStringLiteral("Bruno Reis"));
    QCOMPARE(combo->currentText(), QStringLiteral("Bruno Reis"));
}

void TestTransfer::pickingTheTargetListsItsMembersOfEveryKind()
{
    openForm();
    pickTarget("Vila Nova");
    // Choosing a target also makes it the current congregation of the data module.
    QCOMPARE(m_dm->currentCongregation(), int(m_vila));
    // The list has three members of Vila Nova, whatever their kind.
    QCOMPARE(targetNames(), (QStringList{"Álvaro Neto", "Carla Dias", "Zélia Rocha"}));
    QCOMPARE(REQUIRE_CHILD(QLineEdit, m_form.get(), "totalEdit")->text(), QStringLiteral("000003"));
    auto* grid = REQUIRE_CHILD(ui::DbGrid, m_form.get(), "membrosGrid");
    QCOMPARE(grid->model()->columnCount(), 2);
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Registro"));
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));

    pickTarget("Sede");
    QCOMPARE(m_dm->currentCongregation(), int(m_sede));
    QCOMPARE(targetNames(), (QStringList{"Ana Lima", "Bruno Reis"}));
    QCOMPARE(REQUIRE_CHILD(QLineEdit, m_form.get(), "totalEdit")->text(), QStringLiteral("000002"));
}

void TestTransfer::refusalsChangeNothing_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message");
    QTest::newRow("no target") << QString() << "Escolha uma igreja!";
    QTest::newRow("same congregation") << "Sede"
                                       << "O membro não pode ser transferido para a mesma igreja!";
}

void TestTransfer::refusalsChangeNothing()
{
    QFETCH(QString, target);
    QFETCH(QString, message);
    const Stored before = stored(m_ana);
    openForm();
    chooseMember("Ana Lima");
    if (!target.isEmpty())
        pickTarget(target);
    // Confirming as inactive still changes nothing when the target is missing or is the member's
    // own congregation.
    confirm(true);
    QCOMPARE(m_dialogs.texts(), QStringList{message});
    QCOMPARE(stored(m_ana), before);
    // A refusal leaves the members table in browse mode, still on Sede.
    QCOMPARE(m_form->members().state(), db::DataSet::State::Browse);
    QCOMPARE(m_form->members().asInt("CodIgr"), int(m_sede));
}

void TestTransfer::transferMovesMemberAndBirthdayRow_data()
{
    QTest::addColumn<bool>("asInactive");
    QTest::addColumn<int>("kind");
    QTest::newRow("active") << false << 1;
    // Transferring as inactive is expected to store kind 2 in both TbCad and TbAniv.
    QTest::newRow("as inactive, into the target's archive") << true << 2;
}

void TestTransfer::transferMovesMemberAndBirthdayRow()
{
    QFETCH(bool, asInactive);
    QFETCH(int, kind);
    openForm();
    chooseMember("Bruno Reis");
    pickTarget("Vila Nova");
    confirm(asInactive);

    QCOMPARE(m_dialogs.texts(), QStringList{"Membro transferido com sucesso!"});
    // CodGeral keeps the old congregation's code; the birthday row follows the member.
    QCOMPARE(stored(m_bruno), (Stored{int(m_vila), kind, 2001, int(m_vila), QString::number(kind)}));
    // Only the chosen member moves; Ana stays in Sede.
    QCOMPARE(stored(m_ana).codIgr, QVariant(int(m_sede)));

    QCOMPARE(targetNames(), (QStringList{"Álvaro Neto", "Bruno Reis", "Carla Dias", "Zélia Rocha"}));
    // The transferred member becomes the current row of the target list, and the count rises to
    // four.
    QCOMPARE(m_form->targetMembers().asString("Nome"), QStringLiteral("Bruno Reis"));
    QCOMPARE(REQUIRE_CHILD(QLineEdit, m_form.get(), "totalEdit")->text(), QStringLiteral("000004"));
    QCOMPARE(m_form->members().state(), db::DataSet::State::Browse);
    QCOMPARE(m_form->members().asString("Nome"), QStringLiteral("Bruno Reis"));
    QCOMPARE(m_form->members().asInt("CodIgr"), int(m_vila));

    // Transferred again to where it now is: refused.
    m_dialogs.clear();
    // The member now belongs to Vila Nova, so transferring again to the selected target is
    // refused.
    confirm(false);
    QCOMPARE(m_dialogs.texts(), QStringList{"O membro não pode ser transferido para a mesma igreja!"});
}

void TestTransfer::ruleRefusesWithoutTouchingTheRow_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("outcome");
    QTest::newRow("none") << 0 << int(TransferOutcome::NoTarget);
    QTest::newRow("own") << 1 << int(TransferOutcome::SameCongregation);
}

void TestTransfer::ruleRefusesWithoutTouchingTheRow()
{
    QFETCH(int, target);
    QFETCH(int, outcome);
    db::Table members(*m_db, "TbCad");
    members.open();
    QVERIFY(members.locate("Registro", m_ana));
    const Stored before = stored(m_ana);
    // Row "own" passes Sede, Ana's congregation; "none" passes 0.
    QCOMPARE(int(members::transferMember(members, target == 1 ? int(m_sede) : 0, true)), outcome);
    // A refused transfer never leaves the table in edit mode.
    QCOMPARE(members.state(), db::DataSet::State::Browse);
    QCOMPARE(stored(m_ana), before);
}

void TestTransfer::failedBirthdayRowSavesNothing()
{
    // Installs the trigger first so the TbAniv update fails partway through the transfer.
    breakBirthdayUpdates();
    const Stored before = stored(m_bruno);
    {
        db::Table members(*m_db, "TbCad");
        members.open();
        QVERIFY(members.locate("Registro", m_bruno));
        // The engine's error reaches the caller as a DbError after the TbCad change has been
        // undone.
        QVERIFY_THROWS_EXCEPTION(db::DbError, members::transferMember(members, int(m_vila), true));
        // Afterwards the table is back in browse mode with the original CodIgr and Membro.
        QCOMPARE(members.state(), db::DataSet::State::Browse);
        QCOMPARE(members.asInt("CodIgr"), int(m_sede));
        QCOMPARE(members.asInt("Membro"), 1);
        QCOMPARE(stored(m_bruno), before);
    }

    openForm();
    chooseMember("Bruno Reis");
    pickTarget("Vila Nova");
    confirm(true);
    const QList<ui::ScriptedDialogs::Entry> shown = m_dialogs.transcript();
    // Through the form the same failure shows exactly one error dialog and no success message.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, QStringLiteral("error"));
    QCOMPARE(stored(m_bruno), before);
    QCOMPARE(m_form->members().state(), db::DataSet::State::Browse);
    QCOMPARE(m_form->members().asInt("CodIgr"), int(m_sede));
    // The target list is unchanged, so it still has no Bruno.
    QCOMPARE(targetNames(), (QStringList{"Álvaro Neto", "Carla Dias", "Zélia Rocha"}));
}

void TestTransfer::memberWithoutBirthdayRowIsTransferred()
{
    // Removes Ana's TbAniv row before the transfer.
    m_db->remove("TbAniv", db::Filter::eq("Registro", m_ana));
    db::Table members(*m_db, "TbCad");
    members.open();
    QVERIFY(members.locate("Registro", m_ana));
    // A missing birthday row does not stop the transfer, and none is created.
    QCOMPARE(members::transferMember(members, int(m_vila), false), TransferOutcome::Transferred);
    QCOMPARE(m_db->lookup("TbCad", "Registro", m_ana, "CodIgr").toInt(), int(m_vila));
    QCOMPARE(m_db->count("TbAniv", db::Filter::eq("Registro", m_ana)), qint64(0));
}

void TestTransfer::bothFormsOpenFromTheMenuRegistry()
{
    members::registerMemberForms();
    // An empty request apart from the data module, as opening from the menu registry needs.
    const forms::FormRequest request{*m_dm, nullptr, {}};
    {
        // Closes the form as soon as it runs modally, so open returns.
        const auto watch = onModal<members::TFTransfereMembro>([](members::TFTransfereMembro& f) { f.reject(); });
        QVERIFY(forms::FormRegistry::open("TFTransfereMembro", request));
    }
    {
        const auto watch = onModal<members::TFCredencialOrganize>([](members::TFCredencialOrganize& f) { f.reject(); });
        QVERIFY(forms::FormRegistry::open("TFCredencialOrganize", request));
    }
    // Removes both entries at the end, so the registry keeps nothing this test added.
    forms::FormRegistry::remove("TFTransfereMembro");
    forms::FormRegistry::remove("TFCredencialOrganize");
}

QTEST_MAIN(TestTransfer)
#include "tst_transfer.moc"
