/*
 * Tests that a congregation in TbIgr2 can be deleted from the register's list only when no other
 * record points at it. Each test gets a fresh installation and data module from init and seeds
 * rows straight into the database. It then drives TFIgrejas through deleteFromTheList, which
 * presses Ctrl+Delete on the list grid with a yes queued and returns the dialog texts shown.
 * Results are checked against both the dialog texts and row counts in TbIgr2. One test matches
 * congregationDependents against every congregation field in the schema, so a new table with such
 * a field must also be added to that list.
 */
#include "FormTesting.h"
#include "TestInstallation.h"
#include "churches/CongregationUsage.h"
#include "churches/TFIgrejas.h"
#include "datastore/Schema.h"
#include "forms/TDm.h"
#include "platform/db/Database.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QTabWidget>
#include <QtTest>

#include <memory>

using churches::TFIgrejas;

namespace {

const QString kIgr2 = QStringLiteral("TbIgr2");
const QString kReg2 = QStringLiteral("Reg2");
// Text expected when the blocking rows are members only. When members are listed together with
// other kinds, the general text from refusal() is used instead, with "membros" among the kinds.
const QString kMembersOnly = QStringLiteral("Existem membros cadastrados nesta igreja, não pode ser removida!");
const QString kRemoved = QStringLiteral("Registro removido com sucesso!");

// Builds the general refusal; kinds is the comma-separated list of what holds the congregation,
// e.g. "famílias" alone, or "membros, famílias, visitantes, cartas de mudança" as in
// theMessageNamesEveryKindOnce.
QString refusal(const QString& kinds)
{
    return QStringLiteral("Existem registros nesta igreja, não pode ser removida: %1.").arg(kinds);
}

} // namespace

class TestCongregationDelete : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void everyCongregationFieldIsGuarded();
    void aRecordInTheCongregationBlocksItsDelete_data();
    void aRecordInTheCongregationBlocksItsDelete();
    void theMessageNamesEveryKindOnce();
    void aCongregationWithNothingInItIsDeleted();

private:
    // Inserts a congregation with only its name and returns insert's key, which the tests use as
    // the congregation's Reg2 value in filters and in the fields of dependent rows.
    int congregation(const QString& name) { return int(m_db->insert(kIgr2, {{"Igreja", name}})); }
    // Deletes the congregation `reg2` from the register's list, answering yes; the messages shown.
    QStringList deleteFromTheList(int reg2);

    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    std::unique_ptr<forms::TDm> m_dm;
    // Answers the questions forms ask and records every text they show; handed to the installation
    // in init so the form's messages arrive here.
    ui::ScriptedDialogs m_dialogs;
};

// A new installation for each test function, so rows seeded by one test never reach the next; the
// data module is built on that installation's database.
void TestCongregationDelete::init()
{
    m_installation = std::make_unique<TestInstallation>(m_dialogs);
    m_db = &m_installation->db();
    m_dm = std::make_unique<forms::TDm>(*m_db);
}

// Fails the test if the dialogs report unanswered questions, then releases in reverse order of
// construction: the data module before the installation whose database it was built on.
void TestCongregationDelete::cleanup()
{
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    m_dm.reset();
    m_db = nullptr;
    m_installation.reset();
}

// A new form on each call, so a second call sees the rows as changed since the first. On a failed
// step it returns a one-item list naming that step instead of dialog texts, so the caller's
// QCOMPARE fails and shows where it stopped.
QStringList TestCongregationDelete::deleteFromTheList(int reg2)
{
    TFIgrejas form(*m_dm);
    if (!showActive(form))
        return {QStringLiteral("the form did not become active")};
    auto* grid = form.findChild<ui::DbGrid*>(QStringLiteral("listaGrid"));
    auto* pages = form.findChild<QTabWidget*>(QStringLiteral("paginas"));
    if (!grid || !pages)
        return {QStringLiteral("listaGrid or paginas not found")};
    // Shows the list page so the grid that gets the key press is the one on screen.
    pages->setCurrentWidget(grid);
    if (!form.igrejas().locate(db::Filter::eq(kReg2, reg2)))
        return {QStringLiteral("congregation not found")};
    // Drops any text shown while the form opened, so only the delete's dialogs are returned; the
    // single yes answers the delete confirmation.
    m_dialogs.clear();
    m_dialogs.queueAnswer(true);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    const QStringList texts = m_dialogs.texts();
    // Cleared again so a later call and cleanup start from an empty transcript.
    m_dialogs.clear();
    return texts;
}

// Each schema table whose fields include one of the four congregation field names, matched without
// regard to case, gives an expected table.field pair unless the table is in notRecords. The
// dependents list must name exactly those pairs, no more and no fewer.
void TestCongregationDelete::everyCongregationFieldIsGuarded()
{
    // The birthday list is a copy that follows the member and keeps rows of members no longer there; the
    // configuration row only remembers the last congregation chosen.
    const QStringList notRecords{"TbAniv", "TbConFig"};
    const QStringList congregationFields{"CodIgr", "CdIgr2", "CodIgr2", "CdIgreja"};
    QStringList expected;
    for (const db::TableDef& t : datastore::schema().tables)
        for (const db::FieldDef& f : t.fields)
            if (congregationFields.contains(f.name, Qt::CaseInsensitive) && !notRecords.contains(t.name))
                expected << t.name + u'.' + f.name;
    QStringList guarded;
    for (const churches::CongregationDependent& d : churches::congregationDependents()) {
        const db::TableDef* t = datastore::schema().table(d.table);
        // Every dependent must name a table and field that exist in the schema.
        QVERIFY2(t && t->field(d.field), qPrintable(d.table + u'.' + d.field));
        // The schema's own spelling of the field is used, so the compare matches the expected list
        // built from the same schema.
        guarded << t->name + u'.' + t->field(d.field)->name;
    }
    // Both lists are sorted so only membership is compared, not the order the dependents are
    // declared in.
    expected.sort();
    guarded.sort();
    QCOMPARE(guarded, expected);
}

// One row per guarded table: its congregation field, the other values its insert needs, and the
// refusal expected. Some tables share one kind, e.g. TbFam and TbGrFam both give "famílias",
// TbVisita and TbVisPed both give "visitantes".
void TestCongregationDelete::aRecordInTheCongregationBlocksItsDelete_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariantMap>("values"); // the row's required values
    QTest::addColumn<QString>("message");
    // Fixed date for the tables whose required values include a date.
    const QDate day(2024, 3, 15);
    QTest::newRow("member") << "TbCad"
                            << "CodIgr" << QVariantMap{{"Nome", "Ana"}} << kMembersOnly;
    QTest::newRow("ministry participation")
        << "TbEclesi"
        << "CdIgreja" << QVariantMap{{"CdMembro", 1}, {"CdMinist", 1}, {"CdCargo", 1}, {"DataEntrada", day}}
        << refusal("ministérios de membros");
    QTest::newRow("family") << "TbFam"
                            << "CdIgr2" << QVariantMap{{"LidNom", "Ana"}} << refusal("famílias");
    QTest::newRow("family member") << "TbGrFam"
                                   << "CdIgr2" << QVariantMap{{"RegMem", 1}, {"CodFam", 1}} << refusal("famílias");
    QTest::newRow("visitor") << "TbVisita"
                             << "CdIgr2" << QVariantMap{{"Nome", "Rui"}} << refusal("visitantes");
    QTest::newRow("visitor follow-up") << "TbVisPed"
                                       << "CdIgr2" << QVariantMap{{"CdVisita", 1}} << refusal("visitantes");
    QTest::newRow("group") << "TbGrup1"
                           << "CdIgr2" << QVariantMap{{"NomeGrup", "Célula"}} << refusal("grupos");
    QTest::newRow("contact") << "TbAgFon"
                             << "CdIgr2" << QVariantMap{{"Nome", "Gráfica"}} << refusal("contatos");
    QTest::newRow("event") << "TbEvento"
                           << "CdIgr2" << QVariantMap{{"Data", day}} << refusal("eventos");
    QTest::newRow("minutes") << "TbAtas"
                             << "CdIgr2" << QVariantMap{{"Data", day}} << refusal("atas");
    QTest::newRow("property") << "TbPatrim"
                              << "CodIgr2" << QVariantMap{{"Nome", "Cadeira"}, {"Quantidade", 10}, {"CdMinist", 1}}
                              << refusal("patrimônio");
    QTest::newRow("meeting attendance") << "TbReuPres"
                                        << "CdIgreja" << QVariantMap{{"CdMem", 1}, {"CdReuniao", 1}}
                                        << refusal("reuniões");
    QTest::newRow("transfer letter") << "TbCrtTrs"
                                     << "CdIgr2" << QVariantMap{{"CodMem", 1}} << refusal("cartas de transferência");
    QTest::newRow("transfer request") << "TbCrtPed"
                                      << "CdIgr2" << QVariantMap{{"Nome", "Rui"}}
                                      << refusal("pedidos de transferência");
    QTest::newRow("sector transfer letter")
        << "TbTranSet"
        << "CdIgreja" << QVariantMap{{"CdMembro", 1}, {"Data", day}} << refusal("cartas de transferência de setor");
    QTest::newRow("recommendation letter")
        << "TbCartaRecom"
        << "CdIgreja" << QVariantMap{{"CdMembro", 1}, {"Data", day}} << refusal("cartas de recomendação");
    QTest::newRow("change-of-church letter")
        << "TbCartMud"
        << "CdIgreja" << QVariantMap{{"CdMembro", 1}} << refusal("cartas de mudança");
}

void TestCongregationDelete::aRecordInTheCongregationBlocksItsDelete()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QVariantMap, values);
    QFETCH(QString, message);
    // Sião exists only so the blocking record has another congregation to move to later.
    const int siao = congregation(QStringLiteral("Sião"));
    const int betel = congregation(QStringLiteral("Betel"));
    // The congregation field is added to the row's values, pointing it at Betel.
    values.insert(field, betel);
    m_db->insert(table, values);

    // The confirmation is answered yes, yet the refusal follows and Betel's row stays.
    QCOMPARE(deleteFromTheList(betel), (QStringList{"Excluir o registro?", message}));
    QCOMPARE(m_db->count(kIgr2, db::Filter::eq(kReg2, betel)), 1);

    // The record moved to the other congregation: nothing holds this one any more.
    QCOMPARE(m_db->update(table, db::Filter::eq(field, betel), {{field, siao}}), 1);
    QCOMPARE(deleteFromTheList(betel), (QStringList{"Excluir o registro?", kRemoved}));
    QCOMPARE(m_db->count(kIgr2, db::Filter::eq(kReg2, betel)), 0);
    // The moved record survives the delete, so deleting Betel does not touch Sião's rows.
    QCOMPARE(m_db->count(table, db::Filter::eq(field, siao)), 1);
}

// Two members and two rows each of the family and visitor kinds still name each kind once. Because
// more than members hold Betel, the general text is expected rather than kMembersOnly.
void TestCongregationDelete::theMessageNamesEveryKindOnce()
{
    const int betel = congregation(QStringLiteral("Betel"));
    // Listed in the order of the kinds, whatever order the rows came in.
    m_db->insert(QStringLiteral("TbCartMud"), {{"CdIgreja", betel}});
    m_db->insert(QStringLiteral("TbVisita"), {{"CdIgr2", betel}, {"Nome", "Rui"}});
    m_db->insert(QStringLiteral("TbVisPed"), {{"CdIgr2", betel}, {"CdVisita", 1}});
    m_db->insert(QStringLiteral("TbFam"), {{"CdIgr2", betel}});
    m_db->insert(QStringLiteral("TbGrFam"), {{"CdIgr2", betel}, {"RegMem", 1}});
    m_db->insert(QStringLiteral("TbCad"), {{"CodIgr", betel}, {"Nome", "Ana"}});
    m_db->insert(QStringLiteral("TbCad"), {{"CodIgr", betel}, {"Nome", "Bia"}});

    const QString expected = refusal(QStringLiteral("membros, famílias, visitantes, cartas de mudança"));
    // The refusal text is checked directly on the database and then again through the form, which
    // must show that same text.
    QCOMPARE(churches::congregationDeleteRefusal(*m_db, betel), expected);
    QCOMPARE(deleteFromTheList(betel), (QStringList{"Excluir o registro?", expected}));
    // Betel is the only congregation, so a count of 1 means it was kept.
    QCOMPARE(m_db->count(kIgr2), 1);
}

void TestCongregationDelete::aCongregationWithNothingInItIsDeleted()
{
    const int betel = congregation(QStringLiteral("Betel"));
    const int siao = congregation(QStringLiteral("Sião"));
    // Records of the other congregation and rows with no congregation do not count.
    m_db->insert(QStringLiteral("TbCad"), {{"CodIgr", siao}, {"Nome", "Ana"}});
    m_db->insert(QStringLiteral("TbEvento"), {{"CdIgr2", siao}});
    m_db->insert(QStringLiteral("TbAtas"), {{"CdIgr2", 0}});
    m_db->insert(QStringLiteral("TbVisPed"), {{"CdVisita", 1}});
    // The birthday list may keep a row of a member who left; it does not hold the congregation.
    m_db->insert(QStringLiteral("TbAniv"), {{"Registro", 99}, {"CdIgr2", betel}});
    // Points the configuration table at Betel; that table is in notRecords in
    // everyCongregationFieldIsGuarded, so it must not block the delete.
    m_db->update(QStringLiteral("TbConFig"), {}, {{"CdIgreja", betel}});

    // An empty refusal is what lets the delete go ahead.
    QVERIFY(churches::congregationDeleteRefusal(*m_db, betel).isEmpty());
    QCOMPARE(deleteFromTheList(betel), (QStringList{"Excluir o registro?", kRemoved}));
    QCOMPARE(m_db->count(kIgr2, db::Filter::eq(kReg2, betel)), 0);
    QCOMPARE(m_db->count(kIgr2, db::Filter::eq(kReg2, siao)), 1);
}

QTEST_MAIN(TestCongregationDelete)
#include "tst_congregationdelete.moc"
