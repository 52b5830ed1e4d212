/*
 * Checks that accented and decomposed names fold to their base letters, and that they sort, match
 * and locate alike through an indexed table, an ordered query, an in-memory sort and the
 * database's filter conditions. initTestCase opens one installation database in a temporary home,
 * and init empties the member table before every data row. Each case inserts its names reversed or
 * shuffled, so the expected order can only come from the collation. The helpers tableOrder,
 * queryOrder and memoryOrder read one name column along each of those paths, and the cases compare
 * all of them to the same expected list.
 */
#include "DbTestSupport.h"
#include "TempHome.h"
#include "datastore/Installation.h"
#include "platform/db/Collation.h"
#include "platform/db/Query.h"

#include <QtTest>

#include <algorithm>

using db::Collation;
using db::Compare;
using db::Filter;
using db::Query;
using db::Table;

// Registers Filter with the meta-type system so that QTest data columns can carry whole filters,
// as portugueseMatch_data does.
Q_DECLARE_METATYPE(db::Filter)

namespace {
// The member table and its name field come from the installation schema that
// datastore::openDatabase builds; they are not the one-table schema of DbTestSupport.h.
const QString Cad = QStringLiteral("TbCad");
const QString Nome = QStringLiteral("Nome");

// Three ways a name list reaches the screen: the member table on its name index, a query ordered by name
// (both ordered by the database's collation), and a list sorted in memory as an open table places a posted row.
QStringList tableOrder(db::Database& database, const Filter& where = {})
{
    // A fresh Table on every call, so the list reflects what is stored at that moment. The index
    // and the filter are set before open, and an empty Filter lists every row.
    Table t(database, Cad);
    t.setIndexName(QStringLiteral("Is_Nome"));
    t.setFilter(where);
    t.open();
    return dbtest::column(t, Nome);
}

// The names of the register through a query ordered by name.
std::unique_ptr<Query> nameQuery(db::Database& database)
{
    // Returned as a unique_ptr so that a caller can keep the query open and work with its current
    // row, as locateSetsAccentsAside does with locate.
    auto q = std::make_unique<Query>(database);
    db::QueryDef qd;
    qd.from = Cad;
    qd.select = {Nome};
    qd.order = {{Nome}};
    q->setDefinition(qd);
    q->open();
    return q;
}

QStringList queryOrder(db::Database& database)
{
    // The temporary Query lives until the end of the full expression, so the column is read before
    // the query is destroyed.
    return dbtest::column(*nameQuery(database), Nome);
}

QStringList memoryOrder(QStringList names)
{
    // The vector is taken by value and sorted as a copy. Rows count as ordered only when
    // Collation::compare returns a negative value.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return Collation::compare(a, b) < 0; });
    return names;
}
} // namespace

class TestCollation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void foldsToTheBaseLetter_data();
    void foldsToTheBaseLetter();
    void accentsApartFromTheLetter_data();
    void accentsApartFromTheLetter();
    void accentsAndCedillaDecideTheOrder_data();
    void accentsAndCedillaDecideTheOrder();
    void trickyNamesOrderAlikeEverywhere();
    void portugueseMatch_data();
    void portugueseMatch();
    void locateSetsAccentsAside_data();
    void locateSetsAccentsAside();

private:
    void addNames(const QStringList& names);
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<db::Database> m_db;
};

// One database for the whole run: creating one is slow, and every case starts from an empty member table.
void TestCollation::initTestCase()
{
    // The home is created before the database, so the default file lands inside it.
    // cleanupTestCase releases the two in reverse order.
    m_home = std::make_unique<TempHome>();
    m_db = datastore::openDatabase();
}

void TestCollation::init()
{
    // An empty Filter removes every row of the member table. This runs before each data row, so
    // the counts in the cases start from zero.
    m_db->remove(Cad, {});
}

void TestCollation::cleanupTestCase()
{
    // The database is released before the temporary home that holds its file goes away.
    m_db.reset();
    m_home.reset();
}

void TestCollation::addNames(const QStringList& names)
{
    for (const QString& n : names)
        m_db->insert(Cad, {{Nome, n}});
}

void TestCollation::foldsToTheBaseLetter_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("base");
    const QVector<QPair<const char*, const char*>> letters{
        {"áàâãä", "a"}, {"éèêë", "e"}, {"íìîï", "i"}, {"óòôõö", "o"}, {"úùûü", "u"}, {"ç", "c"}, {"ñ", "n"},
    };
    for (const auto& [accented, base] : letters) {
        for (const QChar c : QString::fromUtf8(accented)) {
            // Each letter also gets a row for its capital from QChar::toUpper. For example, 'á'
            // gives a row 'Á' with the same base "a".
            QTest::addRow("%s", QString(c).toUtf8().constData()) << QString(c) << QString::fromLatin1(base);
            QTest::addRow("%s", QString(c.toUpper()).toUtf8().constData())
                << QString(c.toUpper()) << QString::fromLatin1(base);
        }
    }
}

void TestCollation::foldsToTheBaseLetter()
{
    QFETCH(QString, letter);
    QFETCH(QString, base);
    // With letter "é" and base "e", accented is "Trés". The checks below use the neighbours
    // "Trer", "Tres" and "Tret".
    const QString accented = QStringLiteral("Tr") + letter + u's';

    // fold drops both the case and the accent, so "Trés" becomes "tres" here.
    QCOMPARE(Collation::fold(letter), base);
    QCOMPARE(Collation::fold(accented), QStringLiteral("tr") + base + u's');
    // The primary comparison ignores case and accent, so "é" equals "E".
    QCOMPARE(Collation::comparePrimary(letter, base.toUpper()), 0);
    // The letter weighs as its base: the next letter decides, and the accent only breaks a tie, after the plain
    // spelling.
    QVERIFY(Collation::compare(accented, QStringLiteral("Tr") + base + u'r') > 0);
    QVERIFY(Collation::compare(accented, QStringLiteral("Tr") + base + u't') < 0);
    QVERIFY(Collation::compare(QStringLiteral("Tr") + base + u's', accented) < 0);

    // The same inside the database: the collation of the name index and of an ORDER BY, and the fold
    // function behind every Portuguese condition.
    const QStringList ordered{QStringLiteral("Tr") + base + u'r', accented, QStringLiteral("Tr") + base + u't'};
    // The names are inserted in reverse, so rows read back in insertion order would fail the
    // comparisons.
    addNames({ordered[2], ordered[1], ordered[0]});
    QCOMPARE(tableOrder(*m_db), ordered);
    QCOMPARE(queryOrder(*m_db), ordered);
    // Typed in capitals without the accent, "TRES" matches only "Trés", because the two neighbours
    // differ in their last letter.
    QCOMPARE(m_db->count(Cad, Filter::eq(Nome, QStringLiteral("TR") + base.toUpper() + u'S', Compare::Portuguese)), 1);
    // An exact comparison keeps both case and accent, so the lower-case plain "tres" finds none of
    // the rows.
    QCOMPARE(m_db->count(Cad, Filter::eq(Nome, QStringLiteral("tr") + base + u's', Compare::Exact)), 0);
    // The default contains condition folds as well. "es" occurs in the folded "tres" but not in
    // "trer" or "tret".
    QCOMPARE(tableOrder(*m_db, Filter::contains(Nome, base + u's')), QStringList{accented});
    // The accent typed in the prefix is folded away too, so "tré" matches all three rows.
    QCOMPARE(m_db->count(Cad, Filter::startsWith(Nome, QStringLiteral("tr") + letter)), 3);
}

// Text pasted in decomposed form carries its accents as characters of their own; a letter may carry two.
void TestCollation::accentsApartFromTheLetter_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("folded");
    // The stored spellings carry their marks as combining characters after the base letter. typed
    // is what a user enters, and folded is what fold must return.
    QTest::newRow("cedilla and tilde apart") << QStringLiteral("Conceic\u0327a\u0303o") << "conceicao"
                                             << "conceicao";
    QTest::newRow("capital acute apart") << QStringLiteral("A\u0301lvaro") << "ALVARO"
                                         << "alvaro";
    QTest::newRow("two accents on one letter") << QStringLiteral("Nguy\u1ec5n") << "nguyen"
                                               << "nguyen";
}

void TestCollation::accentsApartFromTheLetter()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, folded);
    QCOMPARE(Collation::fold(stored), folded);
    QCOMPARE(Collation::comparePrimary(stored, typed), 0);

    // It sorts where its plain spelling would, and plain typing finds it.
    const QStringList ordered{folded.left(folded.size() - 1), stored, folded + u'z'};
    addNames({ordered[2], ordered[1], ordered[0]});
    QCOMPARE(tableOrder(*m_db), ordered);
    QCOMPARE(memoryOrder({ordered[2], ordered[1], ordered[0]}), ordered);
    // A Portuguese equality returns only the stored name, because "conceicaoz" is longer.
    QCOMPARE(tableOrder(*m_db, Filter::eq(Nome, typed, Compare::Portuguese)), QStringList{stored});
    // The count is 2: "conceicao" occurs in the stored name and in "conceicaoz", but not in the
    // shorter "conceica".
    QCOMPARE(m_db->count(Cad, Filter::contains(Nome, typed)), 2);
}

void TestCollation::accentsAndCedillaDecideTheOrder_data()
{
    QTest::addColumn<QStringList>("ordered");
    // Each list is in its expected order. The cedilla weighs as c, so "graca" meets "gracinda" at
    // the fifth letter, where a comes before i.
    QTest::newRow("cedilla: Graça before Gracinda") << QStringList{"Graça", "Gracinda"};
    QTest::newRow("cedilla: Açucena before Adriana") << QStringList{"Açucena", "Adriana"};
    QTest::newRow("capital cedilla: FRANÇA before Francisco") << QStringList{"FRANÇA", "Francisco"};
    QTest::newRow("cedilla and tilde: Conceição before Conceito") << QStringList{"Conceição", "Conceito"};
    QTest::newRow("acute: Alice, Álvaro, Amanda") << QStringList{"Alice", "Álvaro", "Amanda"};
    QTest::newRow("circumflex: Ângela before Antônio") << QStringList{"Ângela", "Antônio", "Anúbis"};
    QTest::newRow("capital acute: ÍTALO before Ivo") << QStringList{"ÍTALO", "Ivo"};
    QTest::newRow("diaeresis: Müller before Murilo") << QStringList{"Müller", "Murilo"};
    QTest::newRow("tilde: Muñoz before Murilo") << QStringList{"Muñoz", "Murilo"};
    QTest::newRow("accent only breaks a tie") << QStringList{"Jose", "José", "Josefa"};
}

void TestCollation::accentsAndCedillaDecideTheOrder()
{
    QFETCH(QStringList, ordered);
    QStringList reversed = ordered;
    std::reverse(reversed.begin(), reversed.end());
    // The rows go in reversed, and the same reversed list feeds the in-memory sort below.
    addNames(reversed);
    QCOMPARE(tableOrder(*m_db), ordered);
    QCOMPARE(queryOrder(*m_db), ordered);
    QCOMPARE(memoryOrder(reversed), ordered);
}

// The same rows in the same order on either engine, whichever way they are read: through an index (the stored folded
// copy), a query, a grouped query (the engine's own fold function), and the sort an open table does in memory.
void TestCollation::trickyNamesOrderAlikeEverywhere()
{
    const QString Endereco = QStringLiteral("Endereco");
    // The expected order starts with the empty value, then the leading space, and then the
    // letters. The apostrophe sorts before letters, so "d'avila" comes before "Davi". Because
    // "davi" is a prefix of "davila", "Davi" comes before "Dávila".
    const QStringList ordered{"",     " Zilda",  "ALVARO",  "alvaro", "Álvaro", "Caca",
                              "Çaçá", "D'Ávila", "d'avila", "Davi",   "Dávila"};
    // Every row gets the same Nome, so only the address decides the order. The rows are inserted
    // from the last expected value to the first.
    for (auto it = ordered.crbegin(); it != ordered.crend(); ++it)
        m_db->insert(Cad, {{Nome, QStringLiteral("Membro")}, {Endereco, *it}});
    Table t(*m_db, Cad);
    t.setIndexName(QStringLiteral("Is_Endereco"));
    t.open();
    QCOMPARE(dbtest::column(t, Endereco), ordered);

    // All eleven addresses differ as stored, so the distinct query must return every one of them.
    // Values that fold alike, such as the three spellings of alvaro, must not be merged.
    for (const bool distinct : {false, true}) {
        Query q(*m_db);
        db::QueryDef qd;
        qd.from = Cad;
        qd.select = {Endereco};
        qd.order = {{Endereco}};
        qd.distinct = distinct;
        q.setDefinition(qd);
        q.open();
        QCOMPARE(dbtest::column(q, Endereco), ordered);
    }
    QStringList shuffled = ordered;
    std::reverse(shuffled.begin(), shuffled.end());
    // Reversing and then rotating by four gives a starting order that is neither sorted nor simply
    // reversed.
    std::rotate(shuffled.begin(), shuffled.begin() + 4, shuffled.end());
    QCOMPARE(memoryOrder(shuffled), ordered);

    // ALVARO, alvaro and Álvaro all fold to "alvaro", which makes 3.
    QCOMPARE(m_db->count(Cad, Filter::eq(Endereco, QStringLiteral("alvaro"), Compare::Portuguese)), 3);
    // Only the two spellings with the apostrophe start with "d'a". "Davi" and "Dávila" do not.
    QCOMPARE(m_db->count(Cad, Filter::startsWith(Endereco, QStringLiteral("D'A"))), 2);
    // "ÇA" folds to "ca", which occurs in "Caca" and "Çaçá" but in no other address.
    QCOMPARE(m_db->count(Cad, Filter::contains(Endereco, QStringLiteral("ÇA"))), 2);
    // Only "Davi" and "Dávila" are at or above "davi". "d'avila" falls below it because the
    // apostrophe sorts before letters.
    QCOMPARE(m_db->count(Cad, Filter::ge(Endereco, QStringLiteral("davi"), Compare::Portuguese)), 2);
}

void TestCollation::portugueseMatch_data()
{
    QTest::addColumn<Filter>("filter");
    QTest::addColumn<QStringList>("found");
    const QStringList allConceicao{"Conceição", "CONCEIÇÃO SILVA", "Maria da Conceição"};
    QTest::newRow("contains, plain typing") << Filter::contains(Nome, QStringLiteral("conceicao")) << allConceicao;
    QTest::newRow("contains, capitals typed with accents")
        << Filter::contains(Nome, QStringLiteral("CONCEIÇÃO")) << allConceicao;
    // "cao" is found in the folded "conceicao" of all three Conceição names. It is absent from
    // "concha" and "conceito".
    QTest::newRow("contains the cedilla's syllable") << Filter::contains(Nome, QStringLiteral("cao")) << allConceicao;
    // The folded "graca" contains "ca" as well. "concha" and "conceito" do not, because in them c
    // is never followed by a.
    QTest::newRow("contains, ç as c") << Filter::contains(Nome, QStringLiteral("ca"))
                                      << QStringList{"Conceição", "CONCEIÇÃO SILVA", "Graça", "Maria da Conceição"};
    QTest::newRow("prefix, plain typing")
        << Filter::startsWith(Nome, QStringLiteral("conceicao")) << QStringList{"Conceição", "CONCEIÇÃO SILVA"};
    QTest::newRow("prefix, capitals") << Filter::startsWith(Nome, QStringLiteral("CONCEICAO S"))
                                      << QStringList{"CONCEIÇÃO SILVA"};
    // "Maria da Conceição" is left out because its match is not at the start. "Conceito" is kept
    // because its fold starts with "concei".
    QTest::newRow("prefix stops at the word") << Filter::startsWith(Nome, QStringLiteral("concei"))
                                              << QStringList{"Conceição", "CONCEIÇÃO SILVA", "Conceito"};
    // Equality needs the whole name, so "CONCEIÇÃO SILVA" does not match.
    QTest::newRow("whole name") << Filter::eq(Nome, QStringLiteral("conceicao"), Compare::Portuguese)
                                << QStringList{"Conceição"};
    QTest::newRow("whole name, cedilla typed plain")
        << Filter::eq(Nome, QStringLiteral("GRACA"), Compare::Portuguese) << QStringList{"Graça"};
    // No stored name holds the plain "conceicao", so an exact contains finds nothing.
    QTest::newRow("exact contains needs the accents")
        << Filter::contains(Nome, QStringLiteral("conceicao"), Compare::Exact) << QStringList{};
    // The capitals of "CONCEIÇÃO SILVA" fail the exact comparison, while the two mixed-case
    // spellings pass.
    QTest::newRow("exact contains keeps the case")
        << Filter::contains(Nome, QStringLiteral("Conceição"), Compare::Exact)
        << QStringList{"Conceição", "Maria da Conceição"};
    QTest::newRow("exact prefix") << Filter::startsWith(Nome, QStringLiteral("CONCEIÇÃO"), Compare::Exact)
                                  << QStringList{"CONCEIÇÃO SILVA"};
}

void TestCollation::portugueseMatch()
{
    QFETCH(Filter, filter);
    QFETCH(QStringList, found);
    // The found lists are in Is_Nome order, because tableOrder reads through that index.
    // Database::count must apply the same filter and agree in number.
    addNames({"Maria da Conceição", "Concha", "Graça", "Conceito", "CONCEIÇÃO SILVA", "Conceição"});
    QCOMPARE(tableOrder(*m_db, filter), found);
    QCOMPARE(m_db->count(Cad, filter), found.size());
}

void TestCollation::locateSetsAccentsAside_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("partial");
    QTest::addColumn<QString>("landsOn");
    QTest::newRow("prefix, plain") << "conceicao" << true << "Conceição";
    QTest::newRow("prefix, capitals") << "CONCEICAO S" << true << "CONCEIÇÃO SILVA";
    // "graç" folds to "grac", a prefix of both "graca" and "gracinda". The locate lands on Graça,
    // which comes first in name order.
    QTest::newRow("prefix, cedilla typed") << "graç" << true << "Graça";
    // Without partial, the whole folded name must match, so Gracinda is passed over.
    QTest::newRow("whole name, plain") << "graca" << false << "Graça";
    QTest::newRow("whole name, capitals") << "MARIA DA CONCEICAO" << false << "Maria da Conceição";
}

// Tables find in the database and queries in the rows they hold: both fold the same way.
void TestCollation::locateSetsAccentsAside()
{
    QFETCH(QString, typed);
    QFETCH(bool, partial);
    QFETCH(QString, landsOn);
    addNames({"Maria da Conceição", "Concha", "Graça", "Gracinda", "CONCEIÇÃO SILVA", "Conceição"});

    Table t(*m_db, Cad);
    t.setIndexName(QStringLiteral("Is_Nome"));
    t.open();
    const std::unique_ptr<Query> q = nameQuery(*m_db);
    // The static_casts give the initializer list a single element type, so the table and the query
    // run through the same DataSet calls.
    for (db::DataSet* ds : {static_cast<db::DataSet*>(&t), static_cast<db::DataSet*>(q.get())}) {
        QVERIFY(ds->locate(Nome, typed, db::LocateOptions{true, partial}));
        // A successful locate makes the found row current, so asString reads that row's name.
        QCOMPARE(ds->asString(Nome), landsOn);
    }
}

// Runs the tests with a QCoreApplication and no GUI. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCollation)
#include "tst_collation.moc"
