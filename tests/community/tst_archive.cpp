/*
 * Drives the archive form TFArquivoMorto, its printed list TFPrintArqMor, the children list
 * TFCriancas and ChildrenReport against a fresh TestInstallation for each test. init seeds two
 * congregations, two removal reasons and four TbCad rows. Of these, only a congregation's Membro 2
 * rows are expected to appear in the archive. Tests open the form through openArchive, drive its
 * widgets by object name, and compare the listed names, the zero-padded count, the button states
 * and the texts the scripted dialogs recorded. Reports are built straight from the database with
 * the fixed clock's timestamp and checked as rendered page texts.
 */
#include "FormTesting.h"
#include "RenderedQueries.h"
#include "TestInstallation.h"
#include "community/ChildrenReport.h"
#include "community/TFArquivoMorto.h"
#include "community/TFCriancas.h"
#include "community/TFPrintArqMor.h"
#include "forms/TDm.h"
#include "platform/os/Clock.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

#include <memory>

using community::TFArquivoMorto;
using community::TFCriancas;

namespace {

// Keys written to TbIgr2.Reg2 and used as CodIgr on members; the forms start on Central.
const int Central = 4, Norte = 9;
// Serves both as the FixedClock's time and as the timestamp handed to the report builders, so the
// printed date line can be matched exactly.
const QDateTime PrintedAt(QDate(2026, 5, 20), QTime(16, 40, 0));
const QString Cad = QStringLiteral("TbCad");

// Reads Nome row by row in the data set's own order, so each comparison also checks how the list
// is sorted.
QStringList namesOf(const db::DataSet& ds)
{
    QStringList out;
    for (int row = 0; row < ds.recordCount(); ++row)
        out << ds.valueAt(row, QStringLiteral("Nome")).toString();
    return out;
}

} // namespace

// Each slot gets a freshly seeded installation from init, and cleanup destroys it again.
class TestArchive : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void searchByReasonAndCongregation_data();
    void searchByReasonAndCongregation();
    void searchRefusesWhatIsMissing();
    void choicesWaitForTheNextSearch();
    void nameSearchIgnoresCase_data();
    void nameSearchIgnoresCase();
    void archiveReportPrintsWhatTheSearchFound();
    void emptyArchiveHasNothingToPrint();

    void childrenListFollowsTheKind();
    void childrenReport();

private:
    // QVariantMap::insert(map) overwrites keys already present, so more can add columns such as
    // CdRem or override the defaults; the new row's key is returned.
    qint64 addMember(const QString& name, int kind, int congregation, const QVariantMap& more = {});
    // nodiscard because a form that failed to activate would make every later check meaningless.
    [[nodiscard]] bool openArchive();
    QToolButton* button(const char* name) const { return m_archive->findChild<QToolButton*>(QLatin1String(name)); }

    // Records every message text shown and answers questions from a queue; cleanup fails the test
    // if questions were left unanswered.
    ui::ScriptedDialogs m_dialogs;
    os::FixedClock m_clock{PrintedAt};
    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<TFArquivoMorto> m_archive;
    std::unique_ptr<TFCriancas> m_children;
    // Keys of the two TbRem reasons, filled by init and used both as CdRem on members and as the
    // report's reason filter.
    qint64 m_mudanca = 0, m_falecimento = 0;
};

// Seeds one archived member per interesting case: each reason in Central, a reason in Norte, and
// an active member that must never show up.
void TestArchive::init()
{
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock);
    m_db = &m_installation->db();
    // An empty filter updates every TbIgr row; this name heads the archive report.
    m_db->update(QStringLiteral("TbIgr"), {}, {{"Igreja", "Igreja Evangélica Matriz"}});
    // Central's phone is what foneIgrejaEdit must show once the form is activated.
    m_db->insert(QStringLiteral("TbIgr2"),
                 {{"Reg2", Central}, {"Igreja", "Central"}, {"Ativo", true}, {"IgrejaFone", "3333-1000"}});
    m_db->insert(QStringLiteral("TbIgr2"), {{"Reg2", Norte}, {"Igreja", "Norte"}, {"Ativo", true}});
    m_mudanca = m_db->insert(QStringLiteral("TbRem"), {{"Remocao", "Mudança"}});
    m_falecimento = m_db->insert(QStringLiteral("TbRem"), {{"Remocao", "Falecimento"}});
    // Zélia is the only row with DataExclusao, which gives the report its removal date.
    addMember(QStringLiteral("Zélia Matos"), 2, Central, {{"CdRem", m_mudanca}, {"DataExclusao", QDate(2025, 8, 3)}});
    addMember(QStringLiteral("Bruno Alves"), 2, Central, {{"CdRem", m_falecimento}});
    addMember(QStringLiteral("Wagner Dias"), 2, Norte, {{"CdRem", m_mudanca}});
    // Vera has kind 1 yet carries a reason, so her absence proves the archive filters on Membro
    // and not only on CdRem.
    addMember(QStringLiteral("Vera Ativa"), 1, Central, {{"CdRem", m_mudanca}});
}

void TestArchive::cleanup()
{
    // Checked before teardown so the failure message can still list the questions nobody answered.
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    // The forms hold a reference to *m_dm and TDm holds one to the database the installation owns,
    // so they are destroyed in that order.
    m_archive.reset();
    m_children.reset();
    m_dm.reset();
    m_installation.reset();
    m_dialogs.clear();
}

// Every member is inserted directly into TbCad, bypassing the forms.
qint64 TestArchive::addMember(const QString& name, int kind, int congregation, const QVariantMap& more)
{
    QVariantMap values{{"Nome", name}, {"Membro", kind}, {"CodIgr", congregation}};
    values.insert(more);
    return m_db->insert(Cad, values);
}

bool TestArchive::openArchive()
{
    // A new TDm on each open picks up rows a test inserted after init.
    m_dm = std::make_unique<forms::TDm>(*m_db);
    // The current congregation decides which archive is listed when the form activates.
    m_dm->setCurrentCongregation(Central);
    m_archive = std::make_unique<TFArquivoMorto>(*m_dm);
    return showActive(*m_archive);
}

void TestArchive::searchByReasonAndCongregation_data()
{
    // Expected names are in alphabetical order, because namesOf also checks ordering.
    QTest::addColumn<QString>("reason"); // empty: "Todos"
    QTest::addColumn<int>("congregation");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("all reasons") << "" << Central << QStringList{"Bruno Alves", "Zélia Matos"};
    QTest::newRow("one reason") << "Mudança" << Central << QStringList{"Zélia Matos"};
    QTest::newRow("the other reason") << "Falecimento" << Central << QStringList{"Bruno Alves"};
    QTest::newRow("other congregation") << "Mudança" << Norte << QStringList{"Wagner Dias"};
    // Norte has no Falecimento row, so the search must yield an empty list without any message.
    QTest::newRow("other congregation, no such reason") << "Falecimento" << Norte << QStringList{};
}

void TestArchive::searchByReasonAndCongregation()
{
    QFETCH(QString, reason);
    QFETCH(int, congregation);
    QFETCH(QStringList, found);
    QVERIFY(openArchive());
    // Activation lists the congregation's whole archive.
    QCOMPARE(namesOf(m_archive->members()), (QStringList{"Bruno Alves", "Zélia Matos"}));
    // The count is zero-padded to six digits: two rows give 000002.
    QCOMPARE(REQUIRE_CHILD(QLineEdit, m_archive.get(), "contagemEdit")->text(), QStringLiteral("000002"));
    QCOMPARE(REQUIRE_CHILD(QLineEdit, m_archive.get(), "foneIgrejaEdit")->text(), QStringLiteral("3333-1000"));

    auto* selector = REQUIRE_CHILD(QComboBox, m_archive.get(), "igrejaCombo");
    // Central is already selected on activation, so only Norte needs choosing.
    if (congregation == Norte)
        chooseText(selector, QStringLiteral("Norte"));
    if (!reason.isEmpty()) {
        REQUIRE_CHILD(QCheckBox, m_archive.get(), "todosCheck")->setChecked(false);
        chooseText(REQUIRE_CHILD(QComboBox, m_archive.get(), "motivoCombo"), reason);
    }
    m_archive->search();
    // A valid search shows no message.
    QVERIFY(m_dialogs.texts().isEmpty());
    QCOMPARE(namesOf(m_archive->members()), found);
    // One found row, for example, must read 000001.
    QCOMPARE(REQUIRE_CHILD(QLineEdit, m_archive.get(), "contagemEdit")->text(),
             QStringLiteral("%1").arg(found.size(), 6, 10, QLatin1Char('0')));
    // After a search, the search button stays off until some choice changes, and printing is
    // allowed.
    QVERIFY(!button("pesquisaButton")->isEnabled());
    QVERIFY(button("imprimirButton")->isEnabled());
}

// Each refusal names the missing choice and leaves the previous list untouched.
void TestArchive::searchRefusesWhatIsMissing()
{
    QVERIFY(openArchive());
    auto* all = REQUIRE_CHILD(QCheckBox, m_archive.get(), "todosCheck");
    auto* reason = REQUIRE_CHILD(QComboBox, m_archive.get(), "motivoCombo");
    all->setChecked(false);
    QVERIFY(reason->isEnabled());
    m_archive->search();
    QCOMPARE(m_dialogs.texts(), QStringList{"Hum! Qual o motivo?"});
    QCOMPARE(namesOf(m_archive->members()).size(), 2); // the list stays as it was
    m_dialogs.clear();
    // An index of -1 leaves no congregation selected, which triggers the second refusal.
    REQUIRE_CHILD(QComboBox, m_archive.get(), "igrejaCombo")->setCurrentIndex(-1);
    m_archive->search();
    QCOMPARE(m_dialogs.texts(), QStringList{"Ops! Qual a igreja ?"});
    all->setChecked(true);
    QVERIFY(!reason->isEnabled());
}

// Tracks how the two buttons trade places: any change of choice enables search and blocks printing
// until the next search.
void TestArchive::choicesWaitForTheNextSearch()
{
    QVERIFY(openArchive());
    QVERIFY(!button("pesquisaButton")->isEnabled());
    QVERIFY(button("imprimirButton")->isEnabled());
    auto* all = REQUIRE_CHILD(QCheckBox, m_archive.get(), "todosCheck");
    all->setChecked(false);
    QVERIFY(button("pesquisaButton")->isEnabled());
    QVERIFY(!button("imprimirButton")->isEnabled());
    chooseText(REQUIRE_CHILD(QComboBox, m_archive.get(), "motivoCombo"), QStringLiteral("Mudança"));
    m_archive->search();
    QVERIFY(button("imprimirButton")->isEnabled());
    // Another reason: printing waits for the search that shows it.
    chooseText(REQUIRE_CHILD(QComboBox, m_archive.get(), "motivoCombo"), QStringLiteral("Falecimento"));
    QVERIFY(!button("imprimirButton")->isEnabled());
    // The list still holds the last search's result, not the newly chosen reason's.
    QCOMPARE(namesOf(m_archive->members()), QStringList{"Zélia Matos"});
    chooseText(REQUIRE_CHILD(QComboBox, m_archive.get(), "igrejaCombo"), QStringLiteral("Norte"));
    QVERIFY(!button("imprimirButton")->isEnabled());
    QVERIFY(button("pesquisaButton")->isEnabled());
}

// Each row gives the typed prefix and the name that must become current.
void TestArchive::nameSearchIgnoresCase_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("current");
    QTest::newRow("lower case") << "bru"
                                << "Bruno Alves";
    // The unaccented prefix must still reach the accented name.
    QTest::newRow("accent left out") << "zelia"
                                     << "Zélia Matos";
    QTest::newRow("capitals") << "ZÉ"
                              << "Zélia Matos";
}

void TestArchive::nameSearchIgnoresCase()
{
    QFETCH(QString, typed);
    QFETCH(QString, current);
    QVERIFY(openArchive());
    auto* box = REQUIRE_CHILD(QLineEdit, m_archive.get(), "pesquisaNomeEdit");
    // Typing moves the current record to the first match, which asString then reads.
    typeText(box, typed);
    QCOMPARE(m_archive->members().asString("Nome"), current);
}

// Builds the report straight from the database with Central and the Mudança key, with no form
// involved.
void TestArchive::archiveReportPrintsWhatTheSearchFound()
{
    const report::RenderedDocument doc = community::TFPrintArqMor::document(*m_db, Central, m_mudanca, PrintedAt);
    QCOMPARE(doc.pages.size(), 1);
    const QStringList texts = doc.pageTexts(0);
    // Header, column titles, the single row with its dd/MM/yyyy removal date, and the footer with
    // its two-space count.
    for (const QString& t : {"Igreja Evangélica Matriz", "Igreja:", "Central", "Motivo:", "Mudança",
                             "Secretaria de Igrejas - Arquivo Morto", "Registro", "Nome", "Motivo Remoção",
                             "Data Remoção", "Zélia Matos", "03/08/2025", "Registros:  1", "Pag.  1"})
        QVERIFY2(texts.contains(t), qPrintable(t));
    // Excluded for three different reasons: the other reason, the active kind, and the other
    // congregation.
    QVERIFY(!texts.contains("Bruno Alves"));
    QVERIFY(!texts.contains("Vera Ativa"));
    QVERIFY(!texts.contains("Wagner Dias"));

    const report::RenderedDocument all = community::TFPrintArqMor::document(*m_db, Central, {}, PrintedAt);
    const QStringList allTexts = all.pageTexts(0);
    QVERIFY(allTexts.contains("Todos"));
    // Rows are printed in name order.
    QVERIFY(allTexts.indexOf("Bruno Alves") < allTexts.indexOf("Zélia Matos"));
    QVERIFY(allTexts.contains("Falecimento"));
    QVERIFY(allTexts.contains("Registros:  2"));
}

// Norte has no Falecimento rows, so printing must show a message instead of a report.
void TestArchive::emptyArchiveHasNothingToPrint()
{
    QVERIFY(openArchive());
    chooseText(REQUIRE_CHILD(QComboBox, m_archive.get(), "igrejaCombo"), QStringLiteral("Norte"));
    REQUIRE_CHILD(QCheckBox, m_archive.get(), "todosCheck")->setChecked(false);
    chooseText(REQUIRE_CHILD(QComboBox, m_archive.get(), "motivoCombo"), QStringLiteral("Falecimento"));
    m_archive->search();
    QVERIFY(m_archive->members().isEmpty());
    m_archive->print();
    QCOMPARE(m_dialogs.texts(), QStringList{"Não há registro para impressão!"});
}

// Kind 3 rows make up the children list; Ravi belongs to Norte.
void TestArchive::childrenListFollowsTheKind()
{
    const qint64 lia = addMember(QStringLiteral("Lia Prado"), 3, Central, {{"Mae", "Rosa Prado"}});
    addMember(QStringLiteral("Caio Prado"), 3, Central);
    addMember(QStringLiteral("Ravi Norte"), 3, Norte);
    // The TDm is built after the inserts so the list sees the new rows.
    m_dm = std::make_unique<forms::TDm>(*m_db);
    m_dm->setCurrentCongregation(Central);
    m_children = std::make_unique<TFCriancas>(*m_dm);
    QVERIFY(showActive(*m_children));
    // Only Central's kind 3 rows are listed, in name order.
    QCOMPARE(namesOf(m_children->children()), (QStringList{"Caio Prado", "Lia Prado"}));

    // Lia is baptised and becomes a member: she leaves the list the next time it is read.
    m_db->update(Cad, db::Filter::eq("Registro", lia), {{"Membro", 1}});
    // The data set does not follow database changes by itself; refresh rereads it.
    m_children->children().refresh();
    QCOMPARE(namesOf(m_children->children()), QStringList{"Caio Prado"});
    // Choosing another congregation reloads the list without an explicit refresh.
    chooseText(REQUIRE_CHILD(QComboBox, m_children.get(), "igrejaCombo"), QStringLiteral("Norte"));
    QCOMPARE(namesOf(m_children->children()), QStringList{"Ravi Norte"});

    // Moving Ravi to kind 4 empties Norte's list, so printing refuses with the plural message.
    m_db->update(Cad, db::Filter::eq("Nome", "Ravi Norte"), {{"Membro", 4}});
    m_children->children().refresh();
    m_children->print();
    QCOMPARE(m_dialogs.texts(), QStringList{"Não há registros para impressão!"});
}

// Builds the children report for Central straight from the database.
void TestArchive::childrenReport()
{
    const qint64 lia =
        addMember(QStringLiteral("Lia Prado"), 3, Central, {{"Mae", "Rosa Prado"}, {"Sx", "F"}, {"Fone", "9999-1111"}});
    addMember(QStringLiteral("Ravi Norte"), 3, Norte);
    const report::RenderedDocument doc = community::ChildrenReport::document(*m_db, Central, PrintedAt);
    const QStringList texts = doc.pageTexts(0);
    for (const QString& t :
         {QStringLiteral("Formato:"), QStringLiteral("Crianças não batizadas"),
          QStringLiteral("Secretaria de Igrejas - Listagem de Crianças"), QStringLiteral("Cod"), QStringLiteral("Sexo"),
          QStringLiteral("Mãe"), QStringLiteral("Lia Prado"), QStringLiteral("Rosa Prado"), QStringLiteral("9999-1111"),
          QStringLiteral("%1").arg(lia, 5, 10, QLatin1Char('0')), QStringLiteral("Registros: 1"),
          QStringLiteral("Data: 20/05/2026 16:40:00"), QStringLiteral("Pag. 1")})
        QVERIFY2(texts.contains(t), qPrintable(t + " in " + texts.join(u'|')));
    // Norte's child is not on Central's report.
    QVERIFY(!texts.contains("Ravi Norte"));
}

QTEST_MAIN(TestArchive)
#include "tst_archive.moc"
