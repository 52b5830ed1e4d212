/*
 * Tests that saves through Table are whole or nothing, that typing still pending is saved or kept
 * but never dropped, and that a row changed by another connection is refused. Each test runs on a
 * fresh TempHome and a "Saves" database built from schema(), seeded by init with three people and
 * two notes. Tests drive Table through open, append or edit, setValue, post and remove, with hooks
 * that run inside the save. A second Database from openDb on the same location acts as another
 * program. Outcomes are checked through state() and through what stored() reads back.
 */
#include "TempHome.h"
#include "TestDatabase.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/RawAccess.h"
#include "platform/db/RowInserter.h"
#include "platform/db/SchemaDef.h"
#include "platform/db/Table.h"
#include "platform/os/Paths.h"

#include <QDir>
#include <QtTest>

#include <memory>

using db::DataSet;
using db::DbError;
using db::Filter;
using db::Table;
using State = db::DataSet::State;

// A save is whole or nothing, a pending row is never dropped, and a row is changed only if it is still the one
// that was read.
namespace {
// Table and field names shared by the schema, the seeding in init and the checks; Nome is the
// field name used in three of the four tables.
const QString Pessoa = QStringLiteral("TbPessoa");
const QString Nota = QStringLiteral("TbNota");
const QString Sigla = QStringLiteral("TbSigla");
const QString Nome = QStringLiteral("Nome");
const QString Ficha = QStringLiteral("TbFicha");

db::SchemaDef schema()
{
    db::SchemaDef s;
    // Reg is an auto-increment key, so init's three people get Reg 1, 2 and 3, which the notes'
    // RegPessoa values and the filters on RegPessoa 1 rely on. Is_Nome gives the name order most
    // tests set with setIndexName.
    s.tables.append(db::TableBuilder(Pessoa)
                        .autoInc("Reg")
                        .text("Nome", 30, db::Required)
                        .smallInt("Grupo")
                        .key({"Reg"})
                        .index("Is_Nome", {"Nome"})
                        .build());
    // Notes of a person: the detail of the master/detail cases.
    s.tables.append(db::TableBuilder(Nota)
                        .autoInc("Cod")
                        .integer("RegPessoa")
                        .text("Texto", 30, db::Required)
                        .key({"Cod"})
                        .index("Is_Pessoa", {"RegPessoa", "Texto"})
                        .build());
    // A text key: a deleted row's id is handed out again, as in the register's code tables.
    s.tables.append(db::TableBuilder(Sigla).text("Sigla", 2, db::Required).text("Nome", 30).key({"Sigla"}).build());
    // Every kind of value a member row holds, for saves compared against the row as it was read.
    s.tables.append(db::TableBuilder(Ficha)
                        .autoInc("Reg")
                        .text("Nome", 30)
                        .date("Nasc")
                        .time("Hora")
                        .logical("Ativo")
                        .floating("Peso")
                        .memo("Obs")
                        .picture("Foto")
                        .key({"Reg"})
                        .build());
    return s;
}

std::unique_ptr<db::Database> openDb()
{
    // Every call opens a new Database on the same location, so a second call gives an independent
    // connection to the same rows, which the tests use as another program.
    auto database = std::make_unique<db::Database>(testdb::locationFor(QStringLiteral("Saves")), schema());
    database->open();
    return database;
}

QStringList stored(db::Database& database, const QString& table, const QString& field)
{
    // A fresh Table ordered by the field reads what is committed, sorted, whatever any open Table
    // is showing. A null value comes out as an empty string through toString, as the RowInserter
    // test expects.
    Table t(database, table);
    t.setOrder({field});
    t.open();
    QStringList out;
    for (int row = 0; row < t.recordCount(); ++row)
        out.append(t.valueAt(row, field).toString());
    return out;
}
} // namespace

class TestSaves : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void pendingRowSurvivesRereadsAndMoves_data();
    void pendingRowSurvivesRereadsAndMoves();
    void failedSaveRefusesTheOperation_data();
    void failedSaveRefusesTheOperation();
    void afterPostFailureCommitsNothing_data();
    void afterPostFailureCommitsNothing();
    void rowRewrittenAfterItsWriteShowsAsStored_data();
    void rowRewrittenAfterItsWriteShowsAsStored();
    void deleteIsWholeOrNothing();
    void batchIsOneTransaction();
    void rowInserterWritesABatch();
    void staleEditOrDeleteIsRefused_data();
    void staleEditOrDeleteIsRefused();
    void editOfADeletedRowIsRefused();
    void concurrentEdits_data();
    void concurrentEdits();
    void locateFindsARowAddedElsewhere();
    void hookGoesWithItsContext();
    void masterCancelKeepsTheDetailRow();

private:
    // Created in init in this order and released in cleanup in the reverse order.
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<db::Database> m_db;
};

void TestSaves::init()
{
    m_home = std::make_unique<TempHome>();
    m_db = openDb();
    // All three people are in Grupo 1. Under Is_Nome the first person is Reg 1 and has exactly one
    // note, which the master/detail tests count on.
    for (const char* n : {"Ana", "Caio", "Eva"})
        m_db->insert(Pessoa, {{Nome, QString::fromUtf8(n)}, {QStringLiteral("Grupo"), 1}});
    m_db->insert(Nota, {{QStringLiteral("RegPessoa"), 1}, {QStringLiteral("Texto"), QStringLiteral("nota da Ana")}});
    m_db->insert(Nota, {{QStringLiteral("RegPessoa"), 2}, {QStringLiteral("Texto"), QStringLiteral("nota do Caio")}});
}

void TestSaves::cleanup()
{
    // The database made after the home is released first.
    m_db.reset();
    m_home.reset();
}

void TestSaves::pendingRowSurvivesRereadsAndMoves_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("inserting");
    // Each of the five operations is paired with an insert and an edit, giving ten rows named such
    // as "refresh, insert".
    for (const char* op : {"refresh", "filter", "order", "master link", "master moving"}) {
        QTest::newRow(QByteArray(op).append(", insert").constData()) << QString::fromLatin1(op) << true;
        QTest::newRow(QByteArray(op).append(", edit").constData()) << QString::fromLatin1(op) << false;
    }
}

// Each operation re-reads or moves; the row typed before it is saved, never silently dropped.
void TestSaves::pendingRowSurvivesRereadsAndMoves()
{
    QFETCH(QString, operation);
    QFETCH(bool, inserting);
    Table people(*m_db, Pessoa);
    people.setIndexName(QStringLiteral("Is_Nome"));
    Table notes(*m_db, Nota);
    notes.setIndexName(QStringLiteral("Is_Pessoa"));
    // The notes show only rows whose RegPessoa equals the current person's Reg, so with the first
    // person current exactly one note is visible.
    notes.setMasterLink(&people, {QStringLiteral("Reg")}, {QStringLiteral("RegPessoa")});
    people.open();
    notes.open();
    QCOMPARE(notes.recordCount(), 1);

    // Only "master moving" types into the detail and then moves its master. Every other operation
    // types into the master and re-reads or reorders it.
    Table& edited = operation == QLatin1String("master moving") ? notes : people;
    const QString field = &edited == &notes ? QStringLiteral("Texto") : Nome;
    inserting ? edited.append() : edited.edit();
    edited.setValue(field, QStringLiteral("Digitado"));

    // Each branch changes how people is read or where it stands, and any of these has to save the
    // pending row first.
    if (operation == QLatin1String("refresh"))
        people.refresh();
    else if (operation == QLatin1String("filter"))
        people.setFilter(Filter::eq(QStringLiteral("Grupo"), 1));
    else if (operation == QLatin1String("order"))
        people.setOrder({QStringLiteral("Reg")});
    else if (operation == QLatin1String("master link"))
        people.setMasterLink(nullptr, {}, {});
    else
        people.next();

    // Browse here means the pending row was saved by the operation itself, without a post call.
    QCOMPARE(edited.state(), State::Browse);
    const QStringList rows = stored(*m_db, edited.def().name, field);
    QVERIFY2(rows.contains(QStringLiteral("Digitado")), qPrintable(rows.join(u',')));
    // Worked count: people start with 3 rows, so an insert gives 4 and an edit stays at 3. Notes
    // start with 2, so an insert gives 3 and an edit stays at 2.
    QCOMPARE(rows.size(), inserting ? 4 - (&edited == &notes ? 1 : 0) : 3 - (&edited == &notes ? 1 : 0));
}

void TestSaves::failedSaveRefusesTheOperation_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("hookAbandons"); // the hook told the user itself (Abort) or raised an error
    for (const char* op : {"refresh", "filter", "order", "next", "locate"}) {
        QTest::newRow(QByteArray(op).append(", error").constData()) << QString::fromLatin1(op) << false;
        QTest::newRow(QByteArray(op).append(", abandoned").constData()) << QString::fromLatin1(op) << true;
    }
}

// When the save cannot be made, the operation does not happen and the typed row stays as it was.
void TestSaves::failedSaveRefusesTheOperation()
{
    QFETCH(QString, operation);
    QFETCH(bool, hookAbandons);
    Table people(*m_db, Pessoa);
    people.setIndexName(QStringLiteral("Is_Nome"));
    // The hook fails on every save, so any operation that needs the pending row saved first meets
    // either an Abort or a DbError.
    people.onBeforePost([hookAbandons](DataSet&) {
        if (hookAbandons)
            throw db::Abort();
        throw DbError(QStringLiteral("Recusado."));
    });
    people.open();
    people.append();
    people.setValue(Nome, QStringLiteral("Digitado"));
    // Kept so the check after the operation can show that a refused setFilter did not take effect.
    const Filter before = people.filter();
    bool threw = false;
    try {
        if (operation == QLatin1String("refresh"))
            people.refresh();
        else if (operation == QLatin1String("filter"))
            people.setFilter(Filter::eq(QStringLiteral("Grupo"), 2));
        else if (operation == QLatin1String("order"))
            people.setOrder({QStringLiteral("Reg")});
        else if (operation == QLatin1String("next"))
            people.next();
        else
            QVERIFY(!people.locate(Nome, QStringLiteral("Eva")));
    } catch (const DbError& e) {
        threw = true;
        QCOMPARE(e.message(), QStringLiteral("Recusado."));
    } catch (const db::Abort&) {
        threw = true;
    }
    // Expected outcomes: refresh, filter and order throw for both kinds of failure. next and
    // locate throw a DbError but give up quietly on an Abort.
    const bool moveLike = operation == QLatin1String("next") || operation == QLatin1String("locate");
    QCOMPARE(threw, !moveLike || !hookAbandons);
    // In every case the row being inserted keeps its typed value, the filter is unchanged and
    // nothing reaches the table, which still has 3 rows.
    QCOMPARE(people.state(), State::Insert);
    QCOMPARE(people.asString(Nome), QStringLiteral("Digitado"));
    QCOMPARE(people.filter().isEmpty(), before.isEmpty());
    QCOMPARE(m_db->count(Pessoa), 3);
}

void TestSaves::afterPostFailureCommitsNothing_data()
{
    QTest::addColumn<bool>("inserting");
    QTest::addColumn<bool>("secondTable"); // a constraint of the other table, or the hook's own error
    QTest::newRow("insert, second-table key") << true << true;
    QTest::newRow("insert, hook error") << true << false;
    QTest::newRow("edit, second-table key") << false << true;
    QTest::newRow("edit, hook error") << false << false;
}

void TestSaves::afterPostFailureCommitsNothing()
{
    QFETCH(bool, inserting);
    QFETCH(bool, secondTable);
    // SP is taken up front, so a hook that writes SP again breaks Sigla's key.
    m_db->insert(Sigla, {{QStringLiteral("Sigla"), QStringLiteral("SP")}});
    Table people(*m_db, Pessoa);
    people.setIndexName(QStringLiteral("Is_Nome"));
    Table siglas(*m_db, Sigla);
    siglas.open();
    // The flag is captured by reference, so clearing it below changes what the same hook does on
    // the next post.
    bool failing = true;
    // The after-post hook writes a second table, as a member's birthday row is written with the member.
    people.onAfterPost([&](DataSet& ds) {
        siglas.append();
        // While failing, the second-table case reuses SP and the write fails. The hook-error case
        // writes RJ successfully and then throws, so RJ has to be rolled back with the person.
        siglas.setValue(QStringLiteral("Sigla"), failing && secondTable ? QStringLiteral("SP") : QStringLiteral("RJ"));
        siglas.setValue(Nome, ds.asString(Nome));
        siglas.post();
        if (failing && !secondTable)
            throw DbError(QStringLiteral("Falhou depois de gravar."));
    });
    people.open();
    // Positions people on Caio, so the edit case renames Caio.
    QVERIFY(people.locate(Nome, QStringLiteral("Caio")));
    inserting ? people.append() : people.edit();
    people.setValue(Nome, QStringLiteral("Zeca"));
    QVERIFY_THROWS_EXCEPTION(DbError, people.post());
    QCOMPARE(people.state(), inserting ? State::Insert : State::Edit);
    QCOMPARE(people.asString(Nome), QStringLiteral("Zeca"));
    QVERIFY(people.isNull(QStringLiteral("Reg")) == inserting); // no key of a rolled-back insert stays behind
    QCOMPARE(stored(*m_db, Pessoa, Nome), (QStringList{"Ana", "Caio", "Eva"}));
    // Only SP is stored, so the RJ written before the hook's error was rolled back together with
    // the person.
    QCOMPARE(stored(*m_db, Sigla, QStringLiteral("Sigla")), QStringList{"SP"});
    // When the hook's own siglas.post failed, siglas can still be inserting. Cancelling it lets
    // the next hook call append afresh.
    if (siglas.isEditing())
        siglas.cancel();

    // Saving again once the cause is gone writes the row once.
    failing = false;
    // With the flag cleared, the hook writes RJ and the same pending row is saved.
    QVERIFY(people.post());
    QCOMPARE(people.state(), State::Browse);
    // An insert adds Zeca to the three seeded names. An edit renames Caio, leaving Ana, Eva and
    // Zeca.
    QCOMPARE(stored(*m_db, Pessoa, Nome),
             inserting ? QStringList({"Ana", "Caio", "Eva", "Zeca"}) : QStringList({"Ana", "Eva", "Zeca"}));
    QCOMPARE(stored(*m_db, Sigla, QStringLiteral("Sigla")), (QStringList{"RJ", "SP"}));
    QCOMPARE(people.asString(Nome), QStringLiteral("Zeca"));
}

void TestSaves::rowRewrittenAfterItsWriteShowsAsStored_data()
{
    QTest::addColumn<bool>("inserting");
    QTest::newRow("insert") << true;
    QTest::newRow("edit") << false;
}

// The written row is taken from the write's own answer only while nothing else has written to its table: a hook
// that rewrites it must show, in its value and in its place in the order.
void TestSaves::rowRewrittenAfterItsWriteShowsAsStored()
{
    QFETCH(bool, inserting);
    Table people(*m_db, Pessoa);
    people.setIndexName(QStringLiteral("Is_Nome"));
    // A second Table on the same people table, used by the hook to rewrite the row just written.
    Table other(*m_db, Pessoa);
    people.onAfterPost([&](DataSet& ds) {
        other.open();
        // Found by the Reg of the row just written. On an insert that Reg exists only after the
        // write.
        QVERIFY(other.locate(QStringLiteral("Reg"), ds.value(QStringLiteral("Reg"))));
        other.edit();
        other.setValue(Nome, QStringLiteral("Bia"));
        other.post();
    });
    people.open();
    QVERIFY(people.locate(Nome, QStringLiteral("Eva")));
    inserting ? people.append() : people.edit();
    people.setValue(Nome, QStringLiteral("Zeca"));
    QVERIFY(people.post());
    // The list shows the hook's Bia rather than the Zeca it wrote itself.
    QCOMPARE(people.asString(Nome), QStringLiteral("Bia"));
    // recNo counts from 0. For an insert the order is Ana, Bia, Caio, Eva, and for an edit (Eva
    // becomes Bia) it is Ana, Bia, Caio. Either way Bia is at 1, and the last row is Eva or Caio.
    QCOMPARE(people.recNo(), 1);
    QCOMPARE(people.valueAt(people.recordCount() - 1, Nome).toString(),
             inserting ? QStringLiteral("Eva") : QStringLiteral("Caio"));
}

void TestSaves::deleteIsWholeOrNothing()
{
    Table people(*m_db, Pessoa);
    people.setIndexName(QStringLiteral("Is_Nome"));
    bool failing = true;
    // The hook deletes the notes of Reg 1 and then fails while the flag is set, so the note
    // deletion must be undone with the person.
    people.onAfterDelete([&](DataSet&) {
        m_db->remove(Nota, Filter::eq(QStringLiteral("RegPessoa"), 1));
        if (failing)
            throw DbError(QStringLiteral("Falhou depois de excluir."));
    });
    people.open();
    // The current row is the first person by name, Ana (Reg 1).
    QVERIFY_THROWS_EXCEPTION(DbError, people.remove());
    QCOMPARE(people.recordCount(), 3);
    QCOMPARE(people.asString(Nome), QStringLiteral("Ana"));
    QCOMPARE(m_db->count(Pessoa), 3);
    // Both notes remain, so the hook's deletion was rolled back too.
    QCOMPARE(m_db->count(Nota), 2);
    failing = false;
    // On success the current row moves to the next name, Caio. One person and Ana's one note are
    // gone.
    QVERIFY(people.remove());
    QCOMPARE(people.asString(Nome), QStringLiteral("Caio"));
    QCOMPARE(m_db->count(Pessoa), 2);
    QCOMPARE(m_db->count(Nota), 1);
}

void TestSaves::batchIsOneTransaction()
{
    Table people(*m_db, Pessoa);
    people.open();
    const auto addMany = [&](int count, bool failAtEnd) {
        // Every post inside the lambda belongs to one transaction, and an exception leaving it
        // rolls all of them back.
        m_db->transaction([&] {
            for (int i = 0; i < count; ++i) {
                people.append();
                people.setValue(Nome, QStringLiteral("Lote %1").arg(i));
                people.post();
            }
            if (failAtEnd)
                throw DbError(QStringLiteral("Lote interrompido."));
        });
    };
    QVERIFY_THROWS_EXCEPTION(DbError, addMany(50, true));
    // The failed batch leaves no transaction open.
    QVERIFY(!m_db->inTransaction());
    QCOMPARE(m_db->count(Pessoa), 3);
    QCOMPARE(people.recordCount(), 3); // the rolled-back rows left the list too
    addMany(50, false);
    // 3 seeded rows plus the 50 of the batch make 53, both in the table and in the open list.
    QCOMPARE(m_db->count(Pessoa), 53);
    QCOMPARE(people.recordCount(), 53);
}

void TestSaves::rowInserterWritesABatch()
{
    // Values are given by position, matching the column list Sigla then Nome.
    db::RowInserter siglas(*m_db, Sigla, {QStringLiteral("Sigla"), Nome});
    m_db->transaction([&] {
        siglas.insert({QStringLiteral("SP"), QStringLiteral("São Paulo")});
        // A null Nome is stored and reads back as an empty string, which sorts before "São Paulo".
        siglas.insert({QStringLiteral("RJ"), QVariant()});
    });
    QCOMPARE(stored(*m_db, Sigla, Nome), (QStringList{"", "São Paulo"}));
    // A refused row stops the batch and takes the rows before it along.
    try {
        // MG is written first, then SP collides with the row from the first batch. The whole
        // transaction is refused, so MG is not kept.
        m_db->transaction([&] {
            siglas.insert({QStringLiteral("MG"), QStringLiteral("Minas Gerais")});
            siglas.insert({QStringLiteral("SP"), QStringLiteral("outra vez")});
        });
        QFAIL("a taken key was written again");
    } catch (const DbError& e) {
        QCOMPARE(e.kind(), DbError::Kind::Constraint);
        QCOMPARE(e.message(), QStringLiteral("Já existe um registro com o mesmo valor em 'Sigla'."));
    }
    QCOMPARE(stored(*m_db, Sigla, QStringLiteral("Sigla")), (QStringList{"RJ", "SP"}));
    // A call with one value for the two columns, made outside a transaction, is refused with a
    // DbError.
    QVERIFY_THROWS_EXCEPTION(DbError, siglas.insert({QStringLiteral("BA")}));
}

void TestSaves::staleEditOrDeleteIsRefused_data()
{
    QTest::addColumn<bool>("deleting");
    QTest::newRow("edit") << false;
    QTest::newRow("delete") << true;
}

// Another program deletes the row this list shows and adds a new one, which takes the same row id.
void TestSaves::staleEditOrDeleteIsRefused()
{
    QFETCH(bool, deleting);
    // RJ and MG are read with Nome "antigo" before the other connection changes anything.
    for (const char* s : {"MG", "RJ"})
        m_db->insert(Sigla, {{QStringLiteral("Sigla"), QString::fromLatin1(s)}, {Nome, QStringLiteral("antigo")}});
    Table siglas(*m_db, Sigla);
    siglas.open();
    QVERIFY(siglas.locate(QStringLiteral("Sigla"), QStringLiteral("RJ")));
    QCOMPARE(siglas.asString(Nome), QStringLiteral("antigo")); // the row as the secretary sees it
    if (!deleting) {
        siglas.edit();
        siglas.setValue(Nome, QStringLiteral("mudado aqui"));
    }

    auto other = openDb();
    other->remove(Sigla, Filter::eq(QStringLiteral("Sigla"), QStringLiteral("RJ")));
    other->insert(Sigla, {{QStringLiteral("Sigla"), QStringLiteral("BA")}, {Nome, QStringLiteral("novo")}});

    try {
        // The edit case posts and the delete case removes. Both must be refused because the row
        // that was read is gone.
        deleting ? siglas.remove() : siglas.post();
        QFAIL("the stale row was changed");
    } catch (const DbError& e) {
        QCOMPARE(e.message(), QStringLiteral("O registro foi excluído por outro usuário."));
    }
    // Read through the other connection: MG and BA remain, and BA, which took the same row id,
    // still holds "novo", so the refused call touched no row.
    Table check(*other, Sigla);
    check.setOrder({QStringLiteral("Sigla")});
    check.open();
    QCOMPARE(check.recordCount(), 2);
    QVERIFY(check.locate(QStringLiteral("Sigla"), QStringLiteral("BA")));
    QCOMPARE(check.asString(Nome), QStringLiteral("novo"));
    if (!deleting) {
        QCOMPARE(siglas.state(), State::Edit); // what was typed is still there to be copied
        QCOMPARE(siglas.asString(Nome), QStringLiteral("mudado aqui"));
    }
}

void TestSaves::concurrentEdits_data()
{
    QTest::addColumn<bool>("sameRow");
    QTest::addColumn<QString>("otherField"); // what the other program changes
    QTest::newRow("different rows") << false << QStringLiteral("Nome");
    QTest::newRow("same row, same field") << true << QStringLiteral("Nome");
    QTest::newRow("same row, another field") << true << QStringLiteral("Peso");
    QTest::newRow("same row, the picture") << true << QStringLiteral("Foto");
}

// Two programs edit rows of one table: different rows both save; on the same row the second save is refused and
// its typing stays pending, whatever the first one changed. Unchanged values of every kind never count as a change.
void TestSaves::concurrentEdits()
{
    QFETCH(bool, sameRow);
    QFETCH(QString, otherField);
    // The explicit length keeps the embedded zero byte and the bytes after it in the stored value.
    const QByteArray photo("\x89PNG\0\x01\x02", 8);
    // Both rows hold the same value of every kind apart from Nome, so a save compares dates,
    // times, logicals, floats, memos and pictures against what was read.
    for (const char* name : {"Ana", "Rui"})
        m_db->insert(Ficha, {{Nome, QString::fromLatin1(name)},
                             {QStringLiteral("Nasc"), QDate(1980, 2, 29)},
                             {QStringLiteral("Hora"), QTime(19, 30)},
                             {QStringLiteral("Ativo"), true},
                             {QStringLiteral("Peso"), 61.7},
                             {QStringLiteral("Obs"), QStringLiteral("linha 1\nlinha 2")},
                             {QStringLiteral("Foto"), photo}});
    auto otherDb = openDb();
    Table mine(*m_db, Ficha);
    Table theirs(*otherDb, Ficha);
    mine.open();
    theirs.open();
    QVERIFY(mine.locate(Nome, QStringLiteral("Ana")));
    QVERIFY(theirs.locate(Nome, sameRow ? QStringLiteral("Ana") : QStringLiteral("Rui")));

    // This side changes only Obs, while the other side changes otherField and saves first.
    mine.edit();
    mine.setValue(QStringLiteral("Obs"), QStringLiteral("digitado aqui"));
    theirs.edit();
    const QVariant theirValue = otherField == u"Foto"   ? QVariant(QByteArray("outra"))
                                : otherField == u"Peso" ? QVariant(70.5)
                                                        : QVariant(QStringLiteral("Ana Maria"));
    theirs.setValue(otherField, theirValue);
    QVERIFY(theirs.post());

    if (!sameRow) {
        QVERIFY(mine.post());
        // Different rows: both saves stand, so Ana's Obs is the typed text and Rui's is unchanged.
        QCOMPARE(stored(*otherDb, Ficha, QStringLiteral("Obs")), (QStringList{"digitado aqui", "linha 1\nlinha 2"}));
        return;
    }
    // Same row: the save is refused even when the other side changed a field this side never
    // touched.
    try {
        mine.post();
        QFAIL("a row another program changed was saved over");
    } catch (const DbError& e) {
        QCOMPARE(e.message(), QStringLiteral("O registro foi alterado por outro usuário."));
    }
    QCOMPARE(mine.state(), State::Edit); // nothing typed is lost
    QCOMPARE(mine.asString(QStringLiteral("Obs")), QStringLiteral("digitado aqui"));
    // Neither row's Obs changed, so the refused save wrote nothing.
    QCOMPARE(stored(*otherDb, Ficha, QStringLiteral("Obs")), (QStringList{"linha 1\nlinha 2", "linha 1\nlinha 2"}));
    // Giving up the typing shows the other program's change; editing again from there saves.
    mine.cancel();
    // After the cancel the row shows the value the other connection stored.
    QCOMPARE(mine.value(otherField), theirValue);
    mine.edit();
    mine.setValue(QStringLiteral("Obs"), QStringLiteral("digitado de novo"));
    QVERIFY(mine.post());
    QCOMPARE(stored(*otherDb, Ficha, QStringLiteral("Obs")), (QStringList{"digitado de novo", "linha 1\nlinha 2"}));
}

void TestSaves::editOfADeletedRowIsRefused()
{
    Table people(*m_db, Pessoa);
    people.setIndexName(QStringLiteral("Is_Nome"));
    people.open();
    QVERIFY(people.locate(Nome, QStringLiteral("Caio")));
    auto other = openDb();
    other->remove(Pessoa, Filter::eq(Nome, QStringLiteral("Caio")));
    // Eva's Grupo changes from the 1 set in init to 7, which the later edit must pick up.
    other->update(Pessoa, Filter::eq(Nome, QStringLiteral("Eva")), {{QStringLiteral("Grupo"), 7}});
    try {
        // Caio is current but no longer stored, so entering edit must be refused.
        people.edit();
        QFAIL("a deleted row went into edit");
    } catch (const DbError& e) {
        QCOMPARE(e.message(), QStringLiteral("O registro foi excluído por outro usuário."));
    }
    QCOMPARE(people.state(), State::Browse);
    QCOMPARE(people.recordCount(), 2); // the list lost the row that is gone
    // Editing starts from the row as it is stored now, not as it was read.
    QVERIFY(people.locate(Nome, QStringLiteral("Eva")));
    people.edit();
    QCOMPARE(people.asInt(QStringLiteral("Grupo")), 7);
}

void TestSaves::locateFindsARowAddedElsewhere()
{
    Table people(*m_db, Pessoa);
    people.setIndexName(QStringLiteral("Is_Nome"));
    people.open();
    QVERIFY(people.locate(Nome, QStringLiteral("Eva")));
    auto other = openDb();
    other->insert(Pessoa, {{Nome, QStringLiteral("Bia")}, {QStringLiteral("Grupo"), 2}});
    // No seeded person is in Grupo 2, so a match can only be the row inserted by the other
    // connection.
    QVERIFY(people.locate(db::Filter::eq(QStringLiteral("Grupo"), 2)));
    QCOMPARE(people.asString(Nome), QStringLiteral("Bia"));
    // The list is re-read with Bia in name order between Ana and Caio, at recNo 1 of 4.
    QCOMPARE(people.recNo(), 1);
    QCOMPARE(people.recordCount(), 4);
    // A name nobody has returns false.
    QVERIFY(!people.locate(Nome, QStringLiteral("Ninguém")));
}

void TestSaves::hookGoesWithItsContext()
{
    Table people(*m_db, Pessoa);
    int bound = 0, free = 0;
    auto context = std::make_unique<QObject>();
    // Bound to context, so this hook is dropped when context is destroyed. The hook on the next
    // line has no context and stays.
    people.onBeforePost(context.get(), [&bound](DataSet&) { ++bound; });
    people.onBeforePost([&free](DataSet&) { ++free; });
    people.open();
    // An edit with no change still posts and runs both hooks.
    people.edit();
    QVERIFY(people.post());
    context.reset();
    people.edit();
    QVERIFY(people.post());
    // The bound hook ran only for the post before context was destroyed, and the free hook ran for
    // both.
    QCOMPARE(bound, 1);
    QCOMPARE(free, 2);
}

// A master row whose edit is cancelled keeps the key its details were read for: a detail row being typed stays.
void TestSaves::masterCancelKeepsTheDetailRow()
{
    Table people(*m_db, Pessoa);
    people.setIndexName(QStringLiteral("Is_Nome"));
    Table notes(*m_db, Nota);
    notes.setMasterLink(&people, {QStringLiteral("Reg")}, {QStringLiteral("RegPessoa")});
    people.open();
    notes.open();
    // The note is typed for the first person, Reg 1, taken through the master link.
    notes.append();
    notes.setValue(QStringLiteral("Texto"), QStringLiteral("nova nota"));
    people.edit();
    people.cancel();
    QCOMPARE(notes.state(), State::Insert);
    QCOMPARE(notes.asString(QStringLiteral("Texto")), QStringLiteral("nova nota"));
    QVERIFY(notes.post());
    // Reg 1 now has the note seeded in init plus this one, so the saved note kept the master's
    // key.
    QCOMPARE(m_db->count(Nota, Filter::eq(QStringLiteral("RegPessoa"), 1)), 2);
}

QTEST_GUILESS_MAIN(TestSaves)
#include "tst_saves.moc"
