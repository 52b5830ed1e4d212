/*
 * Qt Test cases for restoring backups: the restore form's administrator check and its listing of
 * archives, the recovery offered at startup when the database file is damaged, the pruning of old
 * archives, and a restore started from the main menu. RestoreTestBase builds a new installation
 * before each case and removes it afterwards. Dialog answers and file names are queued on
 * m_dialogs before the click that needs them, and its transcript records each dialog shown as a
 * kind and its text. m_shell.requests() lists what the code asked the shell to run, and m_clock
 * fixes the time used for archive names. Most cases run fillData, takeBackup and changeData, then
 * restore, reopen and compare counts or checksums.
 */
#include "DamagedIndex.h"
#include "FileTesting.h"
#include "FormTesting.h"
#include "InstallationTemplate.h"
#include "ModalWatch.h"
#include "RestoreFixture.h"
#include "TempHome.h"
#include "TestDatabase.h"
#include "datastore/Installation.h"
#include "datastore/Schema.h"
#include "forms/TDm.h"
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
#include "shell/TFMenu.h"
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

namespace {} // namespace

// Each private slot is a test function; QTest runs init before and cleanup after every function
// and every data row.
class TestRestoreForms : public RestoreTestBase {
    Q_OBJECT
private Q_SLOTS:
    void init() { setUpInstallation(); }
    void cleanup() { tearDownInstallation(); }

    void onlyTheAdministratorRestores_data();
    void onlyTheAdministratorRestores();
    void listingIsNewestFirstWithWhatEachHolds();
    void startupOffersTheNewestSoundArchive_data();
    void startupOffersTheNewestSoundArchive();
    void rotationKeepsTheNumberSet_data();
    void rotationKeepsTheNumberSet();
    void backupRotatesAfterItIsVerified();
    void menuRestoreEndsTheRunAndStartsAgain();
};

// An empty refusal means the restore goes ahead. The name check is case sensitive ("kelma" is
// refused), and a wrong password gives a different warning from a wrong user.
void TestRestoreForms::onlyTheAdministratorRestores_data()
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

void TestRestoreForms::onlyTheAdministratorRestores()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, refusal);
    fillData();
    takeBackup(kBackupTime);
    changeData();
    // Checksums of the changed data; a refused restore must leave exactly these.
    const auto changed = tableChecksums(*m_db);

    m_clock.set(kRestoreTime);
    // The main program's own tables stay open on the connection the restore closes.
    auto dm = std::make_unique<forms::TDm>(*m_db);
    // Opening a table and moving to its last row leaves a dataset open on the connection the
    // restore will close.
    dm->TbAcesso.open();
    dm->TbAcesso.last();
    shell::TFRestauraBackup form(m_db.get());
    REQUIRE_CHILD(QLineEdit, &form, "usuarioEdit")->setText(user);
    REQUIRE_CHILD(QLineEdit, &form, "senhaEdit")->setText(password);
    // The date, time and counts come from the archive taken at kBackupTime, not from the data
    // changed afterwards.
    const QString question = QStringLiteral(
        "Restaurar o backup de 05/01/2026 às 09:07 (Igreja Batista da Esperança: 4 membros, 2 congregações)?\nOs dados "
        "atuais serão substituídos; antes, uma cópia de segurança deles será gravada na pasta de backup. O programa "
        "será reiniciado.");
    // Refused rows end with a warning before any question, so they need no queued answer.
    if (refusal.isEmpty())
        m_dialogs.queueAnswer(true);
    REQUIRE_CHILD(QPushButton, &form, "restaurarButton")->click();

    // A refusal shows only its warning, sets no restart, requests no launch and leaves the data
    // untouched.
    if (!refusal.isEmpty()) {
        QCOMPARE(m_dialogs.transcript(), (QList<ui::ScriptedDialogs::Entry>{{QStringLiteral("warning"), refusal}}));
        QVERIFY(!form.mustRestart());
        QVERIFY(m_shell.requests().isEmpty());
        QCOMPARE(tableChecksums(*m_db), changed);
        return;
    }
    // Accepted: the confirmation question, then an information dialog, then one launch request for
    // this same executable.
    QCOMPARE(m_dialogs.transcript().size(), 2);
    QCOMPARE(m_dialogs.transcript().at(0), (ui::ScriptedDialogs::Entry{QStringLiteral("question"), question}));
    QCOMPARE(m_dialogs.transcript().at(1).kind, QStringLiteral("information"));
    QVERIFY(form.mustRestart());
    QCOMPARE(m_shell.requests().size(), 1);
    QCOMPARE(m_shell.requests().at(0).kind, QStringLiteral("program"));
    QCOMPARE(m_shell.requests().at(0).target, QCoreApplication::applicationFilePath());
    dm.reset(); // the run ends with its tables on a closed connection
    // After the connection is opened again, the member count is 4, the count from backup time.
    reopen();
    QCOMPARE(m_db->count(QStringLiteral("TbCad")), qint64(4));
}

// Two real backups are made, at 24/12/2025 18:00 with 4 members and at 05/01/2026 09:07 after Eva
// is added, giving 5. A non-zip file is also placed under an archive name, and a copy of the first
// backup outside the folder is picked through "outroArquivoButton".
void TestRestoreForms::listingIsNewestFirstWithWhatEachHolds()
{
    fillData();
    takeBackup(QDateTime(QDate(2025, 12, 24), QTime(18, 0)));
    m_db->insert(QStringLiteral("TbCad"), {{QStringLiteral("Nome"), QStringLiteral("Eva")}});
    takeBackup(QDateTime(QDate(2026, 1, 5), QTime(9, 7)));
    // The listing takes this entry's date and time from its name, 31/12/2025 23:59, although the
    // file is not a zip.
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
    // Each row is joined with '|', so an empty cell shows as "||".
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells.append(grid->item(r, c)->text());
        shown.append(cells.join(u'|'));
    }
    // Rows run newest first by the time in each name. The unreadable file has empty count cells
    // and an error text. The copy picked elsewhere comes last and is checked only by its ending.
    QCOMPARE(shown.size(), 4);
    QCOMPARE(shown.at(0), QStringLiteral("05/01/2026|09:07|Igreja Batista da Esperança|5|2|Verificado"));
    QVERIFY2(
        shown.at(1).startsWith(QStringLiteral("31/12/2025|23:59|bkp-Sacrium251231-2359.zip|||O arquivo de backup")),
        qPrintable(shown.at(1)));
    QCOMPARE(shown.at(2), QStringLiteral("24/12/2025|18:00|Igreja Batista da Esperança|4|2|Verificado"));
    QVERIFY2(shown.at(3).endsWith(QStringLiteral("|Igreja Batista da Esperança|4|2|Verificado")),
             qPrintable(shown.at(3)));
    // The archive just picked elsewhere becomes the current row.
    QCOMPARE(grid->currentRow(), 3);
}

void TestRestoreForms::startupOffersTheNewestSoundArchive_data()
{
    QTest::addColumn<QString>("damage");
    // Each damage kind is paired with a regular expression that the problem text must match.
    // Overwritten pages may give either of two messages.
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

void TestRestoreForms::startupOffersTheNewestSoundArchive()
{
    QFETCH(QString, damage);
    QFETCH(QString, problem);
    if (testdb::onServer())
        QSKIP("a server's database is not a file of this computer");
    fillData();
    takeBackup(QDateTime(QDate(2025, 12, 24), QTime(18, 0)));
    // The returned path must be what recovery offers. It is newer than the 24/12 archive, and the
    // newer 07/01/2026 08:00 file written next is not a sound archive.
    const QString sound = takeBackup(kBackupTime);
    writeFile(m_home->file(QStringLiteral("Backup/bkp-Sacrium260107-0800.zip")), "damaged newer archive");
    // Taken before changeData, these are the checksums the restore must bring back.
    const auto backedUp = tableChecksums(*m_db);
    changeData();
    if (damage == QLatin1String("noUsers"))
        db::RawAccess::execute(*m_db, QStringLiteral("DROP TABLE \"TbLogin\""));
    // The location is read before closing, because the file path is still needed once the
    // connection is closed.
    const db::Location where = m_db->location();
    m_db->close();
    // "header" overwrites the first 100 bytes. "pages" writes size - 8192 bytes from offset 4096,
    // keeping the first and last 4096 bytes. For example, a 20480-byte file gets bytes 4096 to
    // 16383 overwritten. The size check keeps that length positive.
    if (damage == QLatin1String("header") || damage == QLatin1String("pages")) {
        QFile file(where.path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        const qint64 size = file.size();
        QVERIFY(size > 8192);
        file.seek(damage == QLatin1String("header") ? 0 : 4096);
        file.write(QByteArray(damage == QLatin1String("header") ? 100 : int(size - 8192), '\x5a'));
    }

    const QString found = shell::StartupRecovery::problem(where);
    // An empty pattern requires an empty problem; on failure the problem found is printed.
    QVERIFY2(problem.isEmpty() ? found.isEmpty() : QRegularExpression(problem).match(found).hasMatch(),
             qPrintable(found));
    if (problem.isEmpty())
        return;
    QCOMPARE(shell::StartupRecovery::newestSoundArchive(where), sound);

    // Declined: nothing changes.
    m_dialogs.queueAnswer(false);
    // Declining returns false after exactly one question, and it leaves the file as damaged as
    // before.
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
    // Two yes answers are queued: one for the offer's question and one for the restore form's own
    // confirmation.
    m_dialogs.queueAnswer(true);
    m_dialogs.queueAnswer(true);
    m_clock.set(kRestoreTime);
    // The callback fills the login fields of the restore form that offer opens and clicks restore.
    const auto form = onModal<shell::TFRestauraBackup>([](shell::TFRestauraBackup& f) {
        REQUIRE_CHILD(QLineEdit, &f, "usuarioEdit")->setText(QStringLiteral("Kelma"));
        REQUIRE_CHILD(QLineEdit, &f, "senhaEdit")->setText(kPassword);
        REQUIRE_CHILD(QPushButton, &f, "restaurarButton")->click();
    });
    // Accepting returns true, requests one launch, clears the problem and brings back the
    // backed-up checksums.
    QVERIFY(shell::StartupRecovery::offer(found, where));
    QCOMPARE(m_shell.requests().size(), 1);
    QCOMPARE(shell::StartupRecovery::problem(where), QString());
    reopen();
    QCOMPARE(tableChecksums(*m_db), backedUp);
    // The damaged data is kept as it was, in the safety archive.
    const Entries kept =
        readZip(m_home->file(QStringLiteral("Backup/bkp-Sacrium260210-1430-antes-da-restauracao.zip")));
    // The safety archive, named from the restore time, holds the damaged database file.
    QVERIFY(std::any_of(kept.begin(), kept.end(),
                        [](const auto& e) { return e.first == QLatin1String("Dados/Kel280.sqlite"); }));
}

void TestRestoreForms::rotationKeepsTheNumberSet_data()
{
    // Each archive name carries yymmdd-hhmm. The rows cover deleting the oldest first, a keep
    // count above the number of archives, a sole archive with keep 0, a verified archive older
    // than others, and a verified archive that is not there.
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
    // Older archives go, including the older safety archive, while the unrelated zip and the
    // ".parcial" file stay.
    QTest::newRow("other files untouched")
        << QStringList{"bkp-Sacrium260101-0900.zip", "bkp-Sacrium260101-0900-antes-da-restauracao.zip",
                       "fotos do retiro.zip", "bkp-Sacrium260102-0900.zip.parcial", "bkp-Sacrium260103-0900.zip"}
        << "bkp-Sacrium260103-0900.zip" << 1
        << QStringList{"bkp-Sacrium260102-0900.zip.parcial", "bkp-Sacrium260103-0900.zip", "fotos do retiro.zip"};
    QTest::newRow("verified missing: nothing goes") << five << "bkp-Sacrium260106-0900.zip" << 1 << five;
}

void TestRestoreForms::rotationKeepsTheNumberSet()
{
    QFETCH(QStringList, archives);
    QFETCH(QString, verified);
    QFETCH(int, keep);
    QFETCH(QStringList, left);
    const QString folder = m_home->file(QStringLiteral("Backup"));
    for (const QString& name : archives)
        writeFile(QDir(folder).filePath(name), name.toUtf8());
    shell::BackupRotation::prune(folder, QDir(folder).filePath(verified), keep);
    // Sorted because entriesUnder returns a sorted list.
    left.sort();
    QCOMPARE(entriesUnder(folder), left);
}

void TestRestoreForms::backupRotatesAfterItIsVerified()
{
    // 30 is the count used before Backup/Keep is set; afterwards toKeep reads 2 from the setting.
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
    // The successful backup is named from the clock (260105-0907). With keep 2, only the newest
    // old archive stays beside it.
    QVERIFY(shell::backupFromMenu(*m_db));
    QCOMPARE(entriesUnder(m_home->file(QStringLiteral("Backup"))),
             (QStringList{QStringLiteral("bkp-Sacrium251203-0800.zip"), QStringLiteral("bkp-Sacrium260105-0907.zip")}));
    QCOMPARE(shell::BackupRotation::toKeep(), 2);
}

void TestRestoreForms::menuRestoreEndsTheRunAndStartsAgain()
{
    fillData();
    takeBackup(kBackupTime);
    changeData();
    m_clock.set(kRestoreTime);
    auto dm = std::make_unique<forms::TDm>(*m_db);
    auto menu = std::make_unique<shell::TFMenu>(*dm);
    // The login step is replaced with one that succeeds without showing a dialog.
    menu->setLoginStep([] { return true; });
    menu->show();
    // The menu must be working before its action is triggered.
    QVERIFY(QTest::qWaitFor([&menu] { return menu->isWorking(); }));

    // Only the restore confirmation needs an answer, because the menu path asks nothing else.
    m_dialogs.queueAnswer(true);
    const auto form = onModal<shell::TFRestauraBackup>([](shell::TFRestauraBackup& f) {
        REQUIRE_CHILD(QLineEdit, &f, "usuarioEdit")->setText(QStringLiteral("Kelma"));
        REQUIRE_CHILD(QLineEdit, &f, "senhaEdit")->setText(kPassword);
        REQUIRE_CHILD(QPushButton, &f, "restaurarButton")->click();
    });
    menu->action(QStringLiteral("restaurarBackupAction"))->trigger();

    // The restore ends the menu and hides it, and it requests one launch of this executable.
    QVERIFY(menu->hasEnded());
    QVERIFY(!menu->isVisible());
    QCOMPARE(m_shell.requests().size(), 1);
    QCOMPARE(m_shell.requests().at(0).target, QCoreApplication::applicationFilePath());
    QCOMPARE(m_dialogs.transcript().size(), 2);
    QCOMPARE(m_dialogs.transcript().at(1).kind, QStringLiteral("information"));
    // The run ends on the closed connection without writing to it or failing.
    menu.reset();
    dm.reset();
    reopen();
    // After reopening, the count of rows named Ana reads the restored data.
    QCOMPARE(m_db->count(QStringLiteral("TbCad"), db::Filter::eq(QStringLiteral("Nome"), QStringLiteral("Ana"))),
             qint64(1));
}

// QTEST_MAIN supplies main, builds the application object and runs every test slot.
QTEST_MAIN(TestRestoreForms)
#include "tst_restoreforms.moc"
