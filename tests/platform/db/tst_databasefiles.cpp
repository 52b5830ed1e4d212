/*
 * Tests the database layer's handling of files on disk: the permissions given at first start,
 * opening in MustExist mode without creating anything, copying a write-ahead-log database into one
 * standalone file, failed copies that leave the target folder unchanged, and the helper that runs
 * and judges the engine's integrity check. Each test works inside its own temporary folder and
 * points the installation there through SACRIUM_HOME or TempHome. Most checks compare a listing of
 * the folder before and after the action, so any stray file fails the test. Slots ending in _data
 * supply the rows for the slot of the same name.
 */
#include "DamagedIndex.h"
#include "FileTesting.h"
#include "TempHome.h"
#include "datastore/Installation.h"
#include "datastore/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseFileCheck.h"
#include "platform/db/DbError.h"
#include "platform/db/RawAccess.h"

#include <QDirIterator>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <memory>
#include <optional>

namespace {

// A failing QVERIFY here returns only from this helper, not from the calling test, which keeps
// running with the failure recorded.
void setMode(const QString& path, int bits)
{
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(bits)) == 0);
}

// An unreadable file gives the marker text instead of an empty array, so it cannot match a file
// whose content is expected to be empty.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Opens the file as a second, separate Database in MustExist mode, so it never creates a file at
// the path. It reads the names in Registro order and joins them with commas, for example
// "Ana,Carla".
QString memberNames(const QString& file)
{
    db::Database copy({QStringLiteral("Copia"), QStringLiteral("sqlite"), file}, datastore::schema());
    copy.open({}, {}, db::OpenMode::MustExist);
    QSqlQuery q(QSqlDatabase::database(db::RawAccess::connectionName(copy)));
    QStringList names;
    q.exec(QStringLiteral("SELECT Nome FROM TbCad ORDER BY Registro"));
    while (q.next())
        names.append(q.value(0).toString());
    return names.join(u',');
}

// A name for each file-name character the engine's addresses treat specially.
const char* const kOddNames[] = {"Dados da Sé/Kel280.sqlite", "50% #1/Kel?280.sqlite", "a&b=c/Kel280;x.sqlite"};

} // namespace

// QtTest runs each private slot as a test, and feeds each row of a slot's _data companion to it in
// turn.
class TestDatabaseFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstStartIsPrivate_data();
    void firstStartIsPrivate();
    void mustExistRefusesAMissingFile_data();
    void mustExistRefusesAMissingFile();
    void mustExistOpensAFileThatIsThere_data();
    void mustExistOpensAFileThatIsThere();

    void copyTakesTheLogAndStandsAlone();
    void failedCopyLeavesNothing_data();
    void failedCopyLeavesNothing();

    void onlyTheSingleOkIsSound_data();
    void onlyTheSingleOkIsSound();
    void checkOfASoundCopy();
    void checkFindsAnIndexThatDisagreesWithItsTable();
    void checkNeverCreatesAMissingFile();
};

void TestDatabaseFiles::firstStartIsPrivate_data()
{
    QTest::addColumn<QString>("before");       // what the computer held already
    QTest::addColumn<QStringList>("expected"); // "path mode" under the temporary folder
    // Each expected line is an octal mode and a path. Only the listed paths are checked, so the
    // rows that start from an existing folder leave the modes above it unchecked.
    QTest::newRow("new installation folder")
        << ""
        << QStringList{"Sacrium 700", "Sacrium/Dados 700", "Sacrium/Dados/Kel280.sqlite 600",
                       "Sacrium/Dados/Kel280.sqlite-wal 600", "Sacrium/Dados/Kel280.sqlite-shm 600"};
    QTest::newRow("installation folder of another mode")
        << "install755" << QStringList{"Sacrium 755", "Sacrium/Dados 700", "Sacrium/Dados/Kel280.sqlite 600"};
    QTest::newRow("data folder of another mode")
        << "data755" << QStringList{"Sacrium/Dados 755", "Sacrium/Dados/Kel280.sqlite 600"};
    // A database found in place is not ours to change.
    QTest::newRow("database already there")
        << "database644" << QStringList{"Sacrium/Dados 700", "Sacrium/Dados/Kel280.sqlite 644"};
}

// The scope guard unsets SACRIUM_HOME even when a QVERIFY or QCOMPARE returns early, so the
// setting never leaks into later tests.
void TestDatabaseFiles::firstStartIsPrivate()
{
    QFETCH(QString, before);
    QFETCH(QStringList, expected);
    QTemporaryDir top;
    const QString install = top.filePath(QStringLiteral("Sacrium"));
    qputenv("SACRIUM_HOME", QFile::encodeName(install));
    const auto restore = qScopeGuard([] { qunsetenv("SACRIUM_HOME"); });
    if (before == QLatin1String("install755")) {
        QVERIFY(QDir().mkpath(install));
        setMode(install, 0755);
    } else if (before == QLatin1String("data755")) {
        QVERIFY(QDir().mkpath(install + QStringLiteral("/Dados")));
        setMode(install + QStringLiteral("/Dados"), 0755);
    } else if (before == QLatin1String("database644")) {
        // The first open creates the database at its default place, and the returned pointer is
        // released at once. The second open then finds an existing file whose mode was set to 0644
        // in between.
        datastore::openDatabase().reset();
        setMode(install + QStringLiteral("/Dados/Kel280.sqlite"), 0644);
    }

    auto database = datastore::openDatabase();
    // A database counts as created in every row except the one where the file was made beforehand.
    QCOMPARE(database->wasCreated(), before != QLatin1String("database644"));
    // A write before the mode checks, so the log files that the first row lists are on disk when
    // their modes are read.
    database->insert(QStringLiteral("TbCad"), {{QStringLiteral("Nome"), QStringLiteral("Ana")}});
    for (const QString& line : expected) {
        const QString path = line.section(u' ', 0, 0);
        // The mode is printed in base 8 (0600 becomes "600") and placed beside the path, so a
        // failed comparison names the file.
        QCOMPARE(QString::number(fileMode(top.filePath(path)), 8) + u' ' + path, line.section(u' ', 1) + u' ' + path);
    }
}

void TestDatabaseFiles::mustExistRefusesAMissingFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("folderThere");
    QTest::newRow("folder without the file") << "Dados/Kel280.sqlite" << true;
    QTest::newRow("folder missing too") << "Dados/Kel280.sqlite" << false;
    for (const char* name : kOddNames)
        QTest::newRow(name) << QString::fromUtf8(name) << true;
}

void TestDatabaseFiles::mustExistRefusesAMissingFile()
{
    QFETCH(QString, file);
    QFETCH(bool, folderThere);
    QTemporaryDir top;
    const QString path = top.filePath(file);
    if (folderThere)
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    // The listing is taken after any folder is made, so the final comparison shows that the failed
    // open added nothing, not even the folder in the "folder missing too" row.
    const QStringList before = entriesUnder(top.path());

    db::Database database({QStringLiteral("Kel280"), QStringLiteral("sqlite"), path}, datastore::schema());
    try {
        database.open({}, {}, db::OpenMode::MustExist);
        QFAIL("a missing database was opened");
    } catch (const db::DbError& e) {
        QCOMPARE(e.message(),
                 QStringLiteral("Não foi possível abrir o banco de dados %1: arquivo não encontrado.").arg(path));
    }
    QVERIFY(!database.isOpen());
    QCOMPARE(entriesUnder(top.path()), before);
}

void TestDatabaseFiles::mustExistOpensAFileThatIsThere_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("plain name") << "Dados/Kel280.sqlite";
    for (const char* name : kOddNames)
        QTest::newRow(name) << QString::fromUtf8(name);
}

void TestDatabaseFiles::mustExistOpensAFileThatIsThere()
{
    QFETCH(QString, file);
    QTemporaryDir top;
    const QString path = top.filePath(file);
    // Only the alias and the path are set, and the other fields keep their defaults.
    db::Location location;
    location.alias = QStringLiteral("Kel280");
    location.path = path;
    {
        db::Database first(location, datastore::schema());
        first.open();
        first.insert(QStringLiteral("TbCad"), {{QStringLiteral("Nome"), QStringLiteral("Álvaro")}});
    }
    const QStringList before = entriesUnder(top.path());

    db::Database again(location, datastore::schema());
    again.open({}, {}, db::OpenMode::MustExist);
    QVERIFY(!again.wasCreated());
    QCOMPARE(again.count(QStringLiteral("TbCad")), 1);
    // Written through the same file, not a copy the engine made under an address of its own.
    again.insert(QStringLiteral("TbCad"), {{QStringLiteral("Nome"), QStringLiteral("Bruno")}});
    again.close();
    // memberNames opens the file by its path, so finding both names shows that the second insert
    // reached that same file.
    QCOMPARE(memberNames(path), QStringLiteral("Álvaro,Bruno"));
    QCOMPARE(entriesUnder(top.path()), before);
}

void TestDatabaseFiles::copyTakesTheLogAndStandsAlone()
{
    TempHome home;
    auto database = datastore::openDatabase();
    database->insert(QStringLiteral("TbCad"), {{QStringLiteral("Nome"), QStringLiteral("Ana")}});
    // A TRUNCATE checkpoint empties the log, and turning off automatic checkpoints keeps the next
    // insert only in the -wal file. A copy that ignored the log would then lack Carla.
    db::RawAccess::execute(*database, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    db::RawAccess::execute(*database, QStringLiteral("PRAGMA wal_autocheckpoint=0"));
    database->insert(QStringLiteral("TbCad"), {{QStringLiteral("Nome"), QStringLiteral("Carla")}});
    QVERIFY(QFileInfo(database->location().path + QStringLiteral("-wal")).size() > 0);

    QTemporaryDir target;
    const QString copy = target.filePath(QStringLiteral("copia.sqlite"));
    database->copyTo(copy);

    // Only the copy itself appears, with no -wal or -shm files beside it.
    QCOMPARE(entriesUnder(target.path()), QStringList{QStringLiteral("copia.sqlite")});
    QCOMPARE(fileMode(copy), 0600);
    // Bytes 18 and 19 of an SQLite header are the file format write and read versions, 1 for the
    // legacy journal and 2 for WAL.
    QCOMPARE(contents(copy).mid(18, 2), QByteArray("\x01\x01", 2)); // rollback journal, not write-ahead log
    QCOMPARE(memberNames(copy), QStringLiteral("Ana,Carla"));
}

void TestDatabaseFiles::failedCopyLeavesNothing_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("message"); // empty: the engine's own text
    // The @ is replaced by the copy's path before the comparison. Every row gives a full text
    // here.
    QTest::newRow("file already there") << "exists"
                                        << "O arquivo @ não pôde ser criado.";
    QTest::newRow("folder missing") << "noFolder"
                                    << "O arquivo @ não pôde ser criado.";
    QTest::newRow("write in progress") << "transaction"
                                       << "Há uma gravação em andamento.";
    QTest::newRow("database closed") << "closed"
                                     << "O banco de dados não está aberto.";
}

void TestDatabaseFiles::failedCopyLeavesNothing()
{
    QFETCH(QString, obstacle);
    QFETCH(QString, message);
    TempHome home;
    auto database = datastore::openDatabase();
    database->insert(QStringLiteral("TbCad"), {{QStringLiteral("Nome"), QStringLiteral("Ana")}});
    QTemporaryDir target;
    // This is not const because the noFolder case moves the target into a folder that does not
    // exist.
    QString copy = target.filePath(QStringLiteral("copia.sqlite"));
    if (obstacle == QLatin1String("exists")) {
        QFile f(copy);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("não é um banco de dados");
    } else if (obstacle == QLatin1String("noFolder")) {
        copy = target.filePath(QStringLiteral("falta/copia.sqlite"));
    } else if (obstacle == QLatin1String("transaction")) {
        // The transaction is begun and never committed, so a write is still pending when copyTo
        // runs.
        database->begin();
        database->insert(QStringLiteral("TbCad"), {{QStringLiteral("Nome"), QStringLiteral("Pendente")}});
    } else {
        database->close();
    }
    // The listing is taken after the obstacle is set up, so the file planted by the "exists" row
    // counts as already there.
    const QStringList before = entriesUnder(target.path());

    try {
        database->copyTo(copy);
        QFAIL("the copy went through");
    } catch (const db::DbError& e) {
        // replace changes the fetched string in place and returns it, which yields the expected
        // text.
        QCOMPARE(e.message(), message.replace(u'@', copy));
    }
    QCOMPARE(entriesUnder(target.path()), before);
    // The existing file must keep its own bytes, not merely remain in the listing.
    if (obstacle == QLatin1String("exists"))
        QCOMPARE(contents(copy), QByteArray("não é um banco de dados"));
}

// Only an answer of exactly one line equal to lowercase "ok" is sound. An empty list, a repeated
// ok, an ok after a problem line, or a different case are all unsound.
void TestDatabaseFiles::onlyTheSingleOkIsSound_data()
{
    QTest::addColumn<QStringList>("answer");
    QTest::addColumn<bool>("sound");
    QTest::newRow("ok") << QStringList{"ok"} << true;
    QTest::newRow("no answer") << QStringList() << false;
    QTest::newRow("one problem") << QStringList{"row 1 missing from index TbCad__Is_Nome"} << false;
    QTest::newRow("ok after a problem") << QStringList{"wrong # of entries in index TbCad__Is_Nome", "ok"} << false;
    QTest::newRow("ok twice") << QStringList{"ok", "ok"} << false;
    QTest::newRow("other case") << QStringList{"OK"} << false;
    QTest::newRow("empty line") << QStringList{""} << false;
}

void TestDatabaseFiles::onlyTheSingleOkIsSound()
{
    QFETCH(QStringList, answer);
    QFETCH(bool, sound);
    QCOMPARE(db::DatabaseFileCheck::isSound(answer), sound);
}

void TestDatabaseFiles::checkOfASoundCopy()
{
    TempHome home;
    auto database = datastore::openDatabase();
    database->insert(QStringLiteral("TbCad"), {{QStringLiteral("Nome"), QStringLiteral("Álvaro")}});
    QTemporaryDir target;
    const QString copy = target.filePath(QStringLiteral("copia.sqlite"));
    database->copyTo(copy);

    const db::DatabaseFileCheck check(copy);
    QCOMPARE(check.integrityCheck(), QStringList{QStringLiteral("ok")});
    QStringList expected;
    for (const db::TableDef& table : datastore::schema().tables)
        expected.append(table.name);
    // The expected list is sorted because check.tables() is compared against it as one ordered
    // list.
    expected.append(QStringLiteral("sqlite_sequence")); // the engine's own, kept for the autoincrement keys
    expected.sort();
    QCOMPARE(check.tables(), expected);
}

void TestDatabaseFiles::checkFindsAnIndexThatDisagreesWithItsTable()
{
    TempHome home;
    auto database = datastore::openDatabase();
    for (const char* name : {"Ana", "Álvaro"})
        database->insert(QStringLiteral("TbCad"), {{QStringLiteral("Nome"), QString::fromUtf8(name)}});
    QTemporaryDir target;
    // The live file is checked before the damage, so the later unsound answer can only come from
    // damageNameIndex.
    QVERIFY(db::DatabaseFileCheck::isSound(db::DatabaseFileCheck(database->location().path).integrityCheck()));

    damageNameIndex(*database);
    const QString copy = target.filePath(QStringLiteral("copia.sqlite"));
    database->copyTo(copy);

    const QStringList answer = db::DatabaseFileCheck(copy).integrityCheck();
    QVERIFY(!db::DatabaseFileCheck::isSound(answer));
    // Every reported line must name the damaged index, so no other table or index is reported as
    // faulty.
    for (const QString& line : answer)
        QVERIFY2(line.contains(QStringLiteral("TbCad__Is_Nome")), qPrintable(line));
}

void TestDatabaseFiles::checkNeverCreatesAMissingFile()
{
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("nada.sqlite"));
    // Building the check on a missing path must throw, and the folder must remain empty
    // afterwards.
    QVERIFY_THROWS_EXCEPTION(db::DbError, db::DatabaseFileCheck{missing});
    QCOMPARE(entriesUnder(folder.path()), QStringList());
}

QTEST_MAIN(TestDatabaseFiles)
#include "tst_databasefiles.moc"
