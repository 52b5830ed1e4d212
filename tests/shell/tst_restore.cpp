/*
 * Tests shell::Restore on a live installation set up by RestoreTestBase. A round trip backs up
 * filled data, changes it, restores it and checks the table checksums and photographs against the
 * backup. It then undoes the restore with the safety archive that the restore wrote. Damaged
 * archives are built by editing zip bytes, entries or the embedded database, and must raise
 * ArchiveError with a matching message while leaving everything as it was. A step hook stops the
 * restore at each RestoreStep as a failure or a power cut, and the other tests check program locks
 * and the sacrium-restore command line.
 */
#include "DamagedIndex.h"
#include "FileTesting.h"
#include "FormTesting.h"
#include "InstallationTemplate.h"
#include "RestoreCommand.h"
#include "RestoreFixture.h"
#include "TempHome.h"
#include "TestDatabase.h"
#include "datastore/Installation.h"
#include "datastore/Schema.h"
#include "platform/db/RawAccess.h"
#include "platform/os/Clock.h"
#include "platform/os/ProgramLock.h"
#include "platform/os/Settings.h"
#include "platform/os/Shell.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/Backup.h"
#include "shell/MaintenanceTools.h"
#include "shell/Restore.h"
#include "shell/TFRestauraBackup.h"
#include "shell/Users.h"

#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

using namespace restorefixture;

namespace {

// A simulated power cut: nothing of the restore's own clean-up runs.
struct PowerCut {};

} // namespace

class TestRestore : public RestoreTestBase {
    Q_OBJECT
private Q_SLOTS:
    // The shared base sets up and tears down the installation, database, home folder and clock
    // around each slot.
    void init() { setUpInstallation(); }
    void cleanup() { tearDownInstallation(); }

    void roundTripRestoresEveryTableAndPhotographAndCanBeUndone();
    void damagedArchiveIsRefusedWithNothingChanged_data();
    void damagedArchiveIsRefusedWithNothingChanged();
    void stoppedRestoreLeavesTheOldDataWhole_data();
    void stoppedRestoreLeavesTheOldDataWhole();
    void otherProgramsMustBeClosed();
    void commandLineVerifiesAndRestores();
};

// Restoring must report the archive's member and congregation counts, church name and time, and
// close the database. The second run, from the safety archive, must bring back exactly the changed
// data.
void TestRestore::roundTripRestoresEveryTableAndPhotographAndCanBeUndone()
{
    fillData();
    const auto backedUp = tableChecksums(*m_db);
    const auto backedUpPhotos = photos();
    const QString archive = takeBackup(kBackupTime);

    changeData();
    const auto changed = tableChecksums(*m_db);
    const auto changedPhotos = photos();
    QVERIFY(changed != backedUp);
    QVERIFY(changedPhotos != backedUpPhotos);

    m_clock.set(kRestoreTime);
    const shell::RestoreResult result = shell::Restore::run(archive, m_db.get());
    QVERIFY(!m_db->isOpen()); // the program starts again on the restored data
    QCOMPARE(result.restored.members, qint64(4));
    QCOMPARE(result.restored.congregations, qint64(2));
    QCOMPARE(result.restored.church, QStringLiteral("Igreja Batista da Esperança"));
    QCOMPARE(result.restored.takenAt, QDateTime(QDate(2026, 1, 5), QTime(9, 7)));
    // The safety archive's name follows from the clock set just above.
    QCOMPARE(result.safetyArchive,
             m_home->file(QStringLiteral("Backup/bkp-Sacrium260210-1430-antes-da-restauracao.zip")));

    reopen();
    QCOMPARE(tableChecksums(*m_db), backedUp);
    QCOMPARE(photos(), backedUpPhotos);
    // The data-folder file is compared only when the database is not on a server.
    if (!testdb::onServer())
        QCOMPARE(filesWithContents(m_home->file(QStringLiteral("Dados"))).value(QStringLiteral("Leia-me.txt")),
                 QByteArray("dados da igreja\r\n"));
    // Only the two archives and the restored folders: no working copy left beside them.
    QStringList top = QDir(m_home->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // The two ini files are expected beside the data and are left out of the comparison.
    top.removeAll(QStringLiteral("Aliases.ini"));
    top.removeAll(QStringLiteral("Sacrium.ini"));
    QCOMPARE(top, (QStringList{QStringLiteral("Backup"), QStringLiteral("Dados"), QStringLiteral("Fotos")}));

    // The safety archive undoes the restore.
    m_clock.set(kRestoreTime.addSecs(600));
    shell::Restore::run(result.safetyArchive, m_db.get());
    reopen();
    QCOMPARE(tableChecksums(*m_db), changed);
    QCOMPARE(photos(), changedPhotos);
}

void TestRestore::damagedArchiveIsRefusedWithNothingChanged_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message"); // a pattern
    QTest::addColumn<bool>("fileOnly");   // made from the embedded database file
    QTest::newRow("truncated") << "truncated"
                               << "^O arquivo de backup .* não pôde ser aberto \\(.*\\)\\.$" << false;
    QTest::newRow("entry altered") << "altered"
                                   << "^O conteúdo Dados/.* do arquivo de backup (está corrompido|não pôde ser lido)"
                                   << false;
    QTest::newRow("entry above the folder") << "../../fora.txt"
                                            << "não é de um backup do Sacrium: \\.\\./\\.\\./fora\\.txt\\.$" << false;
    QTest::newRow("entry climbing out") << "Fotos/../../fora.txt"
                                        << "não é de um backup do Sacrium: Fotos/\\.\\./" << false;
    QTest::newRow("absolute entry") << "/tmp/fora.txt"
                                    << "não é de um backup do Sacrium: /tmp/fora\\.txt\\.$" << false;
    QTest::newRow("entry twice") << "twice"
                                 << "(tem o conteúdo Dados/Leia-me\\.txt repetido\\.|não pôde ser aberto)" << false;
    QTest::newRow("no database") << "noDatabase"
                                 << "^O arquivo de backup não contém o banco de dados Dados/Kel280\\." << false;
    QTest::newRow("not a database") << "garbage"
                                    << "^O banco de dados Dados/Kel280\\.sqlite do arquivo de backup não "
                                       "pôde ser lido \\(.*\\)\\.$"
                                    << true;
    QTest::newRow("fails the integrity check")
        << "damagedIndex"
        << "^O banco de dados do arquivo de backup está corrompido \\(row [0-9]+ missing from index" << true;
    QTest::newRow("system table missing")
        << "noUsers"
        << "^O banco de dados do arquivo de backup não contém a tabela TbLogin\\.$" << true;
    QTest::newRow("newer schema") << "newer"
                                  << "^O arquivo de backup foi criado por uma versão mais nova do programa" << true;
}

// Builds a damaged copy of a good archive for each row and expects Restore::run to throw
// ArchiveError with a matching message. The database must stay open, the tables, photographs and
// install state must be unchanged, and no file may be written outside the home folder.
void TestRestore::damagedArchiveIsRefusedWithNothingChanged()
{
    QFETCH(QString, damage);
    QFETCH(QString, message);
    QFETCH(bool, fileOnly);
    if (fileOnly && testdb::onServer())
        QSKIP("made from the embedded database file");
    fillData();
    const QString good = takeBackup(kBackupTime);
    Entries entries = readZip(good);
    // The bad archive sits in the Backup folder beside the good one, so the listing form below
    // sees both.
    const QString bad = m_home->file(QStringLiteral("Backup/bkp-Sacrium260106-1000.zip"));
    // Copies the live database to a temporary file, opens the copy with the schema and applies the
    // change. The inner scope closes the copy before its bytes replace the Dados/Kel280.sqlite
    // entry.
    const auto replaceDatabase = [&](const std::function<void(db::Database&)>& change) {
        QTemporaryDir work;
        const QString copy = work.filePath(QStringLiteral("copia.sqlite"));
        m_db->copyTo(copy);
        {
            db::Location location;
            location.alias = QStringLiteral("Copia");
            location.path = copy;
            db::Database database(location, datastore::schema());
            database.open();
            change(database);
        }
        QFile f(copy);
        QVERIFY(f.open(QIODevice::ReadOnly));
        for (auto& entry : entries)
            if (entry.first == QLatin1String("Dados/Kel280.sqlite"))
                entry.second = f.readAll();
    };
    // Byte-level damage: "truncated" keeps the first half of the file, and "altered" flips bits of
    // the byte one third of the way in with XOR 0x55.
    if (damage == QLatin1String("truncated") || damage == QLatin1String("altered")) {
        QFile in(good);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        if (damage == QLatin1String("truncated"))
            bytes.truncate(bytes.size() / 2);
        else
            bytes[bytes.size() / 3] = char(bytes[bytes.size() / 3] ^ 0x55);
        writeFile(bad, bytes);
    } else {
        // Path-like damage names are added as extra entries under exactly those names.
        if (damage.contains(u'/'))
            entries.append({damage, "fora"});
        else if (damage == QLatin1String("twice")) // renamed below: libzip refuses to write one name twice
            entries.append({QStringLiteral("Dados/Leia-me.tx_"), "de novo"});
        else if (damage == QLatin1String("noDatabase"))
            entries.removeIf([](const auto& e) { return e.first.startsWith(QLatin1String("Dados/Kel280")); });
        else if (damage == QLatin1String("twiceSameName"))
            ;
        else if (damage == QLatin1String("damagedIndex"))
            replaceDatabase([](db::Database& d) { damageNameIndex(d); });
        else if (damage == QLatin1String("noUsers"))
            replaceDatabase(
                [](db::Database& d) { db::RawAccess::execute(d, QStringLiteral("DROP TABLE \"TbLogin\"")); });
        else if (damage == QLatin1String("newer"))
            replaceDatabase([](db::Database& d) {
                db::RawAccess::execute(d,
                                       QStringLiteral("PRAGMA user_version = %1").arg(datastore::schema().version + 1));
            });
        // Replaces the database entry with 8192 bytes that are no database.
        if (damage == QLatin1String("garbage"))
            for (auto& entry : entries)
                if (entry.first == QLatin1String("Dados/Kel280.sqlite"))
                    entry.second = QByteArray(8192, 'x');
        writeZip(bad, entries);
        // Both names have the same length, so patching the bytes leaves every offset valid and
        // yields two entries named Dados/Leia-me.txt.
        if (damage == QLatin1String("twice")) {
            QFile f(bad);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll().replace("Dados/Leia-me.tx_", "Dados/Leia-me.txt");
            f.close();
            writeFile(bad, bytes);
        }
    }
    // A QVERIFY inside the lambda only returns from the lambda, so the failure is checked here.
    if (QTest::currentTestFailed())
        return;

    const auto tables = tableChecksums(*m_db);
    const auto photosBefore = photos();
    const QString state = installState();
    m_clock.set(kRestoreTime);
    try {
        shell::Restore::run(bad, m_db.get());
        QFAIL("the archive was restored");
    } catch (const shell::ArchiveError& e) {
        QVERIFY2(QRegularExpression(message).match(e.message).hasMatch(), qPrintable(e.message));
    }
    QVERIFY(m_db->isOpen());
    QCOMPARE(tableChecksums(*m_db), tables);
    QCOMPARE(photos(), photosBefore);
    QCOMPARE(installState(), state); // no safety archive, no working copy
    QVERIFY(!QFileInfo::exists(QFileInfo(m_home->path()).dir().filePath(QStringLiteral("fora.txt"))));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/fora.txt")));
    // The listing shows why, and its verification agrees.
    shell::TFRestauraBackup form(m_db.get());
    QCOMPARE(form.rows().size(), 2);
    QVERIFY(form.rows().at(0).problem.isEmpty() != (form.rows().at(0).path == bad));
}

// Crosses each of the four steps with both ways of stopping, giving eight rows.
void TestRestore::stoppedRestoreLeavesTheOldDataWhole_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("powerCut"); // or a failure the restore sees
    const QList<QPair<const char*, shell::RestoreStep>> steps{
        {"verified", shell::RestoreStep::Verified},
        {"safety archive written", shell::RestoreStep::SafetyArchived},
        {"data folder swapped", shell::RestoreStep::DataReplaced},
        {"photographs swapped", shell::RestoreStep::PhotosReplaced}};
    for (const auto& [name, step] : steps) {
        QTest::addRow("failure after %s", name) << int(step) << false;
        QTest::addRow("power cut after %s", name) << int(step) << true;
    }
}

void TestRestore::stoppedRestoreLeavesTheOldDataWhole()
{
    QFETCH(int, step);
    QFETCH(bool, powerCut);
    if (testdb::onServer())
        QSKIP("the server's database is replaced in its own transaction");
    fillData();
    const QString archive = takeBackup(kBackupTime);
    changeData();
    const auto tables = tableChecksums(*m_db);
    const auto photosBefore = photos();
    const auto dataBefore = filesWithContents(m_home->file(QStringLiteral("Dados")));

    // At the chosen step the hook throws either PowerCut or an ArchiveError the restore reports.
    // The test itself catches PowerCut, closes the database, clears the hook and calls
    // recoverInterrupted as the next start would.
    shell::Restore::setStepHook([step, powerCut](shell::RestoreStep reached) {
        if (int(reached) != step)
            return;
        if (powerCut)
            throw PowerCut{};
        throw shell::ArchiveError{QStringLiteral("falha simulada")};
    });
    m_clock.set(kRestoreTime);
    bool stopped = false;
    try {
        shell::Restore::run(archive, m_db.get());
    } catch (const PowerCut&) {
        stopped = powerCut;
        m_db->close();
        shell::Restore::setStepHook({});
        shell::Restore::recoverInterrupted(); // the next start
    } catch (const shell::ArchiveError& e) {
        // A visible failure must surface the simulated message unchanged.
        stopped = !powerCut && e.message == QLatin1String("falha simulada");
    }
    // Set only when the kind of stop matched the row, so the wrong exception type fails here.
    QVERIFY(stopped);
    shell::Restore::setStepHook({});
    reopen();
    QCOMPARE(tableChecksums(*m_db), tables);
    QCOMPARE(photos(), photosBefore);
    m_db->close(); // so the folder holds the database alone, as before
    auto dataAfter = filesWithContents(m_home->file(QStringLiteral("Dados")));
    // The -wal and -shm names are dropped from the earlier listing because the database is now
    // closed.
    QCOMPARE(dataAfter.keys(), dataBefore.keys().filter(QRegularExpression(QStringLiteral("^(?!.*-(wal|shm)$)"))));
    QStringList top = QDir(m_home->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // No restore working folder or leftover may remain at the top of the home folder.
    QCOMPARE(top.filter(QStringLiteral("restauracao")), QStringList());
}

// A lock file written directly, with no ProgramLock holding it, must not block the restore. The
// two held locks must block it, and the message must name both programs, while the data and
// install state stay unchanged.
void TestRestore::otherProgramsMustBeClosed()
{
    fillData();
    const QString archive = takeBackup(kBackupTime);
    changeData();
    const auto tables = tableChecksums(*m_db);
    {
        // Left by a program that ended without letting go: not in the way.
        QFile stale(os::ProgramLock::filePath(m_home->path(), QStringLiteral("SacriumCerBat")));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("2147483000\nSacriumCerBat\n\n");
    }
    const os::ProgramLock creden(m_home->path(), QStringLiteral("SacriumCreden"));
    const os::ProgramLock index(m_home->path(), QStringLiteral("SacriumIndex"));
    QVERIFY(creden.isHeld() && index.isHeld());
    const QString state = installState();
    try {
        shell::Restore::run(archive, m_db.get());
        QFAIL("restored while other programs ran");
    } catch (const shell::ArchiveError& e) {
        QCOMPARE(e.message,
                 QStringLiteral("Feche os programas SacriumCreden e SacriumIndex antes de restaurar o backup."));
    }
    QVERIFY(m_db->isOpen());
    QCOMPARE(tableChecksums(*m_db), tables);
    QCOMPARE(installState(), state);
}

// The command line returns 0 on success, 1 when verification or the restore is refused, and 2 for
// a usage error. It prints the archive summary on --verificar and the safety archive's name after
// --restaurar.
void TestRestore::commandLineVerifiesAndRestores()
{
    fillData();
    const QString archive = takeBackup(kBackupTime);
    const auto backedUp = tableChecksums(*m_db);
    changeData();
    const QString bad = m_home->file(QStringLiteral("Backup/bkp-Sacrium260106-1000.zip"));
    writeFile(bad, "truncado");

    // Writes the command's output and errors into the given strings and puts the program name
    // first, as argv would.
    const auto run = [](const QStringList& arguments, QString* out, QString* err) {
        QTextStream o(out);
        QTextStream e(err);
        return runRestoreCommand(QStringList{QStringLiteral("sacrium-restore")} + arguments, o, e);
    };
    QString out, err;
    QCOMPARE(run({QStringLiteral("--verificar"), archive}, &out, &err), 0);
    QCOMPARE(out, QStringLiteral("Backup em ordem: 05/01/2026 às 09:07 (Igreja Batista da Esperança: 4 membros, 2 "
                                 "congregações)\n"));
    out.clear();
    QCOMPARE(run({QStringLiteral("--verificar"), bad}, &out, &err), 1);
    QVERIFY2(err.startsWith(QStringLiteral("O arquivo de backup ")), qPrintable(err));
    err.clear();
    QCOMPARE(run({QStringLiteral("--restaurar"), archive}, &out, &err), 2); // no installation named
    QVERIFY(err.startsWith(QStringLiteral("Uso: ")));

    // The main program runs on the installation: refused.
    auto mainProgram = std::make_unique<os::ProgramLock>(m_home->path(), QStringLiteral("Sacrium"));
    err.clear();
    QCOMPARE(run({QStringLiteral("--restaurar"), archive, QStringLiteral("--instalacao"), m_home->path()}, &out, &err),
             1);
    QCOMPARE(err, QStringLiteral("Feche o programa Sacrium antes de restaurar o backup.\n"));

    mainProgram.reset();
    // The test's own connection is closed, as it would be once the main program has ended.
    m_db->close();
    m_clock.set(kRestoreTime);
    QCOMPARE(run({QStringLiteral("--restaurar"), archive, QStringLiteral("--instalacao"), m_home->path()}, &out, &err),
             0);
    QVERIFY2(out.contains(QStringLiteral("bkp-Sacrium260210-1430-antes-da-restauracao.zip")), qPrintable(out));
    reopen();
    QCOMPARE(tableChecksums(*m_db), backedUp);
}

QTEST_MAIN(TestRestore)
#include "tst_restore.moc"
