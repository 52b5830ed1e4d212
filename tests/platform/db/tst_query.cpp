/*
 * Drives the read-only Query dataset through joins, aliases, aggregates, ordering and refused
 * definitions against an installed copy. The init step fills TbIgr2 with two congregations and
 * TbCad with four people, whose Registro values 1 to 4 follow insertion order. Each test builds a
 * QueryDef, passes it to setDefinition, opens the query and reads rows back as pipe-joined display
 * texts. The tests also check that edits are refused, that a new definition takes effect at once,
 * and that malformed or foreign names fail at open and leave TbCad untouched.
 */
#include "DbTestSupport.h"
#include "InstallationTemplate.h"
#include "TempHome.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/SqlError.h"

#include <QtTest>

using db::Filter;
using db::Join;
using db::Query;
using db::QueryDef;

// Registering QueryDef as a metatype lets it be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(db::QueryDef)

namespace {
const QString Cad = QStringLiteral("TbCad");
const QString Nome = QStringLiteral("Nome");

// Filters on Membro = 1, so Davi (Membro 2) never appears, and joins CodIgr to TbIgr2.Reg2 with
// the given kind. Caio's CodIgr 0 matches no congregation, so he is kept only by a left join.
QueryDef membersWithCongregation(Join::Kind kind)
{
    QueryDef qd;
    qd.from = Cad;
    qd.select = {QStringLiteral("TbCad.Registro"), QStringLiteral("TbCad.Nome"),
                 QStringLiteral("TbIgr2.Igreja AS Congregacao")};
    qd.joins = {{QStringLiteral("TbIgr2"), QStringLiteral("TbCad.CodIgr"), QStringLiteral("TbIgr2.Reg2"), kind}};
    qd.where = Filter::eq(QStringLiteral("TbCad.Membro"), 1);
    qd.order = {{QStringLiteral("TbCad.Nome")}};
    return qd;
}

// Every row as "value|value|...", display texts.
QStringList rows(const db::DataSet& ds)
{
    QStringList out;
    for (int r = 0; r < ds.recordCount(); ++r) {
        QStringList cells;
        for (const QString& f : ds.fieldNames())
            cells.append(ds.displayTextAt(r, f));
        out.append(cells.join(u'|'));
    }
    return out;
}
} // namespace

class TestQuery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void joinAliasConditionOrder_data();
    void joinAliasConditionOrder();
    void aggregates_data();
    void aggregates();
    void isReadOnly_data();
    void isReadOnly();
    void newSpecIsReadAtOnce();
    void refusedSpecs_data();
    void refusedSpecs();

private:
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<db::Database> m_db;
};

void TestQuery::init()
{
    db::setAssertOnUnknownNames(false); // some cases hand the layer a misspelt name on purpose
    m_home = std::make_unique<TempHome>();
    m_db = openInstalledCopy();
    // The expectations imply these two rows get Reg2 1 and 2 in insert order: Ana (CodIgr 1) reads
    // "Sede" and Beto (CodIgr 2) reads "Vila Nova".
    m_db->insert(QStringLiteral("TbIgr2"), {{QStringLiteral("Igreja"), QStringLiteral("Sede")}});
    m_db->insert(QStringLiteral("TbIgr2"), {{QStringLiteral("Igreja"), QStringLiteral("Vila Nova")}});
    const auto add = [this](const QString& name, int igr, int kind, const QDate& born) {
        m_db->insert(Cad, {{Nome, name},
                           {QStringLiteral("CodIgr"), igr},
                           {QStringLiteral("Membro"), kind},
                           {QStringLiteral("DataNascimento"), born}});
    };
    // Inserted Davi, Caio, Beto, Ana, so their Registro values are 1, 2, 3, 4, which is the
    // reverse of the name order the queries sort by.
    add(QStringLiteral("Davi"), 1, 2, QDate(1970, 5, 1));
    add(QStringLiteral("Caio"), 0, 1, QDate(1990, 2, 3));
    add(QStringLiteral("Beto"), 2, 1, QDate(1985, 12, 24));
    add(QStringLiteral("Ana"), 1, 1, QDate(2001, 7, 9));
}

void TestQuery::cleanup()
{
    m_db.reset();
    m_home.reset();
}

void TestQuery::joinAliasConditionOrder_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("expected");
    // Rows come out sorted by name. Caio's missing congregation shows as an empty last cell, and
    // the inner join drops his row entirely.
    QTest::newRow("left join keeps the member without congregation")
        << int(Join::Kind::Left) << QStringList{"4|Ana|Sede", "3|Beto|Vila Nova", "2|Caio|"};
    QTest::newRow("inner join drops him") << int(Join::Kind::Inner) << QStringList{"4|Ana|Sede", "3|Beto|Vila Nova"};
}

void TestQuery::joinAliasConditionOrder()
{
    QFETCH(int, kind);
    QFETCH(QStringList, expected);
    Query q(*m_db);
    q.setDefinition(membersWithCongregation(Join::Kind(kind)));
    q.open();
    // Field names lose their "TbCad." prefix, and the alias names the joined column.
    QCOMPARE(q.fieldNames(), (QStringList{"Registro", "Nome", "Congregacao"}));
    QCOMPARE(rows(q), expected);
    // With these options the lower-case text must find "Vila Nova" and move the cursor to Beto's
    // row, which the next two checks confirm.
    QVERIFY(q.locate(QStringLiteral("Congregacao"), QStringLiteral("vila nova"), db::LocateOptions{true, false}));
    QCOMPARE(q.asString(Nome), QStringLiteral("Beto"));
    QCOMPARE(q.asInt(QStringLiteral("Registro")), 3);
    // Only the left join has a third row, Caio's. His empty display text must still read as null.
    if (q.recordCount() == 3) {
        QVERIFY(q.moveTo(2));
        QVERIFY(q.isNull(QStringLiteral("Congregacao")));
    }
}

void TestQuery::aggregates_data()
{
    QTest::addColumn<QueryDef>("qd");
    QTest::addColumn<QStringList>("expected");
    QueryDef all;
    all.from = Cad;
    all.select = {QStringLiteral("COUNT(*) AS Total")};
    QTest::newRow("count all") << all << QStringList{"4"};
    QueryDef members = all;
    members.where = Filter::eq(QStringLiteral("Membro"), 1);
    QTest::newRow("count with a condition") << members << QStringList{"3"};
    QueryDef none = all;
    none.where = Filter::eq(Nome, QStringLiteral("Ninguém"));
    // An aggregate over no matching rows still yields one row, holding 0.
    QTest::newRow("count of nothing") << none << QStringList{"0"};
    QueryDef perChurch;
    perChurch.from = Cad;
    perChurch.select = {QStringLiteral("CodIgr"), QStringLiteral("count(*) as Total")};
    perChurch.groupBy = {QStringLiteral("CodIgr")};
    perChurch.order = {{QStringLiteral("CodIgr")}};
    // Lower-case "count(*) as" must be accepted. CodIgr 0 holds Caio, 1 holds Davi and Ana, and 2
    // holds Beto.
    QTest::newRow("count per congregation") << perChurch << QStringList{"0|1", "1|2", "2|1"};
    QueryDef youngest;
    youngest.from = Cad;
    youngest.select = {QStringLiteral("MAX(DataNascimento) AS Ultimo"), QStringLiteral("MIN(DataNascimento)")};
    // MAX gives Ana's 2001-07-09 and MIN gives Davi's 1970-05-01, both shown as dd/MM/yyyy dates.
    // MIN needs no alias to get a column.
    QTest::newRow("dates stay dates") << youngest << QStringList{"09/07/2001|01/05/1970"};
    QueryDef distinct;
    distinct.from = Cad;
    distinct.distinct = true;
    distinct.select = {QStringLiteral("Membro")};
    distinct.order = {{QStringLiteral("Membro"), true}};
    // The second member of an order item set to true sorts descending, so the distinct Membro
    // values 1 and 2 come back as 2 then 1.
    QTest::newRow("distinct, descending") << distinct << QStringList{"2", "1"};
}

void TestQuery::aggregates()
{
    QFETCH(QueryDef, qd);
    QFETCH(QStringList, expected);
    Query q(*m_db);
    q.setDefinition(qd);
    q.open();
    QCOMPARE(rows(q), expected);
}

void TestQuery::isReadOnly_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("edit") << "edit";
    QTest::newRow("append") << "append";
    QTest::newRow("remove") << "remove";
    QTest::newRow("set a value") << "setValue";
}

void TestQuery::isReadOnly()
{
    QFETCH(QString, operation);
    Query q(*m_db);
    q.setDefinition(membersWithCongregation(Join::Kind::Left));
    q.open();
    // A query built on a join reports itself read-only before any write is tried.
    QVERIFY(q.isReadOnly());
    try {
        if (operation == QLatin1String("edit"))
            q.edit();
        else if (operation == QLatin1String("append"))
            q.append();
        else if (operation == QLatin1String("remove"))
            q.remove();
        else
            q.setValue(Nome, QStringLiteral("Zé"));
        // Reached only if the write did not throw, which counts as failure.
        QFAIL("a query was changed");
    } catch (const db::DbError&) {
    }
    // After the refused write the dataset must still be browsing, TbCad must still hold four rows,
    // and Ana must keep her name, so no change reached storage.
    QCOMPARE(q.state(), db::DataSet::State::Browse);
    QCOMPARE(m_db->count(Cad), 4);
    QCOMPARE(m_db->count(Cad, Filter::eq(Nome, QStringLiteral("Ana"))), 1);
}

void TestQuery::newSpecIsReadAtOnce()
{
    Query q(*m_db);
    QueryDef qd;
    qd.from = Cad;
    qd.select = {Nome};
    qd.where = Filter::eq(QStringLiteral("CodIgr"), 1);
    qd.order = {{Nome}};
    q.setDefinition(qd);
    q.open();
    QCOMPARE(rows(q), (QStringList{"Ana", "Davi"}));
    qd.where = Filter::eq(QStringLiteral("CodIgr"), 2);
    // Setting a new definition on an open query re-runs it at once: it stays active and shows only
    // CodIgr 2 without close and open.
    q.setDefinition(qd);
    QVERIFY(q.isActive());
    QCOMPARE(rows(q), QStringList{"Beto"});
    // Rows written later show when the query is opened again.
    m_db->insert(Cad, {{Nome, QStringLiteral("Bia")}, {QStringLiteral("CodIgr"), 2}});
    // The query holds the rows it read, so Bia appears only after closing and reopening. She sorts
    // after Beto by name.
    q.close();
    q.open();
    QCOMPARE(rows(q), (QStringList{"Beto", "Bia"}));
}

void TestQuery::refusedSpecs_data()
{
    QTest::addColumn<QueryDef>("qd");
    QueryDef base;
    base.from = Cad;
    base.select = {Nome};
    const auto withSelect = [&base](const QString& item) {
        QueryDef s = base;
        s.select = {item};
        return s;
    };
    // These select items carry text that would add a second statement or clause. Open must reject
    // each one rather than pass it on.
    QTest::newRow("statement in the select list") << withSelect(QStringLiteral("Nome; DROP TABLE TbCad"));
    QTest::newRow("second FROM in the select list") << withSelect(QStringLiteral("Nome FROM TbCad; --"));
    QTest::newRow("alias with a statement") << withSelect(QStringLiteral("COUNT(*) AS x; DROP TABLE TbCad"));
    QTest::newRow("sum of everything") << withSelect(QStringLiteral("SUM(*)"));
    // A misspelt field must throw rather than assert, which relies on
    // setAssertOnUnknownNames(false) in init.
    QTest::newRow("unknown field") << withSelect(QStringLiteral("Nomee"));
    QTest::newRow("subquery") << withSelect(QStringLiteral("(SELECT Senha FROM TbLogin)"));
    QueryDef s = base;
    s.from = QStringLiteral("TbCad; DROP TABLE TbCad");
    QTest::newRow("statement as the table") << s;
    s = base;
    s.from = QStringLiteral("TbNada");
    QTest::newRow("unknown table") << s;
    s = base;
    s.joins = {{QStringLiteral("TbIgr2"), QStringLiteral("TbCad.CodIgr"), QStringLiteral("TbIgr2.Nada")}};
    QTest::newRow("join on an unknown field") << s;
    s = base;
    s.where = Filter::eq(QStringLiteral("Senha"), QStringLiteral("x"));
    QTest::newRow("condition on another table's field") << s;
    s = base;
    s.order = {{QStringLiteral("Nome DESC; DROP TABLE TbCad")}};
    QTest::newRow("order with a statement") << s;
}

void TestQuery::refusedSpecs()
{
    QFETCH(QueryDef, qd);
    Query q(*m_db);
    q.setDefinition(qd);
    // The refusal must come from open, and TbCad must survive with its four rows, so none of the
    // embedded DROP texts ran.
    QVERIFY_THROWS_EXCEPTION(db::DbError, q.open());
    QVERIFY(m_db->tableExists(Cad));
    QCOMPARE(m_db->count(Cad), 4);
}

QTEST_GUILESS_MAIN(TestQuery)
#include "tst_query.moc"
