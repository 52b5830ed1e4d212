/*
 * Tests the backup commands against a fresh installation per test. They cover the archive's name,
 * the question and messages shown, what the archive holds for a file database and for a server
 * database, and replacement within one minute. They also cover how each kind of failure is
 * reported and cleaned up, the modes of what the backup makes, opening the backup folder and
 * starting a calculator. init installs the scripted dialogs, recording shell and fixed clock;
 * cleanup checks that every scripted answer was used, removes the doubles and puts back PATH and
 * TMPDIR, which several tests change. The helpers unpack an archive as a user would and read back
 * the members, either by opening the unpacked file or by running pg_restore into a new server
 * database.
 */
#include "DamagedIndex.h"
#include "FileTesting.h"
#include "InstallationTemplate.h"
#include "TempHome.h"
#include "TestDatabase.h"
#include "datastore/Installation.h"
#include "datastore/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/RawAccess.h"
#include "platform/db/ServerDump.h"
#include "platform/os/Clock.h"
#include "platform/os/Settings.h"
#include "platform/os/Shell.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/Backup.h"
#include "shell/MaintenanceTools.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <zip.h>

#include <memory>
#include <optional>

namespace {

// The clock's fixed time for every test. Its minute gives the name in kArchive, and its seconds
// are dropped.
const QDateTime kNow(QDate(2026, 1, 5), QTime(9, 7, 42));
const QString kArchive = QStringLiteral("bkp-Sacrium260105-0907.zip");
// The error text shown when no calculator could be started.
const QString kCannotRun = QStringLiteral("Erro ao executar o programa.");

// Unpacks every entry under `folder`, as someone restoring the backup would.
void unpack(const QString& archive, const QString& folder, QStringList* names)
{
    int code = 0;
    // ZIP_CHECKCONS makes libzip check the archive's consistency on open, so a malformed archive
    // fails here and not later.
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    QVERIFY2(zip, qPrintable(archive));
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        const QString name = QString::fromUtf8(zip_get_name(zip, i, 0));
        names->append(name);
        zip_file_t* entry = zip_fopen_index(zip, i, 0);
        QVERIFY(entry);
        QByteArray bytes;
        char buffer[4096];
        zip_int64_t n;
        while ((n = zip_fread(entry, buffer, sizeof buffer)) > 0)
            bytes.append(buffer, n);
        // The loop ends when zip_fread returns zero or less, and a negative result is a read
        // error, so anything but zero means the entry was not read whole.
        QCOMPARE(n, 0);
        QCOMPARE(zip_fclose(entry), 0);
        const QString target = QDir(folder).filePath(name);
        // Entry names carry folders, so each entry's parent folder is made before the file is
        // written.
        QVERIFY(QDir().mkpath(QFileInfo(target).path()));
        QFile out(target);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    zip_discard(zip);
    // Sorting makes the list independent of the order in which the backup added entries.
    names->sort();
}

QStringList memberNames(db::Database& database)
{
    QSqlQuery q(QSqlDatabase::database(db::RawAccess::connectionName(database)));
    // Ordering by Registro gives live and restored lists the same order. On a failed query, a
    // one-element list with the error text is returned, so a QCOMPARE prints it.
    if (!q.exec(QStringLiteral("SELECT \"Nome\" FROM \"TbCad\" ORDER BY \"Registro\"")))
        return {QStringLiteral("<%1>").arg(q.lastError().text())};
    QStringList names;
    while (q.next())
        names.append(q.value(0).toString());
    return names;
}

QStringList filesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    // Paths are relative to the folder and sorted, so two trees compare as lists.
    files.sort();
    return files;
}

// Files and folders, so a folder left behind shows too.
QByteArray contents(const QString& path)
{
    QFile f(path);
    // A file that cannot be read yields a placeholder, which then shows in a failed comparison.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The members of the database an archive holds, restored as an administrator would: the file unpacked and opened,
// or the server's archive given to pg_restore in a new, empty database.
QStringList restoredMembers(const QString& archive)
{
    QStringList entries;
    // For a file database, the archive is unpacked into a new temporary home, and openDatabase
    // then opens the database found there, as the archive test checks through its location.
    if (!testdb::onServer()) {
        TempHome restoredHome;
        unpack(archive, restoredHome.path(), &entries);
        if (QTest::currentTestFailed())
            return {};
        auto restored = datastore::openDatabase();
        // wasCreated means no database was found after unpacking, so an empty one was made; that
        // case is reported as a placeholder.
        if (restored->wasCreated())
            return {QStringLiteral("<nenhum banco no arquivo>")};
        return memberNames(*restored);
    }
    QTemporaryDir folder;
    unpack(archive, folder.path(), &entries);
    if (QTest::currentTestFailed())
        return {};
    // A new, empty database is used so the restore cannot mix with rows already on the server.
    const db::Location target = testdb::freshLocation(QStringLiteral("Restaurado"));
    QProcess restore;
    restore.setProcessEnvironment(db::ServerDump::environment(target));
    // --no-owner skips the dump's ownership commands, and --exit-on-error makes any failed
    // statement a nonzero exit instead of a partial restore.
    restore.start(QStringLiteral("pg_restore"),
                  {QStringLiteral("--no-owner"), QStringLiteral("--exit-on-error"), QStringLiteral("--dbname"),
                   target.database, folder.filePath(QStringLiteral("Dados/Kel280.dump"))});
    // The wait is up to 60 seconds. A timeout or nonzero exit returns pg_restore's error output as
    // a one-element list.
    if (!restore.waitForFinished(60000) || restore.exitCode() != 0)
        return {QStringLiteral("<pg_restore: %1>").arg(QString::fromLocal8Bit(restore.readAllStandardError()))};
    db::Database restored(target, datastore::schema());
    restored.open({}, {}, db::OpenMode::MustExist);
    return memberNames(restored);
}

} // namespace

class TestBackup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void archiveNameIsZeroPadded_data();
    void archiveNameIsZeroPadded();
    void answeringNoWritesNothing();
    void archiveRestoresEverythingInTheDataFolder();
    void serverArchiveRestoresTheDatabase();
    void sameMinuteReplacesTheArchive();
    void failureIsReportedAndLeavesNoArchive_data();
    void failureIsReportedAndLeavesNoArchive();
    void archiveIsPrivateAndAlone_data();
    void archiveIsPrivateAndAlone();
    void backupFolderIsCreatedAndOpened();
    void calculator_data();
    void calculator();

private:
    // The exact question text, ending with the Backup folder under the test's home and a trailing
    // slash.
    QString backupQuestion() const;

    std::optional<TempHome> m_home;
    std::unique_ptr<db::Database> m_db;
    ui::ScriptedDialogs m_dialogs;
    os::RecordingShell m_shell;
    os::FixedClock m_clock{kNow};
    // PATH and TMPDIR as they were when the suite started; cleanup puts them back after the tests
    // that change them.
    QByteArray m_path;
    QByteArray m_tmpDir;
};

void TestBackup::initTestCase()
{
    m_path = qgetenv("PATH");
    m_tmpDir = qgetenv("TMPDIR");
}

void TestBackup::init()
{
    m_home.emplace();
    m_db = openInstalledCopy();
    m_dialogs.clear();
    m_shell.clear();
    // The shell double succeeds by default; only the calculator rows make it fail.
    m_shell.setSucceeds(true);
    m_clock.set(kNow);
    ui::setDialogs(&m_dialogs);
    os::setShell(&m_shell);
    os::setClock(&m_clock);
}

void TestBackup::cleanup()
{
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    QCOMPARE(m_dialogs.pendingAnswers(), 0);
    ui::setDialogs(nullptr);
    os::setShell(nullptr);
    os::setClock(nullptr);
    qputenv("PATH", m_path);
    qputenv("TMPDIR", m_tmpDir);
    m_db.reset();
    m_home.reset();
}

QString TestBackup::backupQuestion() const
{
    return QStringLiteral("DESEJA FAZER O BACKUP AGORA?\nÉ importante ter uma cópia do backup em lugar seguro!\n"
                          "O arquivo será salvo na pasta: ") +
           m_home->file(QStringLiteral("Backup")) + u'/';
}

void TestBackup::archiveNameIsZeroPadded_data()
{
    QTest::addColumn<QDateTime>("at");
    QTest::addColumn<QString>("name");
    // Each row pairs a time with the expected name, in which year, month, day, hour and minute are
    // two zero-padded digits each and seconds are dropped.
    QTest::newRow("single digits") << QDateTime(QDate(2026, 1, 5), QTime(9, 7)) << "bkp-Sacrium260105-0907.zip";
    QTest::newRow("year 2009") << QDateTime(QDate(2009, 1, 5), QTime(8, 7)) << "bkp-Sacrium090105-0807.zip";
    QTest::newRow("afternoon") << QDateTime(QDate(2013, 3, 7), QTime(15, 4)) << "bkp-Sacrium130307-1504.zip";
    QTest::newRow("midnight") << QDateTime(QDate(2000, 10, 10), QTime(0, 0)) << "bkp-Sacrium001010-0000.zip";
    QTest::newRow("seconds dropped") << QDateTime(QDate(2031, 12, 31), QTime(23, 59, 59))
                                     << "bkp-Sacrium311231-2359.zip";
}

void TestBackup::archiveNameIsZeroPadded()
{
    QFETCH(QDateTime, at);
    QFETCH(QString, name);
    QCOMPARE(shell::Backup::archiveName(at), name);
}

void TestBackup::answeringNoWritesNothing()
{
    m_dialogs.queueAnswer(false);
    // Answering no makes backupFromMenu return false after the one question, and the Backup folder
    // is not even created.
    QVERIFY(!shell::backupFromMenu(*m_db));
    QCOMPARE(m_dialogs.transcript(),
             (QList<ui::ScriptedDialogs::Entry>{{QStringLiteral("question"), backupQuestion()}}));
    QVERIFY(!QFileInfo::exists(m_home->file(QStringLiteral("Backup"))));
}

void TestBackup::archiveRestoresEverythingInTheDataFolder()
{
    if (testdb::onServer())
        QSKIP("a server's database goes in as pg_dump's archive");
    for (const char* name : {"Ana", "Álvaro", "Bruno"})
        m_db->insert(QStringLiteral("TbCad"), {{QStringLiteral("Nome"), QString::fromUtf8(name)}});
    // The checkpoint moves the first three rows into the main file, and turning off automatic
    // checkpoints keeps the next row only in the write-ahead log.
    db::RawAccess::execute(*m_db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    db::RawAccess::execute(*m_db, QStringLiteral("PRAGMA wal_autocheckpoint=0"));
    m_db->insert(QStringLiteral("TbCad"), {{QStringLiteral("Nome"), QStringLiteral("Carla")}});
    const QStringList live = memberNames(*m_db);
    QCOMPARE(live.size(), 4);
    writeFile(m_home->file(QStringLiteral("Dados/Leia-me.txt")), "cópia de segurança\r\n");
    // A Fotos folder inside Dados as well as the top-level Fotos, so both trees must be archived.
    writeFile(m_home->file(QStringLiteral("Dados/Fotos/membro 1.jpg")), QByteArray("\xff\xd8\x00\x01\xff\xd9", 6));
    writeFile(m_home->file(QStringLiteral("Fotos/12-0a1b.jpg")), QByteArray("\xff\xd8\x00\x02\xff\xd9", 6));

    { // Precondition: the last row is only in the log, so copying the file alone would lose it.
        QTemporaryDir naiveDir;
        QVERIFY(QFile::copy(m_db->location().path, naiveDir.filePath(QStringLiteral("Kel280.sqlite"))));
        db::Database naive(
            {QStringLiteral("Kel280"), QStringLiteral("sqlite"), naiveDir.filePath(QStringLiteral("Kel280.sqlite"))},
            datastore::schema());
        naive.open();
        QVERIFY(!memberNames(naive).contains(QStringLiteral("Carla")));
    }

    m_dialogs.queueAnswer(true);
    QVERIFY(shell::backupFromMenu(*m_db));
    QCOMPARE(m_dialogs.transcript(),
             (QList<ui::ScriptedDialogs::Entry>{{QStringLiteral("question"), backupQuestion()}}));
    // The archive is the only file left in Backup, with no working copies beside it.
    QCOMPARE(filesUnder(m_home->file(QStringLiteral("Backup"))), QStringList{kArchive});

    TempHome restoredHome;
    QStringList entries;
    unpack(m_home->file(QStringLiteral("Backup/") + kArchive), restoredHome.path(), &entries);
    if (QTest::currentTestFailed())
        return;
    // The list has no -wal or -shm entry, yet the restored database must hold Carla, so the log's
    // rows must be in the archived database file itself.
    QCOMPARE(entries, (QStringList{QStringLiteral("Dados/Fotos/membro 1.jpg"), QStringLiteral("Dados/Kel280.sqlite"),
                                   QStringLiteral("Dados/Leia-me.txt"), QStringLiteral("Fotos/12-0a1b.jpg")}));
    QCOMPARE(contents(restoredHome.file(QStringLiteral("Fotos/12-0a1b.jpg"))),
             contents(m_home->file(QStringLiteral("Fotos/12-0a1b.jpg"))));
    QCOMPARE(contents(restoredHome.file(QStringLiteral("Dados/Leia-me.txt"))),
             contents(m_home->file(QStringLiteral("Dados/Leia-me.txt"))));
    QCOMPARE(contents(restoredHome.file(QStringLiteral("Dados/Fotos/membro 1.jpg"))),
             contents(m_home->file(QStringLiteral("Dados/Fotos/membro 1.jpg"))));

    auto restored = datastore::openDatabase();
    QVERIFY(!restored->wasCreated());
    // The reopened database is the one unpacked under the new home, not the live one.
    QCOMPARE(restored->location().path, restoredHome.file(QStringLiteral("Dados/Kel280.sqlite")));
    QCOMPARE(memberNames(*restored), live);
    QVERIFY(live.contains(QStringLiteral("Carla")));
}

void TestBackup::serverArchiveRestoresTheDatabase()
{
    if (!testdb::onServer())
        QSKIP("a file database goes in as the file");
    for (const char* name : {"Ana", "Álvaro", "Bruno"})
        m_db->insert(QStringLiteral("TbCad"), {{QStringLiteral("Nome"), QString::fromUtf8(name)}});
    writeFile(m_home->file(QStringLiteral("Dados/Leia-me.txt")), "cópia de segurança\r\n");
    // Several machines on one server keep the photographs in a shared folder of their own.
    QTemporaryDir shared;
    // Photographs on a server setup come from the configured folder, which is why the archive
    // holds Fotos/7-77.png from it.
    os::Settings::setValue(QStringLiteral("Members/PhotoFolder"), shared.path());
    writeFile(shared.filePath(QStringLiteral("7-77.png")), "png");

    m_dialogs.queueAnswer(true);
    QVERIFY(shell::backupFromMenu(*m_db));
    const QString archive = m_home->file(QStringLiteral("Backup/") + kArchive);
    QCOMPARE(
        m_dialogs.transcript(),
        (QList<ui::ScriptedDialogs::Entry>{
            {QStringLiteral("question"), backupQuestion()},
            {QStringLiteral("information"),
             QStringLiteral("Cópia de segurança do %1 gravada em %2").arg(m_db->location().describe(), archive)}}));
    // The message names the database as well as where the archive went.
    QVERIFY(m_dialogs.transcript().at(1).text.contains(m_db->location().database));
    QCOMPARE(filesUnder(m_home->file(QStringLiteral("Backup"))), QStringList{kArchive});
    // 0600 means only the owner can read or write the archive.
    QCOMPARE(fileMode(archive), 0600);

    QTemporaryDir unpacked;
    QStringList entries;
    unpack(archive, unpacked.path(), &entries);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(entries, (QStringList{QStringLiteral("Dados/Kel280.dump"), QStringLiteral("Dados/Leia-me.txt"),
                                   QStringLiteral("Fotos/7-77.png")}));
    // Every table of the schema must be in the dump, not only the members' table.
    const QStringList tables = db::ServerDump::tables(unpacked.filePath(QStringLiteral("Dados/Kel280.dump")));
    for (const auto& table : datastore::schema().tables)
        QVERIFY2(tables.contains(table.name), qPrintable(table.name));

    const QStringList live = memberNames(*m_db);
    QCOMPARE(live.size(), 3);
    QCOMPARE(restoredMembers(archive), live);
}

void TestBackup::sameMinuteReplacesTheArchive()
{
    m_db->insert(QStringLiteral("TbCad"), {{QStringLiteral("Nome"), QStringLiteral("Ana")}});
    m_dialogs.queueAnswer(true);
    QVERIFY(shell::backupFromMenu(*m_db));

    m_db->insert(QStringLiteral("TbCad"), {{QStringLiteral("Nome"), QStringLiteral("Daniel")}});
    // Fifteen seconds later is still the same minute, so the name is the same and the second
    // backup replaces the first.
    m_clock.set(kNow.addSecs(15));
    m_dialogs.queueAnswer(true);
    QVERIFY(shell::backupFromMenu(*m_db));
    QCOMPARE(filesUnder(m_home->file(QStringLiteral("Backup"))), QStringList{kArchive});

    const QStringList restored = restoredMembers(m_home->file(QStringLiteral("Backup/") + kArchive));
    QCOMPARE(restored, memberNames(*m_db));
    // Daniel was added only before the second backup, so finding him proves the archive was
    // replaced and not kept.
    QVERIFY(restored.contains(QStringLiteral("Daniel")));
}

void TestBackup::failureIsReportedAndLeavesNoArchive_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("reason"); // a pattern; @ stands for the installation folder
    QTest::newRow("backup folder is a file") << "backupIsFile"
                                             << "a pasta @/Backup não pôde ser criada\\.";
    QTest::newRow("archive name taken by a folder")
        << "archiveIsFolder"
        << "o arquivo @/Backup/bkp-Sacrium260105-0907\\.zip já existe e não pôde ser substituído\\.";
    QTest::newRow("write in progress") << "writeInProgress"
                                       << "há uma gravação em andamento\\.";
    // The copy is made and archived; only its verification can refuse it.
    QTest::newRow("name index disagrees with its table")
        << "damagedIndex"
        << "a cópia do banco de dados está corrompida \\(row [0-9]+ missing from index TbCad__Is_Nome.*\\)\\.";
    QTest::newRow("copy without the church table")
        << "noChurchTable"
        << "a cópia do banco de dados não contém as tabelas de membros e da igreja\\.";
    QTest::newRow("server's tools missing")
        << "noServerTools"
        << "a cópia do banco de dados falhou \\(O programa pg_dump do PostgreSQL não foi encontrado\\.\\)\\.";
}

void TestBackup::failureIsReportedAndLeavesNoArchive()
{
    QFETCH(QString, obstacle);
    QFETCH(QString, reason);
    if (obstacle == QLatin1String("damagedIndex") && testdb::onServer())
        QSKIP("the server keeps its own indexes");
    if (obstacle == QLatin1String("noServerTools") && !testdb::onServer())
        QSKIP("a file database needs no other program");
    m_db->insert(QStringLiteral("TbCad"), {{QStringLiteral("Nome"), QStringLiteral("Ana")}});
    // Each row sets up one obstacle before the backup; the final else drops the church table for
    // the noChurchTable row.
    if (obstacle == QLatin1String("backupIsFile"))
        writeFile(m_home->file(QStringLiteral("Backup")), "não é uma pasta");
    else if (obstacle == QLatin1String("archiveIsFolder"))
        QVERIFY(QDir().mkpath(m_home->file(QStringLiteral("Backup/") + kArchive)));
    else if (obstacle == QLatin1String("writeInProgress"))
        m_db->begin();
    else if (obstacle == QLatin1String("damagedIndex"))
        damageNameIndex(*m_db);
    else if (obstacle == QLatin1String("noServerTools"))
        qputenv("PATH", "");
    else
        db::RawAccess::execute(*m_db, QStringLiteral("DROP TABLE \"TbIgr\""));
    const QString backupDir = m_home->file(QStringLiteral("Backup"));
    // The Backup folder's entries are recorded first, so the check can show the backup left it
    // exactly as it was, even when it was a file.
    const QStringList inBackupBefore = entriesUnder(backupDir);
    // The working copies go to a temporary folder of the test's own, so what stays behind there shows.
    const QString temporary = m_home->file(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(temporary));
    // Working copies follow TMPDIR into the test's own folder, which must be empty afterwards.
    qputenv("TMPDIR", QFile::encodeName(temporary));

    m_dialogs.queueAnswer(true);
    QVERIFY(!shell::backupFromMenu(*m_db));
    // Ends the transaction the writeInProgress row opened, so the database is left usable for the
    // checks and for cleanup.
    if (m_db->inTransaction())
        m_db->rollback();

    const auto transcript = m_dialogs.transcript();
    QCOMPARE(transcript.size(), 2);
    QCOMPARE(transcript.at(0), (ui::ScriptedDialogs::Entry{QStringLiteral("question"), backupQuestion()}));
    QCOMPARE(transcript.at(1).kind, QStringLiteral("error"));
    // The reason is a regular expression whose @ is replaced by the escaped home path. It is
    // anchored at both ends, so the whole message must match.
    const QRegularExpression expected(QStringLiteral("^Não foi possível criar a cópia de segurança: ") +
                                      reason.replace(u'@', QRegularExpression::escape(m_home->path())) + u'$');
    QVERIFY2(expected.match(transcript.at(1).text).hasMatch(), qPrintable(transcript.at(1).text));

    QStringList archives;
    // Every file under the home is searched, so an archive left anywhere, not only in Backup,
    // fails the test.
    for (const QString& file : filesUnder(m_home->path()))
        if (QFileInfo(file).fileName().startsWith(QStringLiteral("bkp-Sacrium")))
            archives.append(file);
    QCOMPARE(archives, QStringList());
    QCOMPARE(entriesUnder(backupDir), inBackupBefore);
    QCOMPARE(entriesUnder(temporary), QStringList());
    // Nothing that was there is lost.
    QCOMPARE(memberNames(*m_db), QStringList{QStringLiteral("Ana")});
}

void TestBackup::archiveIsPrivateAndAlone_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("folderMode");
    QTest::newRow("backup folder made by the backup") << "" << 0700;
    // Modes are set on what the backup makes, not on a folder the user had.
    QTest::newRow("backup folder already there") << "folder755" << 0755;
    // The first backup makes the archive, and it is then opened up to 0644. The second, in the
    // same minute, replaces it and must leave it 0600 again.
    QTest::newRow("archive of the same minute replaced") << "archive644" << 0700;
}

void TestBackup::archiveIsPrivateAndAlone()
{
    QFETCH(QString, before);
    QFETCH(int, folderMode);
    const QString backupDir = m_home->file(QStringLiteral("Backup"));
    const QString archive = m_home->file(QStringLiteral("Backup/") + kArchive);
    if (before == QLatin1String("folder755")) {
        QVERIFY(QDir().mkpath(backupDir));
        QVERIFY(::chmod(QFile::encodeName(backupDir).constData(), 0755) == 0);
    } else if (before == QLatin1String("archive644")) {
        m_dialogs.queueAnswer(true);
        QVERIFY(shell::backupFromMenu(*m_db));
        QVERIFY(::chmod(QFile::encodeName(archive).constData(), 0644) == 0);
        m_db->insert(QStringLiteral("TbCad"), {{QStringLiteral("Nome"), QStringLiteral("Ana")}});
    }

    m_dialogs.queueAnswer(true);
    // With no obstacle set up, this backup creates the Backup folder itself.
    QVERIFY(shell::backupFromMenu(*m_db));

    QCOMPARE(entriesUnder(backupDir), QStringList{kArchive});
    QCOMPARE(fileMode(backupDir), folderMode);
    QCOMPARE(fileMode(archive), 0600);
    // For a file database, the data folder and the database file itself must also be private to
    // the owner.
    if (!testdb::onServer()) {
        QCOMPARE(fileMode(m_home->file(QStringLiteral("Dados"))), 0700);
        QCOMPARE(fileMode(m_db->location().path), 0600);
    }
}

void TestBackup::backupFolderIsCreatedAndOpened()
{
    // Opening the folder creates it with mode 0700 and asks the shell for one path request, with
    // no dialog.
    shell::openBackupFolder();
    QCOMPARE(m_shell.requests().size(), 1);
    QCOMPARE(m_shell.requests().at(0).kind, QStringLiteral("path"));
    QCOMPARE(m_shell.requests().at(0).target, m_home->file(QStringLiteral("Backup")));
    QVERIFY(QFileInfo(m_home->file(QStringLiteral("Backup"))).isDir());
    QCOMPARE(fileMode(m_home->file(QStringLiteral("Backup"))), 0700);
    QVERIFY(m_dialogs.transcript().isEmpty());
}

void TestBackup::calculator_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("onPath");
    QTest::addColumn<bool>("emptyPath");
    QTest::addColumn<bool>("startSucceeds");
    QTest::addColumn<QString>("started"); // "@" stands for the folder on the search path; empty = nothing started

    // The list is in no preferred order. The rows below show the preference: gnome-calculator,
    // then kcalc, galculator, mate-calc, qalculate-gtk and xcalc last.
    const QStringList all{"xcalc", "qalculate-gtk", "mate-calc", "galculator", "kcalc", "gnome-calculator"};
    // A configured program is started as given, without being looked up on the search path, even
    // when it is not there, as the setting-cannot-start row shows.
    QTest::newRow("setting wins") << "meu-calc" << all << false << true << "meu-calc";
    QTest::newRow("gnome first") << "" << all << false << true << "@/gnome-calculator";
    QTest::newRow("kcalc next") << "" << QStringList{"xcalc", "galculator", "kcalc"} << false << true << "@/kcalc";
    QTest::newRow("galculator next") << "" << QStringList{"xcalc", "mate-calc", "galculator"} << false << true
                                     << "@/galculator";
    QTest::newRow("mate next") << "" << QStringList{"xcalc", "qalculate-gtk", "mate-calc"} << false << true
                               << "@/mate-calc";
    QTest::newRow("qalculate next") << "" << QStringList{"xcalc", "qalculate-gtk"} << false << true
                                    << "@/qalculate-gtk";
    QTest::newRow("xcalc last") << "" << QStringList{"xcalc", "bc"} << false << true << "@/xcalc";
    // Programs outside the known list are never chosen.
    QTest::newRow("none usual") << "" << QStringList{"calc", "bc"} << false << true << "";
    QTest::newRow("empty search path") << "" << QStringList() << true << true << "";
    QTest::newRow("setting cannot start") << "meu-calc" << QStringList() << false << false << "meu-calc";
    QTest::newRow("found cannot start") << "" << QStringList{"kcalc"} << false << false << "@/kcalc";
}

void TestBackup::calculator()
{
    QFETCH(QString, setting);
    QFETCH(QStringList, onPath);
    QFETCH(bool, emptyPath);
    QFETCH(bool, startSucceeds);
    QFETCH(QString, started);

    QTemporaryDir bin;
    for (const QString& name : onPath) {
        // Each stub is an owner-executable shell script, so it is found as a program in the search
        // path's folder.
        writeFile(bin.filePath(name), "#!/bin/sh\n");
        QVERIFY(QFile::setPermissions(bin.filePath(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    // The search path holds only the stub folder, or nothing at all, so programs installed on the
    // machine cannot be picked.
    qputenv("PATH", emptyPath ? QByteArray("") : QFile::encodeName(bin.path()));
    if (!setting.isEmpty())
        os::Settings::setValue(QStringLiteral("Shell/Calculator"), setting);
    m_shell.setSucceeds(startSucceeds);

    const bool ok = shell::startCalculator();

    started.replace(u'@', bin.path());
    // Success needs both a program found and the shell double agreeing to start it; otherwise the
    // one error dialog with kCannotRun is shown.
    QCOMPARE(ok, !started.isEmpty() && startSucceeds);
    if (started.isEmpty()) {
        QVERIFY(m_shell.requests().isEmpty());
    } else {
        QCOMPARE(m_shell.requests().size(), 1);
        QCOMPARE(m_shell.requests().at(0).kind, QStringLiteral("program"));
        QCOMPARE(m_shell.requests().at(0).target, started);
    }
    if (ok)
        QVERIFY(m_dialogs.transcript().isEmpty());
    else
        QCOMPARE(m_dialogs.transcript(), (QList<ui::ScriptedDialogs::Entry>{{QStringLiteral("error"), kCannotRun}}));
}

QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
