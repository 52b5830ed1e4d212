/*
 * Drives the TFEclesia form, which lists and edits one member's ministry participations in
 * TbEclesi, together with the save rule it shares with the registry. init seeds two congregations,
 * two members, two ministries with their functions, and for the member one current row (no exit
 * date, active) and one previous row (ended 2014, inactive). It also adds another member's row
 * that must never be listed. open builds the form for the member with Sião as the owner's
 * congregation, so every save is expected to write Sião even though the rows and the data module
 * start on Betel. Each check types into the widgets, presses navigator buttons and then compares
 * both the form's table and the stored rows. Every scripted question must be answered before
 * cleanup.
 */
#include "FormTesting.h"
#include "ModalWatch.h"
#include "TestInstallation.h"
#include "churches/ChurchForms.h"
#include "churches/TFCadMinist.h"
#include "forms/TDm.h"
#include "members/ParticipationRule.h"
#include "members/TFEclesia.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/MaskLineEdit.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QLabel>
#include <QToolButton>
#include <QtTest>

#include <memory>

using members::ParticipationOwner;
using members::TFEclesia;
using Nav = ui::DbNavigator::Button;
using State = db::DataSet::State;

namespace {

// The exact text of the warning shown when the exit date falls before the entry date.
const QString kWarning = QStringLiteral("Data de saida menor que data de entrada!");

} // namespace

class TestParticipations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void listsTheRegistrysViewOfTheMember_data();
    void listsTheRegistrysViewOfTheMember();
    void saveRuleSetsCongregationAndActive_data();
    void saveRuleSetsCongregationAndActive();
    void newRowBelongsToTheMemberAndIsSavedByTheRule_data();
    void newRowBelongsToTheMemberAndIsSavedByTheRule();
    void exitBeforeEntryIsWarnedAndNeverSaved();
    void emptyExitDateIsAccepted();
    void choosingAMinistryEmptiesTheFunction();
    void missingMinistryOrFunctionIsRefused_data();
    void missingMinistryOrFunctionIsRefused();
    void closingAbandonsThePendingChange();
    void plusLabelOpensTheMinistriesForm();

private:
    void open(bool current = true);
    // Looks up a named child of the open form through require, so a missing widget is reported
    // with its name.
    template <typename W> W* find(const QString& name) const { return require<W>(m_form.get(), name); }
    ui::DbLookupCombo* ministry() const { return find<ui::DbLookupCombo>(QStringLiteral("cdMinistCombo")); }
    ui::DbLookupCombo* function() const { return find<ui::DbLookupCombo>(QStringLiteral("cdCargoCombo")); }
    ui::DbDateEdit* date(const QString& name) const { return find<ui::DbDateEdit>(name); }
    // Clicks the navigator's button as a user would, so the form's own handlers run.
    void press(Nav b) { find<ui::DbNavigator>(QStringLiteral("navigator"))->button(b)->click(); }
    void typeDate(const QString& box, const QString& digits);
    QStringList listedMinistries() const;
    int participation(const QString& ministry, const QString& function, const QDate& entry, const QDate& exit,
                      bool active);

    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<TFEclesia> m_form;
    ui::ScriptedDialogs m_dialogs;
    // A clock held at 15 March 2024, 10:00, handed to the installation in init.
    os::FixedClock m_clock{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
    // Congregation codes filled in init: Betel holds the seeded rows and Sião is the owner's
    // congregation given to the form.
    int m_betel = 0, m_siao = 0;
    int m_member = 0, m_other = 0;
    // Maps ministry and function names to the codes returned by their inserts, so rows and checks
    // can be written by name.
    QHash<QString, int> m_ministry, m_function;
};

void TestParticipations::initTestCase()
{
    // Registered once for the whole run: plusLabelOpensTheMinistriesForm needs the ministries form
    // behind the "+" captions to open.
    churches::registerNavigatorForms(); // the ministries form behind the "+" captions
}

void TestParticipations::init()
{
    // A new installation for each test function, built with the scripted dialogs and the fixed
    // clock.
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock);
    m_db = &m_installation->db();
    m_betel = int(m_db->insert("TbIgr2", {{"Igreja", "Betel"}, {"Ativo", true}}));
    m_siao = int(m_db->insert("TbIgr2", {{"Igreja", "Sião"}, {"Ativo", true}}));
    m_member = int(m_db->insert("TbCad", {{"Nome", "Maria da Silva"}, {"Membro", 1}, {"CodIgr", m_betel}}));
    m_other = int(m_db->insert("TbCad", {{"Nome", "José Souza"}, {"Membro", 1}, {"CodIgr", m_betel}}));
    for (const char* name : {"Louvor", "Jovens"})
        m_ministry.insert(QString::fromUtf8(name),
                          int(m_db->insert("TbMinis1", {{"Ministerio", QString::fromUtf8(name)}})));
    for (const auto& [name, ministry] :
         QList<QPair<QString, QString>>{{"Regente", "Louvor"}, {"Músico", "Louvor"}, {"Líder", "Jovens"}})
        m_function.insert(name,
                          int(m_db->insert("TbMinis2", {{"CdMinis1", m_ministry[ministry]}, {"SubMinisterio", name}})));
    // The current participation: Louvor/Músico since 1 February 2015, with no exit date and
    // active.
    participation("Louvor", "Músico", QDate(2015, 2, 1), {}, true);
    // The previous participation: Jovens/Líder from 2010 to the end of 2014, inactive.
    participation("Jovens", "Líder", QDate(2010, 1, 10), QDate(2014, 12, 31), false);
    // Another member's participation never shows.
    m_db->insert("TbEclesi", {{"CdIgreja", m_betel},
                              {"CdMembro", m_other},
                              {"CdMinist", m_ministry["Jovens"]},
                              {"CdCargo", m_function["Líder"]},
                              {"DataEntrada", QDate(2020, 1, 1)},
                              {"Ativo", true}});
    m_dm = std::make_unique<forms::TDm>(*m_db);
    // The data module starts on Betel, which is different from the Sião the form is given.
    QVERIFY(m_dm->setCurrentCongregation(m_betel));
}

void TestParticipations::cleanup()
{
    // Fails the test if any question scripted for the dialogs was never asked, listing those
    // questions.
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    // The form is destroyed before the data module it was built on, and the data module before the
    // installation whose database it uses.
    m_form.reset();
    m_dm.reset();
    m_db = nullptr;
    m_installation.reset();
}

int TestParticipations::participation(const QString& ministry, const QString& function, const QDate& entry,
                                      const QDate& exit, bool active)
{
    // Inserts one of the member's rows, always in Betel, and returns its code.
    return int(m_db->insert("TbEclesi", {{"CdIgreja", m_betel},
                                         {"CdMembro", m_member},
                                         {"CdMinist", m_ministry[ministry]},
                                         {"CdCargo", m_function[function]},
                                         {"DataEntrada", entry},
                                         {"DataSaida", exit},
                                         {"Ativo", active}}));
}

void TestParticipations::open(bool current)
{
    // The registry's selector shows Sião: the congregation the rule writes, whatever the member's own.
    m_form = std::make_unique<TFEclesia>(
        *m_dm, ParticipationOwner{m_member, QStringLiteral("Maria da Silva"), m_siao, current});
    QVERIFY(showActive(*m_form));
}

void TestParticipations::typeDate(const QString& box, const QString& digits)
{
    // Focusing and selecting everything first makes the typed digits replace the whole masked
    // date. For example, "01032021" becomes 1 March 2021.
    ui::MaskLineEdit* edit = date(box)->lineEdit();
    edit->setFocus();
    edit->selectAll();
    typeText(edit, digits);
}

QStringList TestParticipations::listedMinistries() const
{
    QStringList out;
    const QAbstractItemModel* model = find<ui::DbGrid>(QStringLiteral("participacoesGrid"))->model();
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->index(row, 0).data().toString() + u'/' + model->index(row, 1).data().toString();
    return out;
}

void TestParticipations::listsTheRegistrysViewOfTheMember_data()
{
    QTest::addColumn<bool>("current");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QColor>("colour");
    // Current participations show the name in blue and list only the row with no exit date.
    QTest::newRow("current participations") << true << QStringList{"Louvor/Músico"} << QColor(Qt::blue);
    // Previous participations show the name in red and list only the ended row.
    QTest::newRow("previous participations") << false << QStringList{"Jovens/Líder"} << QColor(Qt::red);
}

void TestParticipations::listsTheRegistrysViewOfTheMember()
{
    QFETCH(bool, current);
    QFETCH(QStringList, listed);
    QFETCH(QColor, colour);
    open(current);
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Cadastro de Participações em Ministérios"));
    auto* name = find<QLabel>(QStringLiteral("nomeLabel"));
    QCOMPARE(name->text(), QStringLiteral("Maria da Silva"));
    QCOMPARE(name->palette().color(QPalette::WindowText), colour);
    QCOMPARE(listedMinistries(), listed);
    // The lookup combos show the first listed row's ministry and function.
    QCOMPARE(ministry()->currentText(), listed.first().section(u'/', 0, 0));
    QCOMPARE(function()->currentText(), listed.first().section(u'/', 1, 1));

    auto* navigator = find<ui::DbNavigator>(QStringLiteral("navigator"));
    QList<Nav> shown;
    for (Nav b : ui::DbNavigator::allButtons())
        if (navigator->button(b)->isVisibleTo(m_form.get()))
            shown << b;
    // Only these eight buttons are visible, in this order.
    QCOMPARE(shown, (QList<Nav>{Nav::First, Nav::Prior, Nav::Next, Nav::Last, Nav::Insert, Nav::Edit, Nav::Post,
                                Nav::Cancel}));
    const QAbstractItemModel* grid = find<ui::DbGrid>(QStringLiteral("participacoesGrid"))->model();
    QStringList titles;
    for (int c = 0; c < grid->columnCount(); ++c)
        titles << grid->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titles, (QStringList{"Ministerio", "Função", "Data Entrada", "Data Consagração", "Objetivo Entrada",
                                  "Data Saida", "Motivo Saida"}));
}

void TestParticipations::saveRuleSetsCongregationAndActive_data()
{
    QTest::addColumn<QDate>("exit");
    QTest::addColumn<bool>("active");
    QTest::newRow("no exit date") << QDate() << true;
    QTest::newRow("exit date") << QDate(2023, 6, 30) << false;
}

// The rule the registry reuses, on a table of its own: nothing of the form is needed.
void TestParticipations::saveRuleSetsCongregationAndActive()
{
    QFETCH(QDate, exit);
    QFETCH(bool, active);
    // A bare table with the rule attached shows that the save rule works without the form.
    db::Table table(*m_db, QStringLiteral("TbEclesi"));
    QObject context;
    // The lambda supplies the congregation the rule writes, here Sião, on every post.
    members::keepParticipationRule(table, &context, [this] { return m_siao; });
    table.setFilter(db::Filter::eq(QStringLiteral("CdMembro"), m_member));
    table.setIndexName(QStringLiteral("is_CdMembro"));
    table.open();
    table.last(); // the current one, from 2015, active and of Betel
    table.edit();
    table.setValue(QStringLiteral("DataSaida"), exit);
    // Posting is where the rule applies: Ativo is set from whether DataSaida is empty, and
    // CdIgreja is replaced.
    QVERIFY(table.post());
    const qint64 cod = table.value(QStringLiteral("Cod")).toLongLong();
    // The 2015 row was active and in Betel; after the post it must be in Sião with Ativo matching
    // the exit date.
    QCOMPARE(m_db->count("TbEclesi", db::Filter::eq("Cod", cod) && db::Filter::eq("Ativo", active) &&
                                         db::Filter::eq("CdIgreja", m_siao)),
             1);
}

void TestParticipations::newRowBelongsToTheMemberAndIsSavedByTheRule_data()
{
    QTest::addColumn<QString>("exit"); // typed digits; empty for none
    QTest::addColumn<bool>("active");
    QTest::addColumn<QStringList>("listedAfter");
    QTest::newRow("current, no exit date") << "" << true << QStringList{"Louvor/Músico", "Louvor/Regente"};
    // With an exit date the new row is saved as inactive, so it no longer appears among the
    // current participations.
    QTest::newRow("with an exit date, leaves the current list") << "31122023" << false << QStringList{"Louvor/Músico"};
}

void TestParticipations::newRowBelongsToTheMemberAndIsSavedByTheRule()
{
    QFETCH(QString, exit);
    QFETCH(bool, active);
    QFETCH(QStringList, listedAfter);
    open(true);
    press(Nav::Insert);
    QCOMPARE(m_form->participations().state(), State::Insert);
    // Insert puts the focus on the ministry combo, ready for the first choice.
    QCOMPARE(m_form->focusWidget(), ministry());
    chooseText(ministry(), QStringLiteral("Louvor"));
    chooseText(function(), QStringLiteral("Regente"));
    // Typed as day, month, year: 1 March 2021, which the stored DataEntrada is compared with
    // below.
    typeDate(QStringLiteral("dataEntradaEdit"), QStringLiteral("01032021"));
    if (!exit.isEmpty())
        typeDate(QStringLiteral("dataSaidaEdit"), exit);
    typeText(find<ui::DbEdit>(QStringLiteral("objetivoEntradaEdit")), QStringLiteral("Servir"));
    press(Nav::Post);
    QCOMPARE(m_form->participations().state(), State::Browse);
    // A clean save shows no dialog at all; on failure the message lists the texts that were shown.
    QVERIFY2(m_dialogs.transcript().isEmpty(), qPrintable(m_dialogs.texts().join(u'|')));

    // The Regente function is used by no seeded row, so exactly one match means the new row was
    // saved once.
    const db::Filter saved = db::Filter::eq("CdCargo", m_function["Regente"]);
    QCOMPARE(m_db->count("TbEclesi", saved), 1);
    // The new row belongs to the member and is saved in Sião, with Ativo following the exit date
    // and the chosen ministry and entry date.
    QCOMPARE(m_db->count("TbEclesi", saved && db::Filter::eq("CdMembro", m_member) &&
                                         db::Filter::eq("CdIgreja", m_siao) && db::Filter::eq("Ativo", active) &&
                                         db::Filter::eq("DataEntrada", QDate(2021, 3, 1)) &&
                                         db::Filter::eq("CdMinist", m_ministry["Louvor"])),
             1);
    QCOMPARE(listedMinistries(), listedAfter);
}

void TestParticipations::exitBeforeEntryIsWarnedAndNeverSaved()
{
    open(true);
    QCOMPARE(listedMinistries(), QStringList{"Louvor/Músico"});
    // 31/01/2015 is one day before the entry date, and typing it alone puts the table into edit
    // mode.
    typeDate(QStringLiteral("dataSaidaEdit"), QStringLiteral("31012015")); // entry is 01/02/2015
    QCOMPARE(m_form->participations().state(), State::Edit);
    QVERIFY(m_dialogs.transcript().isEmpty()); // nothing said while typing
    // Leaving the field is what triggers the check, and the focus then goes back to the entry
    // date.
    QTest::keyClick(date(QStringLiteral("dataSaidaEdit"))->lineEdit(), Qt::Key_Tab);
    QCOMPARE(m_dialogs.transcript(), (QList<ui::ScriptedDialogs::Entry>{{QStringLiteral("warning"), kWarning}}));
    // QTRY_COMPARE keeps polling until the focus arrives or time runs out, so a focus change made
    // after queued events is still seen.
    QTRY_COMPARE(m_form->focusWidget(), date(QStringLiteral("dataEntradaEdit"))->lineEdit());

    // Saving as it stands is refused with the same warning.
    m_dialogs.clear();
    press(Nav::Post);
    // Post is refused with the same single warning, and the table stays in edit.
    QCOMPARE(m_dialogs.texts(), QStringList{kWarning});
    QCOMPARE(m_form->participations().state(), State::Edit);
    // Only the 2014 row has an exit date in storage, so the wrong date was never written.
    QCOMPARE(m_db->count("TbEclesi", db::Filter::notNull("DataSaida") && db::Filter::eq("CdMembro", m_member)), 1);

    // Corrected, it goes through.
    m_dialogs.clear();
    // An exit on the same day as the entry, 01/02/2015, is accepted.
    typeDate(QStringLiteral("dataSaidaEdit"), QStringLiteral("01022015"));
    QTest::keyClick(date(QStringLiteral("dataSaidaEdit"))->lineEdit(), Qt::Key_Tab);
    press(Nav::Post);
    QVERIFY2(m_dialogs.transcript().isEmpty(), qPrintable(m_dialogs.texts().join(u'|')));
    // The corrected row is saved with that exit date and as inactive.
    QCOMPARE(m_db->count("TbEclesi", db::Filter::eq("DataSaida", QDate(2015, 2, 1)) && db::Filter::eq("Ativo", false)),
             1);
}

void TestParticipations::emptyExitDateIsAccepted()
{
    // Opens the previous participations, so the ended Jovens/Líder row is the one being edited.
    open(false); // the previous participation, ended in 2014
    ui::MaskLineEdit* exit = date(QStringLiteral("dataSaidaEdit"))->lineEdit();
    exit->setFocus();
    exit->selectAll();
    // Clearing the selected text leaves the mask empty, which the field stores as null on Tab.
    QTest::keyClick(exit, Qt::Key_Backspace);
    QTest::keyClick(exit, Qt::Key_Tab);
    QVERIFY(m_form->participations().isNull(QStringLiteral("DataSaida")));
    press(Nav::Post);
    QVERIFY2(m_dialogs.transcript().isEmpty(), qPrintable(m_dialogs.texts().join(u'|')));
    // Current again, and saved for the registry's congregation.
    QCOMPARE(m_db->count("TbEclesi", db::Filter::eq("CdCargo", m_function["Líder"]) &&
                                         db::Filter::eq("CdMembro", m_member) && db::Filter::isNull("DataSaida") &&
                                         db::Filter::eq("Ativo", true) && db::Filter::eq("CdIgreja", m_siao)),
             1);
    // Once the exit date is cleared the row is current, so the previous list becomes empty.
    QVERIFY(listedMinistries().isEmpty()); // it left the previous participations
}

void TestParticipations::choosingAMinistryEmptiesTheFunction()
{
    open(true);
    // The function combo offers only the functions of the row's ministry, Louvor.
    QCOMPARE(comboItems(function()), (QStringList{"Músico", "Regente"}));
    QCOMPARE(function()->currentText(), QStringLiteral("Músico"));

    // Choosing a ministry puts the row in edit mode, clears its function and reloads the function
    // list for Jovens.
    chooseText(ministry(), QStringLiteral("Jovens"));
    db::Table& t = m_form->participations();
    QCOMPARE(t.state(), State::Edit);
    QVERIFY(t.isNull(QStringLiteral("CdCargo")));
    QCOMPARE(function()->currentIndex(), -1);
    QCOMPARE(comboItems(function()), QStringList{"Líder"});
    chooseText(function(), QStringLiteral("Líder"));
    QCOMPARE(t.asInt(QStringLiteral("CdCargo")), m_function["Líder"]);

    // F7 empties a drop-down; emptying the ministry empties the function too.
    QTest::keyClick(function(), Qt::Key_F7);
    QVERIFY(t.isNull(QStringLiteral("CdCargo")));
    chooseText(function(), QStringLiteral("Líder"));
    // Clearing the ministry also clears the function and leaves the function list empty.
    QTest::keyClick(ministry(), Qt::Key_F7);
    QVERIFY(t.isNull(QStringLiteral("CdMinist")));
    QVERIFY(t.isNull(QStringLiteral("CdCargo")));
    QVERIFY(comboItems(function()).isEmpty());

    // Cancelling shows the row's own ministry's functions again.
    press(Nav::Cancel);
    QCOMPARE(comboItems(function()), (QStringList{"Músico", "Regente"}));
    QCOMPARE(function()->currentText(), QStringLiteral("Músico"));
}

void TestParticipations::missingMinistryOrFunctionIsRefused_data()
{
    QTest::addColumn<QString>("ministryChosen");
    QTest::addColumn<QString>("missing");
    // With no ministry chosen, the function cannot be chosen either, and the message names
    // CdMinist.
    QTest::newRow("no ministry") << ""
                                 << "CdMinist";
    QTest::newRow("no function") << "Louvor"
                                 << "CdCargo";
}

void TestParticipations::missingMinistryOrFunctionIsRefused()
{
    QFETCH(QString, ministryChosen);
    QFETCH(QString, missing);
    open(true);
    // The row count before Insert, so a refused post can be shown to add nothing.
    const qint64 before = m_db->count("TbEclesi");
    press(Nav::Insert);
    if (!ministryChosen.isEmpty())
        chooseText(ministry(), ministryChosen);
    typeDate(QStringLiteral("dataEntradaEdit"), QStringLiteral("01032021"));
    press(Nav::Post);
    // The refused post leaves the row in insert mode, with exactly one error dialog that names the
    // missing field.
    QCOMPARE(m_form->participations().state(), State::Insert);
    QCOMPARE(m_db->count("TbEclesi"), before);
    QCOMPARE(m_dialogs.transcript().size(), 1);
    QCOMPARE(m_dialogs.transcript().first().kind, QStringLiteral("error"));
    QVERIFY2(m_dialogs.transcript().first().text.contains(missing), qPrintable(m_dialogs.texts().join(u'|')));
    // Leaves insert mode before the form is destroyed.
    press(Nav::Cancel);
}

void TestParticipations::closingAbandonsThePendingChange()
{
    open(true);
    chooseText(ministry(), QStringLiteral("Jovens"));
    chooseText(function(), QStringLiteral("Líder"));
    QCOMPARE(m_form->participations().state(), State::Edit);
    // Escape closes the form while the row is still in edit mode.
    QTest::keyClick(m_form.get(), Qt::Key_Escape);
    QVERIFY(!m_form->isVisible());
    // The original Louvor/Músico row is unchanged in storage, and the member still has exactly the
    // two seeded rows.
    QCOMPARE(m_db->count("TbEclesi", db::Filter::eq("CdMembro", m_member) &&
                                         db::Filter::eq("CdMinist", m_ministry["Louvor"]) &&
                                         db::Filter::eq("CdCargo", m_function["Músico"])),
             1);
    QCOMPARE(m_db->count("TbEclesi", db::Filter::eq("CdMembro", m_member)), 2);
    // Closing asks no question about the pending change, so cleanup's check for unanswered
    // questions also holds.
    QVERIFY(m_dialogs.transcript().isEmpty());
}

void TestParticipations::plusLabelOpensTheMinistriesForm()
{
    open(true);
    QLabel* plus = nullptr;
    // The label is found by its text, which is the caption of the "+" link.
    for (QLabel* label : m_form->findChildren<QLabel*>())
        if (label->text() == QStringLiteral("Ministério +"))
            plus = label;
    QVERIFY(plus);
    // Registers a handler that runs when TFCadMinist opens modally. It saves a new ministry and
    // then closes the form.
    const auto ministries = onModal<churches::TFCadMinist>([&](churches::TFCadMinist& form) {
        form.ministries().append();
        form.ministries().setValue(QStringLiteral("Ministerio"), QStringLiteral("Intercessão"));
        QVERIFY(form.ministries().post());
        form.reject();
    });
    // Clicking the caption opens the ministries form; when it closes, the combo shows the ministry
    // that was just saved.
    QTest::mouseClick(plus, Qt::LeftButton);
    QVERIFY(comboItems(ministry()).contains(QStringLiteral("Intercessão")));
}

QTEST_MAIN(TestParticipations)
#include "tst_participations.moc"
