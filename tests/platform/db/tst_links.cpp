/*
 * Checks master–detail links and lookup fields on db tables. A TbMinis2 table linked to TbMinis1
 * shows only the functions of the master's current row, fills the master key into new rows, and is
 * empty while the master holds an unsaved new row. Lookups resolve a key column to text from
 * another table; they follow pending edits, cancels and refreshes, work on a Query, and emit
 * fieldChanged when their key changes. init seeds three ministries, four functions split between
 * ministries 1 and 2, and two neighbourhoods.
 */
#include "DbTestSupport.h"
#include "InstallationTemplate.h"
#include "TempHome.h"
#include "datastore/Installation.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QtTest>

using db::DataSet;
using db::Filter;
using db::Table;

namespace {
const QString Minis1 = QStringLiteral("TbMinis1");
const QString Minis2 = QStringLiteral("TbMinis2");
const QString Sub = QStringLiteral("SubMinisterio");
const QString Cad = QStringLiteral("TbCad");
// The name under which the neighbourhood lookup is added. TbCad itself has no column with this
// name.
const QString Bairro = QStringLiteral("Bairr_o");

// The detail then shows only the rows whose CdMinis1 equals the master's current CodMnt.
void linkFunctions(Table& functions, Table& ministries)
{
    functions.setIndexName(QStringLiteral("is_CdMinis1"));
    functions.setMasterLink(&ministries, {QStringLiteral("CodMnt")}, {QStringLiteral("CdMinis1")});
}

// Takes a DataSet so that the same lookup can be added to a Table or to a Query. Each CdBai is
// resolved through TbBairro.CodBairr to its Bairro text.
void addNeighbourhoodLookup(DataSet& members)
{
    members.addLookup(Bairro, QStringLiteral("CdBai"), QStringLiteral("TbBairro"), QStringLiteral("CodBairr"),
                      QStringLiteral("Bairro"));
}
} // namespace

class TestLinks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void detailFollowsTheMaster();
    void detailOpenedFirstFollowsWhenMasterOpens();
    void newDetailRowTakesMasterKey();
    void masterInInsertShowsEmptyDetail_data();
    void masterInInsertShowsEmptyDetail();

    void lookupResolvesKeys_data();
    void lookupResolvesKeys();
    void lookupFollowsChangedRowAfterRefresh_data();
    void lookupFollowsChangedRowAfterRefresh();
    void lookupFollowsThePendingRow();
    void lookupReportsItsKeyChange_data();
    void lookupReportsItsKeyChange();
    void lookupOnQuery();

private:
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<db::Database> m_db;
};

void TestLinks::init()
{
    m_home = std::make_unique<TempHome>();
    m_db = openInstalledCopy();
    for (const char* m : {"Louvor", "Jovens", "Senhoras"}) // keys 1, 2, 3
        m_db->insert(Minis1, {{QStringLiteral("Ministerio"), QString::fromUtf8(m)}});
    // Ministry 1 gets Regente and Músico, ministry 2 gets Presidente and Tesoureiro, and ministry
    // 3 gets none, so Senhoras always shows an empty detail.
    const auto function = [this](int ministry, const char* name) {
        m_db->insert(Minis2, {{QStringLiteral("CdMinis1"), ministry}, {Sub, QString::fromUtf8(name)}});
    };
    function(1, "Regente");
    function(2, "Presidente");
    function(1, "Músico");
    function(2, "Tesoureiro");
    for (const char* b : {"Centro", "Vila Nova"}) // keys 1, 2
        m_db->insert(QStringLiteral("TbBairro"), {{QStringLiteral("Bairro"), QString::fromUtf8(b)}});
}

void TestLinks::cleanup()
{
    m_db.reset();
    m_home.reset();
}

void TestLinks::detailFollowsTheMaster()
{
    Table ministries(*m_db, Minis1);
    // By name the ministries run Jovens, Louvor, Senhoras, so the first row is Jovens, key 2.
    ministries.setIndexName(QStringLiteral("Is_Ministerio"));
    Table functions(*m_db, Minis2);
    linkFunctions(functions, ministries);
    ministries.open();
    functions.open();
    QCOMPARE(ministries.asString(QStringLiteral("Ministerio")), QStringLiteral("Jovens"));
    QCOMPARE(dbtest::column(functions, Sub), (QStringList{"Presidente", "Tesoureiro"}));
    ministries.next();
    QCOMPARE(dbtest::column(functions, Sub), (QStringList{"Músico", "Regente"}));
    // Moving the master puts the detail back on its first row.
    QCOMPARE(functions.recNo(), 0);
    ministries.next();
    QVERIFY(functions.isEmpty());
    // An empty detail reports -1 as its record number.
    QCOMPARE(functions.recNo(), -1);
    QVERIFY(ministries.locate(QStringLiteral("Ministerio"), QStringLiteral("jovens"), db::LocateOptions{true, false}));
    QCOMPARE(dbtest::column(functions, Sub), (QStringList{"Presidente", "Tesoureiro"}));
    // Removing the master's row leaves the detail on the next master row.
    QVERIFY(ministries.remove());
    QCOMPARE(ministries.asString(QStringLiteral("Ministerio")), QStringLiteral("Louvor"));
    QCOMPARE(dbtest::column(functions, Sub), (QStringList{"Músico", "Regente"}));
}

void TestLinks::detailOpenedFirstFollowsWhenMasterOpens()
{
    Table ministries(*m_db, Minis1);
    Table functions(*m_db, Minis2);
    // No index is set on the ministries here. The expected Músico and Regente show that the first
    // master row is Louvor, key 1.
    linkFunctions(functions, ministries);
    functions.open();
    QVERIFY(functions.isEmpty()); // no master row yet
    ministries.open();
    QCOMPARE(dbtest::column(functions, Sub), (QStringList{"Músico", "Regente"}));
}

void TestLinks::newDetailRowTakesMasterKey()
{
    Table ministries(*m_db, Minis1);
    Table functions(*m_db, Minis2);
    linkFunctions(functions, ministries);
    ministries.open();
    functions.open();
    QVERIFY(ministries.moveTo(1)); // Jovens, key 2
    // append fills CdMinis1 from the master before any value is set, and the post that follows
    // keeps the new row current.
    functions.append();
    QCOMPARE(functions.asInt(QStringLiteral("CdMinis1")), 2);
    functions.setValue(Sub, QStringLiteral("Secretário"));
    QVERIFY(functions.post());
    QCOMPARE(dbtest::column(functions, Sub), (QStringList{"Presidente", "Secretário", "Tesoureiro"}));
    QCOMPARE(functions.asString(Sub), QStringLiteral("Secretário"));
    QCOMPARE(m_db->lookup(Minis2, Sub, QStringLiteral("Secretário"), QStringLiteral("CdMinis1")).toInt(), 2);
}

void TestLinks::masterInInsertShowsEmptyDetail_data()
{
    QTest::addColumn<bool>("saveMaster");
    QTest::newRow("new ministry saved") << true;
    QTest::newRow("new ministry cancelled") << false;
}

void TestLinks::masterInInsertShowsEmptyDetail()
{
    QFETCH(bool, saveMaster);
    Table ministries(*m_db, Minis1);
    ministries.setIndexName(QStringLiteral("Is_Ministerio"));
    Table functions(*m_db, Minis2);
    linkFunctions(functions, ministries);
    ministries.open();
    functions.open();
    QCOMPARE(functions.recordCount(), 2);
    // While the master holds an unsaved row, the detail shows nothing, since that row has no key
    // yet.
    ministries.append();
    QVERIFY(functions.isEmpty());
    ministries.setValue(QStringLiteral("Ministerio"), QStringLiteral("Diáconos"));
    if (!saveMaster) {
        ministries.cancel();
        QCOMPARE(dbtest::column(functions, Sub), (QStringList{"Presidente", "Tesoureiro"}));
        return;
    }
    QVERIFY(ministries.post());
    QCOMPARE(ministries.asString(QStringLiteral("Ministerio")), QStringLiteral("Diáconos"));
    QVERIFY(functions.isEmpty());
    functions.append();
    // Three ministries already exist, so the saved Diáconos gets key 4, and the detail's new row
    // takes that key.
    QCOMPARE(functions.asInt(QStringLiteral("CdMinis1")), 4);
    functions.setValue(Sub, QStringLiteral("Diácono"));
    QVERIFY(functions.post());
    QCOMPARE(dbtest::column(functions, Sub), QStringList{"Diácono"});
    // Diáconos sorts before Jovens on Is_Ministerio, so first() shows its one function and next()
    // returns to Jovens.
    ministries.first();
    QCOMPARE(dbtest::column(functions, Sub), (QStringList{"Diácono"}));
    ministries.next();
    QCOMPARE(dbtest::column(functions, Sub), (QStringList{"Presidente", "Tesoureiro"}));
}

void TestLinks::lookupResolvesKeys_data()
{
    QTest::addColumn<QVariant>("key");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("first") << QVariant(1) << QVariant(QStringLiteral("Centro"));
    QTest::newRow("second") << QVariant(2) << QVariant(QStringLiteral("Vila Nova"));
    // A null key, a key with no matching row and the key 0 all resolve to a null lookup, not to an
    // error.
    QTest::newRow("no key") << QVariant() << QVariant();
    QTest::newRow("key of no row") << QVariant(999) << QVariant();
    QTest::newRow("zero") << QVariant(0) << QVariant();
}

void TestLinks::lookupResolvesKeys()
{
    QFETCH(QVariant, key);
    QFETCH(QVariant, expected);
    m_db->insert(Cad, {{QStringLiteral("Nome"), QStringLiteral("Ana")}, {QStringLiteral("CdBai"), key}});
    Table members(*m_db, Cad);
    addNeighbourhoodLookup(members);
    members.open();
    QVERIFY(members.fieldNames().contains(Bairro));
    QVERIFY(members.hasField(Bairro));
    QCOMPARE(members.isNull(Bairro), expected.isNull());
    QCOMPARE(members.asString(Bairro), expected.toString());
    QCOMPARE(members.displayTextAt(0, Bairro), expected.toString());
    // The edit and the write are one expression, so the case passes when either throws DbError.
    // The lookup field cannot be written.
    QVERIFY_THROWS_EXCEPTION(db::DbError, members.edit(), members.setValue(Bairro, QStringLiteral("x")));
}

void TestLinks::lookupFollowsChangedRowAfterRefresh_data()
{
    QTest::addColumn<bool>("otherConnection");
    QTest::newRow("changed here") << false;
    QTest::newRow("changed by another program") << true;
}

void TestLinks::lookupFollowsChangedRowAfterRefresh()
{
    QFETCH(bool, otherConnection);
    m_db->insert(Cad, {{QStringLiteral("Nome"), QStringLiteral("Ana")}, {QStringLiteral("CdBai"), 1}});
    m_db->insert(Cad, {{QStringLiteral("Nome"), QStringLiteral("Beto")}, {QStringLiteral("CdBai"), 1}});
    Table members(*m_db, Cad);
    addNeighbourhoodLookup(members);
    members.open();
    QCOMPARE(members.asString(Bairro), QStringLiteral("Centro"));
    // The second connection is opened only for the row that needs it, and it is null otherwise.
    std::unique_ptr<db::Database> other = otherConnection ? datastore::openDatabase() : nullptr;
    {
        // This scope closes the neighbourhood table before members refresh. Its first row is
        // Centro, key 1, the row both members point to.
        Table neighbourhoods(otherConnection ? *other : *m_db, QStringLiteral("TbBairro"));
        neighbourhoods.open();
        neighbourhoods.edit();
        neighbourhoods.setValue(QStringLiteral("Bairro"), QStringLiteral("Centro Histórico"));
        QVERIFY(neighbourhoods.post());
    }
    members.refresh();
    QCOMPARE(members.asString(Bairro), QStringLiteral("Centro Histórico"));
    // Beto, row 1, shares key 1 with Ana, so his displayed text must change too.
    QCOMPARE(members.displayTextAt(1, Bairro), QStringLiteral("Centro Histórico"));
}

void TestLinks::lookupFollowsThePendingRow()
{
    m_db->insert(Cad, {{QStringLiteral("Nome"), QStringLiteral("Ana")}, {QStringLiteral("CdBai"), 1}});
    Table members(*m_db, Cad);
    addNeighbourhoodLookup(members);
    members.open();
    members.edit();
    // The lookup reads the unsaved key, so it changes before any post.
    members.setValue(QStringLiteral("CdBai"), 2);
    QCOMPARE(members.asString(Bairro), QStringLiteral("Vila Nova"));
    members.cancel();
    QCOMPARE(members.asString(Bairro), QStringLiteral("Centro"));
    members.append();
    // A new row has no CdBai yet, so its lookup starts out null.
    QVERIFY(members.isNull(Bairro));
    members.setValue(QStringLiteral("Nome"), QStringLiteral("Beto"));
    members.setValue(QStringLiteral("CdBai"), 2);
    QVERIFY(members.post());
    QCOMPARE(members.asString(Bairro), QStringLiteral("Vila Nova"));
}

void TestLinks::lookupReportsItsKeyChange_data()
{
    QTest::addColumn<bool>("newRow");
    QTest::newRow("edited row") << false;
    QTest::newRow("new row") << true;
}

void TestLinks::lookupReportsItsKeyChange()
{
    QFETCH(bool, newRow);
    const QString cidades = QStringLiteral("TbCidade");
    // insert returns the new row's key, which is then stored in CdCidade.
    const qint64 campinas = m_db->insert(cidades, {{QStringLiteral("Cidade"), QStringLiteral("Campinas")},
                                                   {QStringLiteral("UF"), QStringLiteral("SP")}});
    const qint64 recife = m_db->insert(
        cidades, {{QStringLiteral("Cidade"), QStringLiteral("Recife")}, {QStringLiteral("UF"), QStringLiteral("PE")}});
    m_db->insert(Cad, {{QStringLiteral("Nome"), QStringLiteral("Ana")},
                       {QStringLiteral("CdCidade"), campinas},
                       {QStringLiteral("CdBai"), 1}});
    Table members(*m_db, Cad);
    // Two lookups through one key, one through another key.
    members.addLookup(QStringLiteral("Cidade"), QStringLiteral("CdCidade"), cidades, QStringLiteral("CdCidade"),
                      QStringLiteral("Cidade"));
    members.addLookup(QStringLiteral("UF"), QStringLiteral("CdCidade"), cidades, QStringLiteral("CdCidade"),
                      QStringLiteral("UF"));
    addNeighbourhoodLookup(members);
    members.open();
    if (newRow)
        members.append();
    else
        members.edit();
    // A new row has no city yet, so UF is empty. An edited row still shows Campinas' state.
    QCOMPARE(members.asString(QStringLiteral("UF")), newRow ? QString() : QStringLiteral("SP"));

    QSignalSpy changed(&members, &DataSet::fieldChanged);
    members.setValue(QStringLiteral("CdCidade"), recife);
    QStringList names;
    // The first argument of each emitted signal is the name of the changed field.
    for (const QList<QVariant>& signal : std::as_const(changed))
        names.append(signal.at(0).toString());
    // The lookups report the change when the key changes, while the row is still pending.
    QCOMPARE(names, (QStringList{"CdCidade", "Cidade", "UF"}));
    QCOMPARE(members.asString(QStringLiteral("UF")), QStringLiteral("PE"));
    QCOMPARE(members.asString(QStringLiteral("Cidade")), QStringLiteral("Recife"));

    changed.clear();
    members.setValue(QStringLiteral("Nome"), QStringLiteral("Bia"));
    // Writing the key it already has emits nothing, neither for the key nor for its lookups.
    members.setValue(QStringLiteral("CdCidade"), recife); // the same key again: nothing changed
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("Nome"));

    // Cancelled, the current row's own city is back.
    members.cancel();
    QCOMPARE(members.asString(QStringLiteral("UF")), QStringLiteral("SP"));
    QCOMPARE(members.asString(Bairro), QStringLiteral("Centro"));
}

void TestLinks::lookupOnQuery()
{
    m_db->insert(Cad, {{QStringLiteral("Nome"), QStringLiteral("Ana")}, {QStringLiteral("CdBai"), 2}});
    // The definition selects CdBai alongside Nome, and the lookup is added before open.
    db::Query q(*m_db);
    db::QueryDef qd;
    qd.from = Cad;
    qd.select = {QStringLiteral("Nome"), QStringLiteral("CdBai")};
    q.setDefinition(qd);
    addNeighbourhoodLookup(q);
    q.open();
    QCOMPARE(q.asString(Bairro), QStringLiteral("Vila Nova"));
}

// Same runner as the filter tests: no GUI, with the moc output included for the class declared in
// this file.
QTEST_GUILESS_MAIN(TestLinks)
#include "tst_links.moc"
