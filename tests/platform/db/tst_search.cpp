/*
 * Tests the name order of TbCad and the searches that move the current row: locate, findNearest on
 * one or two fields, and findKey. Each test runs on a TempHome holding the database from
 * openInstalledCopy. Most cases run twice, once through an indexed Table and once through the
 * joined Query from byName, and expect the same rows and positions from both. cleanup releases the
 * database before the home.
 */
#include "DbTestSupport.h"
#include "InstallationTemplate.h"
#include "TempHome.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QtTest>

using db::Filter;
using db::Query;
using db::Table;

namespace {
const QString Cad = QStringLiteral("TbCad");
const QString Nome = QStringLiteral("Nome");

// The members ordered by name, either as a table on its index or as a query (rows read whole, joined to the
// congregations and ordered by the qualified name, as the searches of the registers do).
std::unique_ptr<db::DataSet> byName(db::Database& database, bool asQuery)
{
    // The Table form reads the rows in the Is_Nome index order.
    if (!asQuery) {
        auto t = std::make_unique<Table>(database, Cad);
        t->setIndexName(QStringLiteral("Is_Nome"));
        t->open();
        return t;
    }
    auto q = std::make_unique<Query>(database);
    db::QueryDef qd;
    qd.from = Cad;
    qd.select = {QStringLiteral("TbCad.Nome"), QStringLiteral("TbIgr2.Igreja")};
    qd.joins = {{QStringLiteral("TbIgr2"), QStringLiteral("TbCad.CodIgr"), QStringLiteral("TbIgr2.Reg2")}};
    qd.order = {{QStringLiteral("TbCad.Nome")}};
    q->setDefinition(qd);
    q->open();
    return q;
}
} // namespace

class TestSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void portugueseOrder_data();
    void portugueseOrder();
    void locate_data();
    void locate();
    void findNearest_data();
    void findNearest();
    void findNearestOnTwoFields_data();
    void findNearestOnTwoFields();
    void findKey();

private:
    // Inserts rows that set only Nome.
    void addNames(const QStringList& names);
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<db::Database> m_db;
};

void TestSearch::init()
{
    m_home = std::make_unique<TempHome>();
    m_db = openInstalledCopy();
}

void TestSearch::cleanup()
{
    m_db.reset();
    m_home.reset();
}

void TestSearch::addNames(const QStringList& names)
{
    for (const QString& n : names)
        m_db->insert(Cad, {{Nome, n}});
}

void TestSearch::portugueseOrder_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("ordered");
    // An accent does not put a name first: Álvaro sorts as if unaccented, between Alice and
    // Amanda.
    QTest::newRow("accent between") << QStringList{"Amanda", "Álvaro", "Alice"}
                                    << QStringList{"Alice", "Álvaro", "Amanda"};
    QTest::newRow("case mixed") << QStringList{"bruno", "Ana", "ANTÔNIO", "anderson"}
                                << QStringList{"Ana", "anderson", "ANTÔNIO", "bruno"};
    QTest::newRow("cedilla") << QStringList{"Concha", "Conceição", "Conceicao"}
                             << QStringList{"Conceicao", "Conceição", "Concha"};
    // One set of letters in several spellings: unaccented before accented, and within each,
    // capitals before lower case.
    QTest::newRow("one name in many spellings") << QStringList{"Érica", "erica", "ÉRICA", "Eduardo", "Erica"}
                                                << QStringList{"Eduardo", "Erica", "erica", "ÉRICA", "Érica"};
    QTest::newRow("shorter first") << QStringList{"Anabela", "Ána", "Ana"} << QStringList{"Ana", "Ána", "Anabela"};
    // Space and hyphen come before any letter, so "Maria da Silva" and "Maria-José" sit between
    // Maria and Mariana.
    QTest::newRow("spaces and apostrophes")
        << QStringList{"Maria da Silva", "Maria", "Maria-José", "Mariana", "D'Ávila"}
        << QStringList{"D'Ávila", "Maria", "Maria da Silva", "Maria-José", "Mariana"};
}

void TestSearch::portugueseOrder()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, ordered);
    addNames(names);
    QCOMPARE(dbtest::column(*byName(*m_db, false), Nome), ordered);
    // The joined Query must give the same order as the indexed Table.
    QCOMPARE(dbtest::column(*byName(*m_db, true), Nome), ordered);
    // Rows posted one by one into an open table take the same places the database gives them.
    QCOMPARE(m_db->remove(Cad, {}), names.size());
    Table t(*m_db, Cad);
    t.setIndexName(QStringLiteral("Is_Nome"));
    t.open();
    for (const QString& n : names) {
        t.append();
        t.setValue(Nome, n);
        QVERIFY(t.post());
        // After each post the current row is the row just written, wherever it sorted.
        QCOMPARE(t.asString(Nome), n);
    }
    QCOMPARE(dbtest::column(t, Nome), ordered);
}

void TestSearch::locate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("caseInsensitive");
    QTest::addColumn<bool>("partial");
    QTest::addColumn<QString>("found"); // empty: not found
    // The case-insensitive option also ignores accents, as the first two cases show.
    QTest::newRow("lower case, accent left out") << "álvaro" << true << false << "Álvaro";
    QTest::newRow("upper case without accent") << "ALVARO" << true << false << "Álvaro";
    QTest::newRow("exact needs the accent") << "Alvaro" << false << false << "";
    QTest::newRow("exact with the accent") << "Álvaro" << false << false << "Álvaro";
    QTest::newRow("exact needs the case") << "amanda" << false << false << "";
    QTest::newRow("prefix, any case and accent") << "ALV" << true << true << "Álvaro";
    QTest::newRow("prefix, accented typing") << "âmâ" << true << true << "Amanda";
    QTest::newRow("prefix, exact") << "Am" << false << true << "Amanda";
    QTest::newRow("prefix, exact needs the accent") << "Alv" << false << true << "";
    QTest::newRow("prefix finds the first in order") << "a" << true << true << "Alice";
    // Without the partial option only a whole name matches, so a prefix alone is not found.
    QTest::newRow("whole name is not a prefix search") << "Ama" << true << false << "";
    QTest::newRow("nobody") << "Zé" << true << true << "";
}

void TestSearch::locate()
{
    QFETCH(QString, text);
    QFETCH(bool, caseInsensitive);
    QFETCH(bool, partial);
    QFETCH(QString, found);
    addNames({"Bruno", "Amanda", "Alice", "Álvaro"});
    for (const bool asQuery : {false, true}) {
        auto ds = byName(*m_db, asQuery);
        // The order is Alice, Álvaro, Amanda, Bruno, so index 3 is Bruno, the row kept when
        // nothing is found.
        QVERIFY(ds->moveTo(3));
        QCOMPARE(ds->locate(Nome, text, db::LocateOptions{caseInsensitive, partial}), !found.isEmpty());
        // Not found leaves the current row where it was.
        QCOMPARE(ds->asString(Nome), found.isEmpty() ? QStringLiteral("Bruno") : found);
    }
}

void TestSearch::findNearest_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("landsOn");
    // findNearest lands on the first name at or after the text in order. For example "alz" passes
    // Álvaro and lands on Amanda, and empty text lands on the first row.
    QTest::newRow("am") << "am"
                        << "Amanda";
    QTest::newRow("AM") << "AM"
                        << "Amanda";
    QTest::newRow("al") << "al"
                        << "Alice";
    QTest::newRow("alv") << "alv"
                         << "Álvaro";
    QTest::newRow("álvaro in full") << "álvaro"
                                    << "Álvaro";
    QTest::newRow("between names") << "alz"
                                   << "Amanda";
    QTest::newRow("nothing typed") << ""
                                   << "Alice";
    QTest::newRow("a whole name") << "Carla"
                                  << "Carla";
    // Text past the last name lands on the last row, Carla, not at eof.
    QTest::newRow("beyond the last name") << "Carlos"
                                          << "Carla";
    QTest::newRow("far beyond") << "zzz"
                                << "Carla";
}

void TestSearch::findNearest()
{
    QFETCH(QString, typed);
    QFETCH(QString, landsOn);
    addNames({"Carla", "Bruno", "Amanda", "Álvaro", "Alice"});
    for (const bool asQuery : {false, true}) {
        auto ds = byName(*m_db, asQuery);
        // The search starts from Amanda at index 2, so landing elsewhere shows the row really
        // moved.
        QVERIFY(ds->moveTo(2));
        ds->findNearest({typed});
        QCOMPARE(ds->asString(Nome), landsOn);
        QVERIFY(!ds->eof());
    }
}

void TestSearch::findNearestOnTwoFields_data()
{
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("landsOn");
    // The cases expect Is_CodIgr to order by congregation code and then by name: {2} gives Ana 2,
    // {2, "c"} gives Caio 2, {2, "zz"} passes group 2 to Ana 3, "3" as text is taken as code 3,
    // and 9 ends on the last row, Caio 3.
    QTest::newRow("congregation only") << QVariantList{2} << "Ana 2";
    QTest::newRow("congregation and name") << QVariantList{2, "c"} << "Caio 2";
    QTest::newRow("name past the congregation") << QVariantList{2, "zz"} << "Ana 3";
    QTest::newRow("congregation typed as text") << QVariantList{"3"} << "Ana 3";
    QTest::newRow("congregation past the last") << QVariantList{9} << "Caio 3";
}

void TestSearch::findNearestOnTwoFields()
{
    QFETCH(QVariantList, values);
    QFETCH(QString, landsOn);
    // Rows are inserted from congregation 3 down to 1, so insertion order differs from index
    // order.
    for (int igr = 3; igr >= 1; --igr)
        for (const char* n : {"Caio", "Ana", "Beto"})
            m_db->insert(
                Cad, {{Nome, QStringLiteral("%1 %2").arg(QLatin1String(n)).arg(igr)}, {QStringLiteral("CodIgr"), igr}});
    Table t(*m_db, Cad);
    t.setIndexName(QStringLiteral("Is_CodIgr"));
    t.open();
    t.findNearest(values);
    QCOMPARE(t.asString(Nome), landsOn);
}

void TestSearch::findKey()
{
    addNames({"Carla", "Bruno", "Amanda"});
    Table t(*m_db, Cad);
    t.setIndexName(QStringLiteral("Is_Nome"));
    t.open();
    // findKey searches by key, not by the current index. Key 1 is Carla, the first inserted, at
    // position 2 in name order (Amanda 0, Bruno 1, Carla 2).
    QVERIFY(t.findKey({1}));
    QCOMPARE(t.asString(Nome), QStringLiteral("Carla"));
    QCOMPARE(t.recNo(), 2);
    // The key given as text still matches, here key 3, Amanda.
    QVERIFY(t.findKey({QStringLiteral("3")}));
    QCOMPARE(t.asString(Nome), QStringLiteral("Amanda"));
    // A key with no row returns false and leaves Amanda current.
    QVERIFY(!t.findKey({99}));
    QCOMPARE(t.asString(Nome), QStringLiteral("Amanda"));
    // Two key values are refused with a DbError.
    QVERIFY_THROWS_EXCEPTION(db::DbError, t.findKey({1, 2}));
    // A filtered table finds only its own rows.
    t.setFilter(Filter::ne(Nome, QStringLiteral("Bruno")));
    // Key 2 is Bruno, whom the filter excludes, so it is not found.
    QVERIFY(!t.findKey({2}));
}

QTEST_GUILESS_MAIN(TestSearch)
#include "tst_search.moc"
