/*
 * Checks that db::Filter conditions reach TbCad only as bound values and known field names. Text
 * shaped like SQL is stored and found as plain data, and LIKE wildcards in searched text match
 * only themselves. Each comparison and each way of combining conditions returns the expected rows,
 * and unknown field names throw DbError before any read or write runs. Every case gets a fresh
 * installed copy from init, which cleanup drops. Most cases check namesWhere and Database::count
 * under the same filter, so the row list and the count have to agree.
 */
#include "DbTestSupport.h"
#include "InstallationTemplate.h"
#include "TempHome.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlError.h"

#include <QtTest>

using db::Compare;
using db::Filter;
using db::Table;

// Registers Filter with Qt's meta-type system so it can be a QTest data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(db::Filter)

namespace {
const QString Cad = QStringLiteral("TbCad");
const QString Nome = QStringLiteral("Nome");
// This mixes a single quote, a double quote, a statement separator and a comment marker. If it
// were spliced into statement text, it would end the literal early.
const QString Hostile = QStringLiteral("O'Brien\"; DROP TABLE TbCad; --");

// Opens a new Table on the Is_Nome index, so names come back in that index's order. The expected
// lists in the data functions are written in that order, not in insertion order.
QStringList namesWhere(db::Database& database, const Filter& where)
{
    Table t(database, Cad);
    t.setIndexName(QStringLiteral("Is_Nome"));
    t.setFilter(where);
    t.open();
    return dbtest::column(t, Nome);
}
} // namespace

// Each private slot is a QtTest case, and a slot with a _data partner runs once per data row.
class TestFilter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void hostileTextIsStoredAndFound_data();
    void hostileTextIsStoredAndFound();
    void wildcardsAreTakenLiterally_data();
    void wildcardsAreTakenLiterally();
    void conditions_data();
    void conditions();
    void unknownFieldsNeverReachTheDatabase_data();
    void unknownFieldsNeverReachTheDatabase();
    void refusedFilterLeavesTableAsItWas();
    void boundValuesInWrites();

private:
    // Recreated for every case in init. cleanup releases m_db before m_home, the reverse of the
    // order they are made in.
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<db::Database> m_db;
};

void TestFilter::init()
{
    db::setAssertOnUnknownNames(false); // these cases hand the layer misspelt and hostile names on purpose
    // The temporary home is created before openInstalledCopy runs, so the copy is opened while the
    // home already exists.
    m_home = std::make_unique<TempHome>();
    m_db = openInstalledCopy();
}

void TestFilter::cleanup()
{
    // The database goes first, so it is closed before its home is released.
    m_db.reset();
    m_home.reset();
}

// Nine rows run Hostile through every finder. The last three rows each try one other
// injection-shaped text with a single finder.
void TestFilter::hostileTextIsStoredAndFound_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("finder");
    for (const char* finder :
         {"eq", "eq portuguese", "startsWith", "contains", "in", "locate", "locate partial", "locate filter", "count"})
        QTest::newRow(qPrintable(QStringLiteral("quotes and DROP, ") + QLatin1String(finder)))
            << Hostile << QString::fromLatin1(finder);
    QTest::newRow("always-true tail, eq") << QStringLiteral("x' OR '1'='1") << QStringLiteral("eq");
    QTest::newRow("always-true tail, contains") << QStringLiteral("%' OR 1=1 --") << QStringLiteral("contains");
    QTest::newRow("parenthesis and delete, startsWith")
        << QStringLiteral("Ana'); DELETE FROM TbCad; --") << QStringLiteral("startsWith");
}

// Three rows are stored, with the hostile name between two ordinary ones. The finder must return
// that name alone, and the table must still exist with three rows, which shows that no statement
// carried in the text was run.
void TestFilter::hostileTextIsStoredAndFound()
{
    QFETCH(QString, name);
    QFETCH(QString, finder);
    // Ana and Obrien go in through Database::insert, while the hostile name goes through Table
    // append/post, so both write paths carry the text.
    m_db->insert(Cad, {{Nome, QStringLiteral("Ana")}});
    {
        // Kept in its own scope so this Table is destroyed before the reading Table below is
        // opened.
        Table t(*m_db, Cad);
        t.open();
        t.append();
        t.setValue(Nome, name);
        QVERIFY(t.post());
    }
    m_db->insert(Cad, {{Nome, QStringLiteral("Obrien")}});

    Table t(*m_db, Cad);
    t.setIndexName(QStringLiteral("Is_Nome"));
    QStringList found;
    // The locate finders open the table unfiltered and move to the match instead of narrowing the
    // rows.
    if (finder.startsWith(QLatin1String("locate"))) {
        t.open();
        bool ok = false;
        if (finder == QLatin1String("locate"))
            ok = t.locate(Nome, name);
        else if (finder == QLatin1String("locate partial"))
            ok = t.locate(Nome, name.left(12), db::LocateOptions{true, true});
        else
            ok = t.locate(Filter::eq(Nome, name));
        QVERIFY(ok);
        found.append(t.asString(Nome));
    } else if (finder == QLatin1String("count")) {
        // Exactly one row may match, and lookup must return the name through the same bound
        // comparison.
        QCOMPARE(m_db->count(Cad, Filter::eq(Nome, name)), 1);
        found.append(m_db->lookup(Cad, Nome, name, Nome).toString());
    } else {
        Filter f;
        if (finder == QLatin1String("eq"))
            f = Filter::eq(Nome, name);
        else if (finder == QLatin1String("eq portuguese"))
            f = Filter::eq(Nome, name.toUpper(), Compare::Portuguese);
        else if (finder == QLatin1String("startsWith"))
            f = Filter::startsWith(Nome, name.left(name.size() - 3));
        else if (finder == QLatin1String("contains"))
            f = Filter::contains(Nome, name.mid(1, name.size() - 2));
        else if (finder == QLatin1String("in"))
            f = Filter::in(Nome, {QStringLiteral("Zé"), name});
        t.setFilter(f);
        t.open();
        found = dbtest::column(t, Nome);
    }
    QCOMPARE(found, QStringList{name});
    // If the DROP or DELETE text had run, the table would be gone or would have fewer than the
    // three rows stored above.
    QVERIFY(m_db->tableExists(Cad));
    QCOMPARE(m_db->count(Cad), 3);
}

void TestFilter::wildcardsAreTakenLiterally_data()
{
    QTest::addColumn<Filter>("filter");
    QTest::addColumn<QStringList>("expected");
    // Every pattern is checked under both comparison modes. The row name carries the mode, so the
    // tags stay unique.
    for (const Compare c : {Compare::Exact, Compare::Portuguese}) {
        const QString how = c == Compare::Exact ? QStringLiteral(" (exact)") : QStringLiteral(" (portuguese)");
        const auto row = [&how](const char* name) { return (QLatin1String(name) + how).toUtf8(); };
        QTest::newRow(row("percent inside").constData())
            << Filter::contains(Nome, QStringLiteral("%"), c) << QStringList{"100% Certo"};
        QTest::newRow(row("percent prefix").constData())
            << Filter::startsWith(Nome, QStringLiteral("100%"), c) << QStringList{"100% Certo"};
        QTest::newRow(row("underscore prefix").constData())
            << Filter::startsWith(Nome, QStringLiteral("A_"), c) << QStringList{"A_B"};
        QTest::newRow(row("underscore inside").constData())
            << Filter::contains(Nome, QStringLiteral("_"), c) << QStringList{"A_B"};
        QTest::newRow(row("backslash inside").constData())
            << Filter::contains(Nome, QStringLiteral("\\"), c) << QStringList{"C\\D"};
        QTest::newRow(row("brackets and star").constData())
            << Filter::contains(Nome, QStringLiteral("[*]"), c) << QStringList{"E[*]F"};
    }
}

void TestFilter::wildcardsAreTakenLiterally()
{
    QFETCH(Filter, filter);
    QFETCH(QStringList, expected);
    // Each name that holds a special character is stored next to a decoy that a wildcard reading
    // would also match.
    for (const char* n : {"100% Certo", "1000 Certo", "A_B", "AxB", "C\\D", "CxD", "E[*]F", "EaF"})
        m_db->insert(Cad, {{Nome, QString::fromUtf8(n)}});
    QCOMPARE(namesWhere(*m_db, filter), expected);
    QCOMPARE(m_db->count(Cad, filter), expected.size());
}

void TestFilter::conditions_data()
{
    QTest::addColumn<Filter>("filter");
    QTest::addColumn<QStringList>("expected");
    const QString igr = QStringLiteral("CodIgr"), nasc = QStringLiteral("DataNascimento"),
                  ativo = QStringLiteral("Ativo"), conj = QStringLiteral("Conjuge"), nr = QStringLiteral("CdAss");
    QTest::newRow("eq") << Filter::eq(igr, 1) << QStringList{"Ana", "Caio"};
    // Zilda has no CodIgr. A comparison with a null gives no match, so ne leaves her out rather
    // than counting her as not 1.
    QTest::newRow("ne leaves nulls out") << Filter::ne(igr, 1) << QStringList{"Beto", "Davi", "Érica"};
    QTest::newRow("and") << (Filter::eq(igr, 2) && Filter::eq(ativo, false)) << QStringList{"Beto", "Érica"};
    QTest::newRow("or") << (Filter::eq(igr, 3) || Filter::eq(Nome, QStringLiteral("Ana")))
                        << QStringList{"Ana", "Davi"};
    // Negating the condition does not bring Zilda back either. Her null CodIgr makes the negated
    // condition no match as well.
    QTest::newRow("not") << !Filter::eq(igr, 1) << QStringList{"Beto", "Davi", "Érica"};
    QTest::newRow("not of or") << !(Filter::eq(igr, 1) || Filter::eq(igr, 2)) << QStringList{"Davi"};
    // The parentheses must hold. Caio has CodIgr 1 but no Ativo, so only Ana and Davi pass both
    // sides.
    QTest::newRow("and of or") << ((Filter::eq(igr, 1) || Filter::eq(igr, 3)) && Filter::eq(ativo, true))
                               << QStringList{"Ana", "Davi"};
    // Érica was born exactly on the lower end and Beto exactly on the upper end, so both ends
    // count.
    QTest::newRow("between dates, ends included")
        << Filter::between(nasc, QDate(1985, 3, 7), QDate(1990, 6, 30)) << QStringList{"Beto", "Érica"};
    // The same range given as day-first text must select the same two rows.
    QTest::newRow("between typed dates") << Filter::between(nasc, QStringLiteral("07/03/1985"),
                                                            QStringLiteral("30/06/1990"))
                                         << QStringList{"Beto", "Érica"};
    QTest::newRow("date before") << Filter::lt(nasc, QDate(1985, 1, 1)) << QStringList{"Ana"};
    // Beto's date equals the bound and Caio's is later, so ge keeps both.
    QTest::newRow("date from") << Filter::ge(nasc, QDate(1990, 6, 30)) << QStringList{"Beto", "Caio"};
    QTest::newRow("number at least") << Filter::ge(nr, 40) << QStringList{"Davi", "Érica"};
    QTest::newRow("in") << Filter::in(igr, {2, 3}) << QStringList{"Beto", "Davi", "Érica"};
    // An empty list selects no rows, and it does not throw.
    QTest::newRow("in nothing") << Filter::in(igr, {}) << QStringList{};
    QTest::newRow("is null") << Filter::isNull(nasc) << QStringList{"Davi", "Zilda"};
    // Érica and Caio were inserted with empty text as Conjuge, yet they are left out here.
    QTest::newRow("not null") << Filter::notNull(conj) << QStringList{"Beto", "Davi"};
    QTest::newRow("eq null") << Filter::eq(conj, QVariant()) << QStringList{"Ana", "Caio", "Érica", "Zilda"};
    // Empty text and null select the same four rows. Together with the notNull row, this shows
    // that empty text is handled as no value at all.
    QTest::newRow("eq empty text is never set")
        << Filter::eq(conj, QStringLiteral("")) << QStringList{"Ana", "Caio", "Érica", "Zilda"};
    QTest::newRow("ne empty text") << Filter::ne(conj, QStringLiteral("")) << QStringList{"Beto", "Davi"};
    QTest::newRow("logical true") << Filter::eq(ativo, true) << QStringList{"Ana", "Davi"};
    // The text False matches the rows stored with boolean false.
    QTest::newRow("logical as text") << Filter::eq(ativo, QStringLiteral("False")) << QStringList{"Beto", "Érica"};
    QTest::newRow("logical never set") << Filter::isNull(ativo) << QStringList{"Caio", "Zilda"};
    // Portuguese comparison ignores both case and accents, so ERICA finds Érica. The exact row
    // below finds nothing for erica.
    QTest::newRow("name, portuguese") << Filter::eq(Nome, QStringLiteral("ERICA"), Compare::Portuguese)
                                      << QStringList{"Érica"};
    QTest::newRow("name, exact") << Filter::eq(Nome, QStringLiteral("erica")) << QStringList{};
    QTest::newRow("prefix, exact keeps case")
        << Filter::startsWith(Nome, QStringLiteral("a"), Compare::Exact) << QStringList{};
    QTest::newRow("prefix, exact") << Filter::startsWith(Nome, QStringLiteral("A"), Compare::Exact)
                                   << QStringList{"Ana"};
    // No Compare argument is passed, and er still finds Érica, so this call folds case and
    // accents.
    QTest::newRow("prefix, portuguese") << Filter::startsWith(Nome, QStringLiteral("er")) << QStringList{"Érica"};
    // A prefix of an ordered name is also a range the index can seek; it must stay one condition when combined.
    QTest::newRow("prefix typed with accents")
        << Filter::startsWith(Nome, QStringLiteral("ÉR")) << QStringList{"Érica"};
    QTest::newRow("prefix, the whole name")
        << Filter::startsWith(Nome, QStringLiteral("zilda")) << QStringList{"Zilda"};
    // One character past the longest name must select nothing, not the name it extends.
    QTest::newRow("prefix, longer than any name")
        << Filter::startsWith(Nome, QStringLiteral("zildaa")) << QStringList{};
    // The prefix is combined on each side of an or, and then with and, and each time it must still
    // act as one condition.
    QTest::newRow("prefix or another condition")
        << (Filter::startsWith(Nome, QStringLiteral("er")) || Filter::eq(igr, 3)) << QStringList{"Davi", "Érica"};
    QTest::newRow("another condition or prefix")
        << (Filter::eq(igr, 3) || Filter::startsWith(Nome, QStringLiteral("c"))) << QStringList{"Caio", "Davi"};
    QTest::newRow("prefix and another condition")
        << (Filter::eq(igr, 2) && Filter::startsWith(Nome, QStringLiteral("b"))) << QStringList{"Beto"};
    QTest::newRow("inside, exact keeps accents")
        << Filter::contains(Nome, QStringLiteral("ri"), Compare::Exact) << QStringList{"Érica"};
    QTest::newRow("inside, portuguese") << Filter::contains(Nome, QStringLiteral("ET")) << QStringList{"Beto"};
    // Under Portuguese ordering Davi sorts after d, because d is a shorter prefix of it. Érica and
    // Zilda also sort after d.
    QTest::newRow("name after, portuguese")
        << Filter::gt(Nome, QStringLiteral("d"), Compare::Portuguese) << QStringList{"Davi", "Érica", "Zilda"};
    QTest::newRow("from a name in any spelling")
        << Filter::ge(Nome, QStringLiteral("érica"), Compare::Portuguese) << QStringList{"Érica", "Zilda"};
    QTest::newRow("up to a name in any spelling")
        << Filter::le(Nome, QStringLiteral("ANA"), Compare::Portuguese) << QStringList{"Ana"};
    QTest::newRow("names between, any spelling")
        << Filter::between(Nome, QStringLiteral("ana"), QStringLiteral("BETO"), Compare::Portuguese)
        << QStringList{"Ana", "Beto"};
    // gt is strict, so Érica, which equals ÉRICA under this comparison, is left out.
    QTest::newRow("after a name, not the name itself")
        << Filter::gt(Nome, QStringLiteral("ÉRICA"), Compare::Portuguese) << QStringList{"Zilda"};
    // Exact comparison goes by character codes. Upper-case A, B, C, D and Z all sort before
    // lower-case b, and É sorts after it, so only Érica fails.
    QTest::newRow("name before, exact bytes")
        << Filter::lt(Nome, QStringLiteral("b")) << QStringList{"Ana", "Beto", "Caio", "Davi", "Zilda"};
}

void TestFilter::conditions()
{
    QFETCH(Filter, filter);
    QFETCH(QStringList, expected);
    // Fills all five condition columns for one name. An empty QVariant leaves that column null.
    const auto add = [this](const char* name, QVariant igr, QVariant nasc, QVariant ativo, QVariant conj, QVariant nr) {
        m_db->insert(Cad, {{Nome, QString::fromUtf8(name)},
                           {QStringLiteral("CodIgr"), igr},
                           {QStringLiteral("DataNascimento"), nasc},
                           {QStringLiteral("Ativo"), ativo},
                           {QStringLiteral("Conjuge"), conj},
                           {QStringLiteral("CdAss"), nr}});
    };
    const QVariant none;
    // Érica is inserted first, out of name order, so the expected order can only come from the
    // Is_Nome index.
    add("Érica", 2, QDate(1985, 3, 7), false, QStringLiteral(""), 50);
    add("Ana", 1, QDate(1980, 1, 15), true, none, 10);
    add("Beto", 2, QDate(1990, 6, 30), false, QStringLiteral("Carla"), 20);
    add("Caio", 1, QDate(2000, 12, 31), none, QStringLiteral(""), none);
    add("Davi", 3, none, true, QStringLiteral("Eva"), 40);
    add("Zilda", none, none, none, none, none);
    QCOMPARE(namesWhere(*m_db, filter), expected);
    QCOMPARE(m_db->count(Cad, filter), expected.size());
}

// Each row names a field TbCad does not have. The expected message has to quote that name exactly.
void TestFilter::unknownFieldsNeverReachTheDatabase_data()
{
    QTest::addColumn<Filter>("filter");
    QTest::addColumn<QString>("message");
    QTest::newRow("misspelt") << Filter::eq(QStringLiteral("Nomee"), 1) << "Campo não encontrado: Nomee";
    const QString evil = QStringLiteral("Nome; DROP TABLE TbCad");
    QTest::newRow("statement as a field") << Filter::isNull(evil) << "Campo não encontrado: " + evil;
    const QString tautology = QStringLiteral("1=1 OR Nome");
    QTest::newRow("condition as a field") << Filter::eq(tautology, 1) << "Campo não encontrado: " + tautology;
    // X sits under a not, inside an or, as an in with an empty list. It is still refused, so the
    // whole condition tree is checked, including branches that could match nothing.
    QTest::newRow("deep in a tree") << (Filter::eq(Nome, 1) &&
                                        !(Filter::eq(Nome, 2) || Filter::in(QStringLiteral("X"), {})))
                                    << "Campo não encontrado: X";
    QTest::newRow("another table's field") << Filter::startsWith(QStringLiteral("TbIgr2.Igreja"), QStringLiteral("a"))
                                           << "Campo não encontrado: TbIgr2.Igreja";
    // No lookup is added to the table in namesWhere, so Bairr_o is not a field of TbCad there.
    QTest::newRow("lookup field") << Filter::eq(QStringLiteral("Bairr_o"), QStringLiteral("Centro"))
                                  << "Campo não encontrado: Bairr_o";
}

void TestFilter::unknownFieldsNeverReachTheDatabase()
{
    QFETCH(Filter, filter);
    QFETCH(QString, message);
    m_db->insert(Cad, {{Nome, QStringLiteral("Ana")}});
    // This is true only when a DbError with the expected message is thrown. A different message,
    // or no throw at all, gives false, and other exception types escape and fail the case.
    const auto refused = [&message](const std::function<void()>& attempt) {
        try {
            attempt();
        } catch (const db::DbError& e) {
            return e.message() == message;
        }
        return false;
    };
    QVERIFY(refused([&] { namesWhere(*m_db, filter); }));
    QVERIFY(refused([&] { m_db->count(Cad, filter); }));
    // The same bad filter must stop remove and update too, not only the read paths.
    QVERIFY(refused([&] { m_db->remove(Cad, filter); }));
    QVERIFY(refused([&] { m_db->update(Cad, filter, {{Nome, QStringLiteral("Zé")}}); }));
    QVERIFY(refused([&] {
        Table t(*m_db, Cad);
        t.open();
        t.locate(filter);
    }));
    // The row Ana was given Registro 1 and is still readable, so neither remove nor update touched
    // the table.
    QVERIFY(m_db->tableExists(Cad));
    QCOMPARE(m_db->lookup(Cad, QStringLiteral("Registro"), 1, Nome).toString(), QStringLiteral("Ana"));
}

void TestFilter::refusedFilterLeavesTableAsItWas()
{
    m_db->insert(Cad, {{Nome, QStringLiteral("Ana")}, {QStringLiteral("CodIgr"), 1}});
    m_db->insert(Cad, {{Nome, QStringLiteral("Beto")}, {QStringLiteral("CodIgr"), 2}});
    Table t(*m_db, Cad);
    t.setFilter(Filter::eq(QStringLiteral("CodIgr"), 2));
    t.open();
    // A refused filter must leave the filter already in place, CodIgr = 2, in force.
    QVERIFY_THROWS_EXCEPTION(db::DbError, t.setFilter(Filter::eq(QStringLiteral("CodIgrr"), 1)));
    QCOMPARE(dbtest::column(t, Nome), QStringList{"Beto"});
    t.refresh(); // the refused condition was not kept for later reads
    QCOMPARE(dbtest::column(t, Nome), QStringList{"Beto"});
    // Unknown sort fields and unknown index names are refused the same way, and the rows already
    // shown stay as they were.
    QVERIFY_THROWS_EXCEPTION(db::DbError, t.setOrder(QStringList{QStringLiteral("Nomee")}));
    QVERIFY_THROWS_EXCEPTION(db::DbError, t.setIndexName(QStringLiteral("Is_Nomee")));
    QCOMPARE(dbtest::column(t, Nome), QStringList{"Beto"});
}

void TestFilter::boundValuesInWrites()
{
    m_db->insert(Cad, {{Nome, Hostile}, {QStringLiteral("CodIgr"), 1}});
    m_db->insert(Cad, {{Nome, QStringLiteral("Ana")}, {QStringLiteral("CodIgr"), 1}});
    // The hostile text is in both the filter value and the new value, and exactly one row is
    // changed.
    QCOMPARE(m_db->update(Cad, Filter::eq(Nome, Hostile), {{QStringLiteral("Conjuge"), Hostile}}), 1);
    QCOMPARE(m_db->lookup(Cad, Nome, Hostile, QStringLiteral("Conjuge")).toString(), Hostile);
    // The remove matches on the text just written, so one row goes and Ana stays.
    QCOMPARE(m_db->remove(Cad, Filter::eq(QStringLiteral("Conjuge"), Hostile)), 1);
    // An empty Filter puts no condition on the rows, so this lists the whole table.
    QCOMPARE(namesWhere(*m_db, {}), QStringList{"Ana"});
    // Statement fragments given as column names are refused before any write. The check below
    // confirms that no row was added or changed.
    QVERIFY_THROWS_EXCEPTION(db::DbError, m_db->insert(Cad, {{QStringLiteral("Nome) VALUES ('x'); --"), 1}}));
    QVERIFY_THROWS_EXCEPTION(db::DbError, m_db->update(Cad, {}, {{QStringLiteral("Nome = 'x' --"), 1}}));
    QCOMPARE(namesWhere(*m_db, {}), QStringList{"Ana"});
}

// Runs the cases without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(TestFilter)
#include "tst_filter.moc"
