/*
 * Checks how engine failures become db::DbError values carrying a kind and a message for the user.
 * Some failures are provoked on real test databases: a second connection holding a write
 * transaction, a duplicate key, and a page limit that refuses growth. Others are built from a
 * table of SQLite result codes and passed straight to db::engineError. A final slot checks that
 * opening an in-memory database falls back from WAL with a warning. init gives every slot its own
 * temporary home.
 */
#include "DbTestSupport.h"
#include "TempHome.h"
#include "platform/db/DbError.h"
#include "platform/db/RawAccess.h"
#include "platform/db/SqlError.h"

#include <QSqlError>
#include <QtTest>

#include <sqlite3.h>

using db::DbError;
using Kind = db::DbError::Kind;

// What a secretary reads when the engine refuses, and of which kind it is.
class TestDbErrors : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void busyDatabase();
    void duplicateKey();
    void diskFull();
    void engineCodes_data();
    void engineCodes();
    void journalFallsBackWhereWalCannotWork();

private:
    std::unique_ptr<TempHome> m_home;
};

void TestDbErrors::init()
{
    m_home = std::make_unique<TempHome>();
}

void TestDbErrors::cleanup()
{
    m_home.reset();
}

void TestDbErrors::busyDatabase()
{
    // Two separate connections to the same file: holder takes the write lock, and waiting has to
    // wait for it.
    auto holder = dbtest::openTiny();
    auto waiting = dbtest::openTiny();
    // The 50 ms busy timeout keeps the wait before the Busy refusal short.
    waiting->setBusyTimeout(50);
    holder->begin(); // another program in the middle of a save
    holder->insert(QStringLiteral("TbPessoa"), {{QStringLiteral("Nome"), QStringLiteral("Ana")}});
    db::Table people(*waiting, QStringLiteral("TbPessoa"));
    people.open();
    people.append();
    people.setValue(QStringLiteral("Nome"), QStringLiteral("Beto"));
    try {
        people.post();
        QFAIL("the save went through a held database");
    } catch (const DbError& e) {
        QCOMPARE(e.kind(), Kind::Busy);
        QCOMPARE(e.message(), QStringLiteral("O banco de dados está em uso por outro programa. Tente novamente."));
    }
    // The refused post leaves the row pending, so the same post can simply be repeated once the
    // lock is released.
    QVERIFY(people.isEditing());
    holder->commit();
    QVERIFY(people.post()); // trying again once the other program is done
    // The count of 2 covers holder's row, committed above, and the row posted here.
    QCOMPARE(waiting->count(QStringLiteral("TbPessoa")), 2);
}

void TestDbErrors::duplicateKey()
{
    db::SchemaDef schema;
    // A one-table schema built inline, with a required two-character key on Sigla, so the refusal
    // message names that field.
    schema.tables.append(db::TableBuilder("TbUf").text("Sigla", 2, db::Required).text("Nome", 30).key({"Sigla"}));
    db::Location where;
    where.alias = QStringLiteral("Ufs");
    where.path = QDir(os::Paths::dataDir()).filePath(QStringLiteral("Ufs.sqlite"));
    db::Database database(where, schema);
    database.open();
    database.insert(QStringLiteral("TbUf"), {{QStringLiteral("Sigla"), QStringLiteral("SP")}});
    try {
        database.insert(QStringLiteral("TbUf"), {{QStringLiteral("Sigla"), QStringLiteral("SP")}});
        QFAIL("a duplicate key was stored");
    } catch (const DbError& e) {
        QCOMPARE(e.kind(), Kind::Constraint);
        QCOMPARE(e.message(), QStringLiteral("Já existe um registro com o mesmo valor em 'Sigla'."));
    }
    // The refused statement leaves nothing half done behind: the same insert of another key goes through.
    database.insert(QStringLiteral("TbUf"), {{QStringLiteral("Sigla"), QStringLiteral("RJ")}});
    QCOMPARE(database.count(QStringLiteral("TbUf")), 2);
}

void TestDbErrors::diskFull()
{
    auto database = dbtest::openTiny();
    // The file may not grow past what it holds now: the next pages a save needs are refused as on a full disk.
    db::Rows pages = db::RawAccess::run(*database, {QStringLiteral("PRAGMA page_count"), {}});
    QVERIFY(pages.next());
    db::RawAccess::execute(*database, QStringLiteral("PRAGMA max_page_count = %1").arg(pages.value(0).toInt()));
    try {
        // The loop stops at the first refusal; 2000 inserts only bound it, and QFAIL is reached
        // only if none was refused.
        for (int i = 0; i < 2000; ++i)
            database->insert(QStringLiteral("TbPessoa"),
                             {{QStringLiteral("Nome"), QStringLiteral("Pessoa %1").arg(i)}});
        QFAIL("the file grew past its limit");
    } catch (const DbError& e) {
        QCOMPARE(e.kind(), Kind::Storage);
        QCOMPARE(e.message(), QStringLiteral("Não há espaço em disco para gravar os dados."));
    }
}

void TestDbErrors::engineCodes_data()
{
    // code is a SQLite result code; engineText is the engine's own wording; kind is the expected
    // Kind stored as an int, because the column is declared as int; message is the text shown to
    // the user.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("engineText");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("locked") << int(SQLITE_LOCKED) << "database table is locked" << int(Kind::Busy)
                            << "O banco de dados está em uso por outro programa. Tente novamente.";
    QTest::newRow("busy snapshot") << int(SQLITE_BUSY_SNAPSHOT) << "database is locked" << int(Kind::Busy)
                                   << "O banco de dados está em uso por outro programa. Tente novamente.";
    // For constraint failures the field names come from the engine text after the colon, with the
    // table prefixes removed. "TbGrFam.CodFam, TbGrFam.RegMem" becomes 'CodFam, RegMem'.
    QTest::newRow("primary key") << int(SQLITE_CONSTRAINT_PRIMARYKEY) << "UNIQUE constraint failed: TbCad.Registro"
                                 << int(Kind::Constraint) << "Já existe um registro com o mesmo valor em 'Registro'.";
    QTest::newRow("two key fields") << int(SQLITE_CONSTRAINT_UNIQUE)
                                    << "UNIQUE constraint failed: TbGrFam.CodFam, TbGrFam.RegMem"
                                    << int(Kind::Constraint)
                                    << "Já existe um registro com o mesmo valor em 'CodFam, RegMem'.";
    QTest::newRow("not null") << int(SQLITE_CONSTRAINT_NOTNULL) << "NOT NULL constraint failed: TbCad.Nome"
                              << int(Kind::Constraint) << "O campo 'Nome' precisa ter um valor.";
    QTest::newRow("input/output") << int(SQLITE_IOERR_WRITE) << "disk I/O error" << int(Kind::Storage)
                                  << "Erro de leitura ou gravação no disco do banco de dados.";
    QTest::newRow("damaged") << int(SQLITE_CORRUPT) << "database disk image is malformed" << int(Kind::Storage)
                             << "O arquivo do banco de dados está danificado.";
    QTest::newRow("not a database") << int(SQLITE_NOTADB) << "file is not a database" << int(Kind::Storage)
                                    << "O arquivo do banco de dados está danificado.";
    QTest::newRow("read-only") << int(SQLITE_READONLY) << "attempt to write a readonly database" << int(Kind::ReadOnly)
                               << "O banco de dados está somente para leitura: não é possível gravar.";
    // Codes without a mapping of their own give Misuse, and the message carries the engine text
    // unchanged.
    QTest::newRow("misuse") << int(SQLITE_ERROR) << "no such column: Nomee" << int(Kind::Misuse)
                            << "Erro do banco de dados: no such column: Nomee";
}

void TestDbErrors::engineCodes()
{
    QFETCH(int, code);
    QFETCH(QString, engineText);
    QFETCH(int, kind);
    QFETCH(QString, message);
    // The code is passed as the native error code in decimal text, so engineCode has to read it
    // back as the same int.
    const DbError e =
        db::engineError(QSqlError(QString(), engineText, QSqlError::StatementError, QString::number(code)));
    QCOMPARE(int(e.kind()), kind);
    QCOMPARE(e.message(), message);
    QCOMPARE(e.engineCode(), code);
}

// Where the engine cannot share the file through WAL (an in-memory database here, a network folder in an
// office) it says so and works on the rollback journal.
void TestDbErrors::journalFallsBackWhereWalCannotWork()
{
    // QtTest fails the slot if no warning matching "WAL" is printed, so the fallback must actually
    // report itself.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("WAL")));
    db::Location where;
    where.alias = QStringLiteral("Memoria");
    where.path = QStringLiteral(":memory:");
    db::Database database(where, dbtest::tinySchema());
    database.open();
    database.insert(QStringLiteral("TbPessoa"), {{QStringLiteral("Nome"), QStringLiteral("Ana")}});
    QCOMPARE(database.count(QStringLiteral("TbPessoa")), 1);
}

QTEST_GUILESS_MAIN(TestDbErrors)
#include "tst_dberrors.moc"
