#include "DamagedIndex.h"
#include "FileTesting.h"
#include "FormTesting.h"
#include "InstallationTemplate.h"
#include "ModalWatch.h"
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
#include "shell/BackupRotation.h"
#include "shell/MaintenanceTools.h"
#include "shell/Restore.h"
#include "shell/StartupRecovery.h"
#include "shell/TFRestauraBackup.h"
#include "shell/Users.h"

#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

using namespace restorefixture;

namespace {

const QDateTime kBackupTime(QDate(2026, 1, 5), QTime(9, 7, 42));
const QDateTime kRestoreTime(QDate(2026, 2, 10), QTime(14, 30));
const QString kPassword = QStringLiteral("s3nh@-da-secretaria");

// A simulated power cut: nothing of the restore's own clean-up runs.
struct PowerCut {};

} // namespace

class TestRestore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void roundTripRestoresEveryTableAndPhotographAndCanBeUndone();
    void damagedArchiveIsRefusedWithNothingChanged_data();
    void damagedArchiveIsRefusedWithNothingChanged();
    void stoppedRestoreLeavesTheOldDataWhole_data();
    void stoppedRestoreLeavesTheOldDataWhole();
    void otherProgramsMustBeClosed();
    void onlyTheAdministratorRestores_data();
    void onlyTheAdministratorRestores();
    void listingIsNewestFirstWithWhatEachHolds();
    void startupOffersTheNewestSoundArchive_data();
    void startupOffersTheNewestSoundArchive();
    void rotationKeepsTheNumberSet_data();
    void rotationKeepsTheNumberSet();
    void backupRotatesAfterItIsVerified();
    void commandLineVerifiesAndRestores();

private:
    QString takeBackup(const QDateTime& at);
    void fillData();
    void changeData();
    void reopen();
    QString installState() const; // files of the installation besides the live database's own
    QMap<QString, QByteArray> photos() const;

    std::optional<TempHome> m_home;
    std::unique_ptr<db::Database> m_db;
    ui::ScriptedDialogs m_dialogs;
    os::RecordingShell m_shell;
    os::FixedClock m_clock{kBackupTime};
};

void TestRestore::init()
{
    m_home.emplace();
    m_db = openInstalledCopy();
    m_dialogs.clear();
    m_shell.clear();
    m_clock.set(kBackupTime);
    ui::setDialogs(&m_dialogs);
    os::setShell(&m_shell);
    os::setClock(&m_clock);
    shell::Restore::setStepHook({});
}

void TestRestore::cleanup()
{
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    QCOMPARE(m_dialogs.pendingAnswers(), 0);
    shell::Restore::setStepHook({});
    ui::setDialogs(nullptr);
    os::setShell(nullptr);
    os::setClock(nullptr);
    m_db.reset();
    m_home.reset();
}

void TestRestore::fillData()
{
    for (const char* name : {"Ana", "Álvaro", "Bruno", "Carla"})
        m_db->insert(QStringLiteral("TbCad"), {{QStringLiteral("Nome"), QString::fromUtf8(name)}});
    for (const char* name : {"Congregação Centro", "Congregação Vila Nova"})
        m_db->insert(QStringLiteral("TbIgr2"), {{QStringLiteral("Igreja"), QString::fromUtf8(name)}});
    db::RawAccess::execute(*m_db, QStringLiteral("UPDATE \"TbIgr\" SET \"Igreja\" = ?"),
                           {QStringLiteral("Igreja Batista da Esperança")});
    shell::Users::setPassword(*m_db, shell::Users::administrator(), kPassword);
    writeFile(m_home->file(QStringLiteral("Fotos/1-ana.jpg")), QByteArray("\xff\xd8 ana \xff\xd9", 9));
    writeFile(m_home->file(QStringLiteral("Fotos/turma/2-alvaro.png")), "png alvaro");
    writeFile(m_home->file(QStringLiteral("Dados/Leia-me.txt")), "dados da igreja\r\n");
}

// Everything a mistaken afternoon could do: rows gone, rows added, a photograph replaced and one added.
void TestRestore::changeData()
{
    m_db->remove(QStringLiteral("TbCad"), db::Filter::eq(QStringLiteral("Nome"), QStringLiteral("Ana")));
    m_db->insert(QStringLiteral("TbCad"), {{QStringLiteral("Nome"), QStringLiteral("Daniel")}});
    m_db->remove(QStringLiteral("TbIgr2"), {});
    writeFile(m_home->file(QStringLiteral("Fotos/1-ana.jpg")), "outra foto");
    writeFile(m_home->file(QStringLiteral("Fotos/9-daniel.jpg")), "daniel");
    QFile::remove(m_home->file(QStringLiteral("Dados/Leia-me.txt")));
}

QString TestRestore::takeBackup(const QDateTime& at)
{
    m_clock.set(at);
    QString error;
    QString saved;
    if (!shell::Backup::run(*m_db, &error, &saved))
        QTest::qFail(qPrintable(error), __FILE__, __LINE__);
    return saved;
}

void TestRestore::reopen()
{
    if (!m_db->isOpen())
        m_db->open({}, {}, db::OpenMode::MustExist);
}

QMap<QString, QByteArray> TestRestore::photos() const
{
    return filesWithContents(m_home->file(QStringLiteral("Fotos")));
}

QString TestRestore::installState() const
{
    QStringList entries = entriesUnder(m_home->path());
    entries.removeIf(
        [](const QString& e) { return e.endsWith(QLatin1String("-wal")) || e.endsWith(QLatin1String("-shm")); });
    return entries.join(u'\n');
}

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
    QCOMPARE(result.safetyArchive,
             m_home->file(QStringLiteral("Backup/bkp-Sacrium260210-1430-antes-da-restauracao.zip")));

    reopen();
    QCOMPARE(tableChecksums(*m_db), backedUp);
    QCOMPARE(photos(), backedUpPhotos);
    if (!testdb::onServer())
        QCOMPARE(filesWithContents(m_home->file(QStringLiteral("Dados"))).value(QStringLiteral("Leia-me.txt")),
                 QByteArray("dados da igreja\r\n"));
    // Only the two archives and the restored folders: no working copy left beside them.
    QStringList top = QDir(m_home->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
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
    const QString bad = m_home->file(QStringLiteral("Backup/bkp-Sacrium260106-1000.zip"));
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
        if (damage == QLatin1String("garbage"))
            for (auto& entry : entries)
                if (entry.first == QLatin1String("Dados/Kel280.sqlite"))
                    entry.second = QByteArray(8192, 'x');
        writeZip(bad, entries);
        if (damage == QLatin1String("twice")) {
            QFile f(bad);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll().replace("Dados/Leia-me.tx_", "Dados/Leia-me.txt");
            f.close();
            writeFile(bad, bytes);
        }
    }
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
        stopped = !powerCut && e.message == QLatin1String("falha simulada");
    }
    QVERIFY(stopped);
    shell::Restore::setStepHook({});
    reopen();
    QCOMPARE(tableChecksums(*m_db), tables);
    QCOMPARE(photos(), photosBefore);
    m_db->close(); // so the folder holds the database alone, as before
    auto dataAfter = filesWithContents(m_home->file(QStringLiteral("Dados")));
    QCOMPARE(dataAfter.keys(), dataBefore.keys().filter(QRegularExpression(QStringLiteral("^(?!.*-(wal|shm)$)"))));
    QStringList top = QDir(m_home->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(top.filter(QStringLiteral("restauracao")), QStringList());
}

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

void TestRestore::onlyTheAdministratorRestores_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("refusal"); // empty: restored
    QTest::newRow("administrator") << "Kelma" << kPassword << "";
    QTest::newRow("another user") << "sacrium"
                                  << "864"
                                  << "Administrador Inválido!";
    QTest::newRow("name in other case") << "kelma" << kPassword << "Administrador Inválido!";
    QTest::newRow("wrong password") << "Kelma"
                                    << "864"
                                    << "Senha Inválida!";
}

void TestRestore::onlyTheAdministratorRestores()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, refusal);
    fillData();
    takeBackup(kBackupTime);
    changeData();
    const auto changed = tableChecksums(*m_db);

    m_clock.set(kRestoreTime);
    shell::TFRestauraBackup form(m_db.get());
    REQUIRE_CHILD(QLineEdit, &form, "usuarioEdit")->setText(user);
    REQUIRE_CHILD(QLineEdit, &form, "senhaEdit")->setText(password);
    const QString question = QStringLiteral(
        "Restaurar o backup de 05/01/2026 às 09:07 (Igreja Batista da Esperança: 4 membros, 2 congregações)?\nOs dados "
        "atuais serão substituídos; antes, uma cópia de segurança deles será gravada na pasta de backup. O programa "
        "será reiniciado.");
    if (refusal.isEmpty())
        m_dialogs.queueAnswer(true);
    REQUIRE_CHILD(QPushButton, &form, "restaurarButton")->click();

    if (!refusal.isEmpty()) {
        QCOMPARE(m_dialogs.transcript(), (QList<ui::ScriptedDialogs::Entry>{{QStringLiteral("warning"), refusal}}));
        QVERIFY(!form.mustRestart());
        QVERIFY(m_shell.requests().isEmpty());
        QCOMPARE(tableChecksums(*m_db), changed);
        return;
    }
    QCOMPARE(m_dialogs.transcript().size(), 2);
    QCOMPARE(m_dialogs.transcript().at(0), (ui::ScriptedDialogs::Entry{QStringLiteral("question"), question}));
    QCOMPARE(m_dialogs.transcript().at(1).kind, QStringLiteral("information"));
    QVERIFY(form.mustRestart());
    QCOMPARE(m_shell.requests().size(), 1);
    QCOMPARE(m_shell.requests().at(0).kind, QStringLiteral("program"));
    QCOMPARE(m_shell.requests().at(0).target, QCoreApplication::applicationFilePath());
    reopen();
    QCOMPARE(m_db->count(QStringLiteral("TbCad")), qint64(4));
}

void TestRestore::listingIsNewestFirstWithWhatEachHolds()
{
    fillData();
    takeBackup(QDateTime(QDate(2025, 12, 24), QTime(18, 0)));
    m_db->insert(QStringLiteral("TbCad"), {{QStringLiteral("Nome"), QStringLiteral("Eva")}});
    takeBackup(QDateTime(QDate(2026, 1, 5), QTime(9, 7)));
    writeFile(m_home->file(QStringLiteral("Backup/bkp-Sacrium251231-2359.zip")), "não é um zip");
    // An archive chosen elsewhere joins the list.
    QTemporaryDir elsewhere;
    QVERIFY(QFile::copy(m_home->file(QStringLiteral("Backup/bkp-Sacrium251224-1800.zip")),
                        elsewhere.filePath(QStringLiteral("copia do pendrive.zip"))));

    shell::TFRestauraBackup form(m_db.get());
    m_dialogs.queueFileName(elsewhere.filePath(QStringLiteral("copia do pendrive.zip")));
    REQUIRE_CHILD(QPushButton, &form, "outroArquivoButton")->click();
    auto* grid = REQUIRE_CHILD(QTableWidget, &form, "backupsGrid");
    QStringList shown;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells.append(grid->item(r, c)->text());
        shown.append(cells.join(u'|'));
    }
    QCOMPARE(shown.size(), 4);
    QCOMPARE(shown.at(0), QStringLiteral("05/01/2026|09:07|Igreja Batista da Esperança|5|2|Verificado"));
    QVERIFY2(
        shown.at(1).startsWith(QStringLiteral("31/12/2025|23:59|bkp-Sacrium251231-2359.zip|||O arquivo de backup")),
        qPrintable(shown.at(1)));
    QCOMPARE(shown.at(2), QStringLiteral("24/12/2025|18:00|Igreja Batista da Esperança|4|2|Verificado"));
    QVERIFY2(shown.at(3).endsWith(QStringLiteral("|Igreja Batista da Esperança|4|2|Verificado")),
             qPrintable(shown.at(3)));
    QCOMPARE(grid->currentRow(), 3);
}

void TestRestore::startupOffersTheNewestSoundArchive_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("problem"); // a pattern; empty: the database is sound
    QTest::newRow("sound") << ""
                           << "";
    QTest::newRow("not a database") << "header"
                                    << "^O arquivo do banco de dados não pôde ser lido \\(";
    QTest::newRow("pages overwritten") << "pages"
                                       << "^O arquivo do banco de dados (está danificado|não pôde ser lido)";
    QTest::newRow("users table gone") << "noUsers"
                                      << "^Faltam tabelas no banco de dados \\(TbLogin\\)\\.$";
}

void TestRestore::startupOffersTheNewestSoundArchive()
{
    QFETCH(QString, damage);
    QFETCH(QString, problem);
    if (testdb::onServer())
        QSKIP("a server's database is not a file of this computer");
    fillData();
    takeBackup(QDateTime(QDate(2025, 12, 24), QTime(18, 0)));
    const QString sound = takeBackup(kBackupTime);
    writeFile(m_home->file(QStringLiteral("Backup/bkp-Sacrium260107-0800.zip")), "damaged newer archive");
    const auto backedUp = tableChecksums(*m_db);
    changeData();
    if (damage == QLatin1String("noUsers"))
        db::RawAccess::execute(*m_db, QStringLiteral("DROP TABLE \"TbLogin\""));
    const db::Location where = m_db->location();
    m_db->close();
    if (damage == QLatin1String("header") || damage == QLatin1String("pages")) {
        QFile file(where.path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        const qint64 size = file.size();
        QVERIFY(size > 8192);
        file.seek(damage == QLatin1String("header") ? 0 : 4096);
        file.write(QByteArray(damage == QLatin1String("header") ? 100 : int(size - 8192), '\x5a'));
    }

    const QString found = shell::StartupRecovery::problem(where);
    QVERIFY2(problem.isEmpty() ? found.isEmpty() : QRegularExpression(problem).match(found).hasMatch(),
             qPrintable(found));
    if (problem.isEmpty())
        return;
    QCOMPARE(shell::StartupRecovery::newestSoundArchive(where), sound);

    // Declined: nothing changes.
    m_dialogs.queueAnswer(false);
    QVERIFY(!shell::StartupRecovery::offer(found, where));
    QCOMPARE(m_dialogs.transcript().size(), 1);
    QCOMPARE(m_dialogs.transcript().at(0).text,
             QStringLiteral("O banco de dados do Sacrium não pode ser aberto.\n%1\n\nDeseja restaurar o backup mais "
                            "recente em ordem, de 05/01/2026 às 09:07 (Igreja Batista da Esperança: 4 membros, 2 "
                            "congregações)?")
                 .arg(found));
    QCOMPARE(shell::StartupRecovery::problem(where), found);

    // Accepted: the administrator of the archived data confirms, and the program starts again on it.
    m_dialogs.clear();
    m_dialogs.queueAnswer(true);
    m_dialogs.queueAnswer(true);
    m_clock.set(kRestoreTime);
    const auto form = onModal<shell::TFRestauraBackup>([](shell::TFRestauraBackup& f) {
        REQUIRE_CHILD(QLineEdit, &f, "usuarioEdit")->setText(QStringLiteral("Kelma"));
        REQUIRE_CHILD(QLineEdit, &f, "senhaEdit")->setText(kPassword);
        REQUIRE_CHILD(QPushButton, &f, "restaurarButton")->click();
    });
    QVERIFY(shell::StartupRecovery::offer(found, where));
    QCOMPARE(m_shell.requests().size(), 1);
    QCOMPARE(shell::StartupRecovery::problem(where), QString());
    reopen();
    QCOMPARE(tableChecksums(*m_db), backedUp);
    // The damaged data is kept as it was, in the safety archive.
    const Entries kept =
        readZip(m_home->file(QStringLiteral("Backup/bkp-Sacrium260210-1430-antes-da-restauracao.zip")));
    QVERIFY(std::any_of(kept.begin(), kept.end(),
                        [](const auto& e) { return e.first == QLatin1String("Dados/Kel280.sqlite"); }));
}

void TestRestore::rotationKeepsTheNumberSet_data()
{
    QTest::addColumn<QStringList>("archives"); // yymmdd-hhmm of each, plus other files of the folder
    QTest::addColumn<QString>("verified");
    QTest::addColumn<int>("keep");
    QTest::addColumn<QStringList>("left");
    const QStringList five{"bkp-Sacrium260101-0900.zip", "bkp-Sacrium260102-0900.zip", "bkp-Sacrium260103-0900.zip",
                           "bkp-Sacrium260104-0900.zip", "bkp-Sacrium260105-0900.zip"};
    QTest::newRow("oldest go first") << five << "bkp-Sacrium260105-0900.zip" << 3 << five.mid(2);
    QTest::newRow("fewer than kept") << five << "bkp-Sacrium260105-0900.zip" << 30 << five;
    QTest::newRow("never the only one") << QStringList{"bkp-Sacrium260105-0900.zip"} << "bkp-Sacrium260105-0900.zip"
                                        << 0 << QStringList{"bkp-Sacrium260105-0900.zip"};
    QTest::newRow("keep one") << five << "bkp-Sacrium260105-0900.zip" << 1 << five.mid(4);
    // A clock set back made the verified archive look older than others: nothing newer than it goes.
    QTest::newRow("newer than the verified stay")
        << five << "bkp-Sacrium260102-0900.zip" << 1
        << QStringList{"bkp-Sacrium260102-0900.zip", "bkp-Sacrium260103-0900.zip", "bkp-Sacrium260104-0900.zip",
                       "bkp-Sacrium260105-0900.zip"};
    QTest::newRow("other files untouched")
        << QStringList{"bkp-Sacrium260101-0900.zip", "bkp-Sacrium260101-0900-antes-da-restauracao.zip",
                       "fotos do retiro.zip", "bkp-Sacrium260102-0900.zip.parcial", "bkp-Sacrium260103-0900.zip"}
        << "bkp-Sacrium260103-0900.zip" << 1
        << QStringList{"bkp-Sacrium260102-0900.zip.parcial", "bkp-Sacrium260103-0900.zip", "fotos do retiro.zip"};
    QTest::newRow("verified missing: nothing goes") << five << "bkp-Sacrium260106-0900.zip" << 1 << five;
}

void TestRestore::rotationKeepsTheNumberSet()
{
    QFETCH(QStringList, archives);
    QFETCH(QString, verified);
    QFETCH(int, keep);
    QFETCH(QStringList, left);
    const QString folder = m_home->file(QStringLiteral("Backup"));
    for (const QString& name : archives)
        writeFile(QDir(folder).filePath(name), name.toUtf8());
    shell::BackupRotation::prune(folder, QDir(folder).filePath(verified), keep);
    left.sort();
    QCOMPARE(entriesUnder(folder), left);
}

void TestRestore::backupRotatesAfterItIsVerified()
{
    QCOMPARE(shell::BackupRotation::toKeep(), 30);
    os::Settings::setValue(QStringLiteral("Backup/Keep"), 2);
    for (const char* name : {"bkp-Sacrium251201-0800.zip", "bkp-Sacrium251202-0800.zip", "bkp-Sacrium251203-0800.zip"})
        writeFile(m_home->file(QStringLiteral("Backup/") + QString::fromLatin1(name)), "antigo");
    // A backup that fails deletes nothing.
    m_db->begin();
    m_dialogs.queueAnswer(true);
    QVERIFY(!shell::backupFromMenu(*m_db));
    m_db->rollback();
    QCOMPARE(entriesUnder(m_home->file(QStringLiteral("Backup"))).size(), 3);

    m_dialogs.clear();
    m_dialogs.queueAnswer(true);
    QVERIFY(shell::backupFromMenu(*m_db));
    QCOMPARE(entriesUnder(m_home->file(QStringLiteral("Backup"))),
             (QStringList{QStringLiteral("bkp-Sacrium251203-0800.zip"), QStringLiteral("bkp-Sacrium260105-0907.zip")}));
    QCOMPARE(shell::BackupRotation::toKeep(), 2);
}

void TestRestore::commandLineVerifiesAndRestores()
{
    fillData();
    const QString archive = takeBackup(kBackupTime);
    const auto backedUp = tableChecksums(*m_db);
    changeData();
    const QString bad = m_home->file(QStringLiteral("Backup/bkp-Sacrium260106-1000.zip"));
    writeFile(bad, "truncado");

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
