/*
 * Builds and compares the data the restore tests work on. The free functions turn a database into
 * one fingerprint per schema table and a folder into a map of relative paths to contents, and they
 * read or write zip archives entry by entry. RestoreTestBase gives each test a new home and an
 * installed database copy, and installs its dialog, shell and clock doubles. It fills the
 * installation with rows and files, changes them and takes backups at a chosen time.
 * setUpInstallation must run before any other member, and tearDownInstallation undoes it in
 * reverse.
 */
#include "RestoreFixture.h"

#include "FileTesting.h"
#include "InstallationTemplate.h"
#include "datastore/Schema.h"
#include "platform/db/RawAccess.h"
#include "shell/Backup.h"
#include "shell/Restore.h"
#include "shell/Users.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <zip.h>

namespace restorefixture {

QMap<QString, QString> tableChecksums(db::Database& database)
{
    // Keys are table names, so the map compares the whole schema in one QCOMPARE and a differing
    // table is named in the failure.
    QMap<QString, QString> sums;
    QSqlDatabase connection = QSqlDatabase::database(db::RawAccess::connectionName(database));
    for (const db::TableDef& table : datastore::schema().tables) {
        QSqlQuery q(connection);
        // A failing query records its error text as the table's value instead of aborting, so the
        // comparison shows which table could not be read.
        if (!q.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(table.name))) {
            sums.insert(table.name, QStringLiteral("<%1>").arg(q.lastError().text()));
            continue;
        }
        QStringList rows;
        while (q.next()) {
            QStringList values;
            // Nulls become a placeholder distinct from an empty string, and byte arrays become hex
            // so the joined text stays valid UTF-8.
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                values.append(v.isNull()                            ? QStringLiteral("<null>")
                              : v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex())
                                                                    : v.toString());
            }
            // Values are joined with the unit separator and rows with the record separator,
            // characters that ordinary text fields do not hold.
            rows.append(values.join(u'\x1f'));
        }
        // Sorting makes the checksum independent of row order, so a restore that reinserts rows in
        // another order still matches.
        rows.sort();
        const QByteArray hash =
            QCryptographicHash::hash(rows.join(u'\x1e').toUtf8(), QCryptographicHash::Sha256).toHex();
        // For a table with two rows the value reads "2 linhas " followed by the SHA-256 of the
        // sorted, joined rows.
        sums.insert(table.name, QStringLiteral("%1 linhas %2").arg(rows.size()).arg(QString::fromLatin1(hash)));
    }
    return sums;
}

QMap<QString, QByteArray> filesWithContents(const QString& folder)
{
    QMap<QString, QByteArray> files;
    // Hidden files and subfolders are included, so a photograph in a nested folder or a dot file
    // still counts.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        // A file that cannot be opened gets a placeholder instead of its contents, so it still
        // shows in the map under its path.
        files.insert(QDir(folder).relativeFilePath(path), f.open(QIODevice::ReadOnly) ? f.readAll() : "<ilegível>");
    }
    return files;
}

Entries readZip(const QString& archive)
{
    Entries entries;
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code);
    if (!zip) {
        // A failure to open is reported through qFail with libzip's error code, and an empty list
        // is returned.
        QTest::qFail(qPrintable(QStringLiteral("zip_open %1: %2").arg(archive).arg(code)), __FILE__, __LINE__);
        return entries;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_file_t* file = zip_fopen_index(zip, i, 0);
        QByteArray bytes;
        char buffer[65536];
        zip_int64_t n;
        // An entry that cannot be opened is kept with empty contents, so entry names and their
        // order still match the archive.
        while (file && (n = zip_fread(file, buffer, sizeof buffer)) > 0)
            bytes.append(buffer, n);
        if (file)
            zip_fclose(file);
        entries.append({QString::fromUtf8(zip_get_name(zip, i, 0)), bytes});
    }
    // zip_discard closes the read-only archive without writing anything back.
    zip_discard(zip);
    return entries;
}

void writeZip(const QString& archive, const Entries& entries)
{
    // The old archive is removed first so nothing of it survives into the new one.
    QFile::remove(archive);
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    QVERIFY(zip);
    QList<QByteArray> kept; // libzip reads the buffers only when it closes
    for (const auto& [name, bytes] : entries) {
        kept.append(bytes);
        zip_source_t* source = zip_source_buffer(zip, kept.last().constData(), kept.last().size(), 0);
        QVERIFY(source);
        QVERIFY(zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) >= 0);
    }
    // Entries are only written here, and a nonzero result means the archive was not produced.
    QCOMPARE(zip_close(zip), 0);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace restorefixture

using namespace restorefixture;

void RestoreTestBase::setUpInstallation()
{
    // The home is made before the database is opened, and the doubles are cleared before
    // installation, so each test starts with empty transcripts and requests.
    m_home.emplace();
    m_db = openInstalledCopy();
    m_dialogs.clear();
    m_shell.clear();
    m_clock.set(kBackupTime);
    ui::setDialogs(&m_dialogs);
    os::setShell(&m_shell);
    os::setClock(&m_clock);
    // An empty hook clears any step hook a previous test left on Restore.
    shell::Restore::setStepHook({});
}

void RestoreTestBase::tearDownInstallation()
{
    // Every scripted answer must have been used and every question answered; otherwise the
    // leftover texts are listed in the failure.
    QVERIFY2(m_dialogs.unansweredQuestions().isEmpty(), qPrintable(m_dialogs.unansweredQuestions().join(u'|')));
    QCOMPARE(m_dialogs.pendingAnswers(), 0);
    shell::Restore::setStepHook({});
    ui::setDialogs(nullptr);
    os::setShell(nullptr);
    os::setClock(nullptr);
    // The database is released before the temporary home that holds its folder.
    m_db.reset();
    m_home.reset();
}

void RestoreTestBase::fillData()
{
    // The names include an accented one, so a restore must keep non-ASCII text intact.
    for (const char* name : {"Ana", "Álvaro", "Bruno", "Carla"})
        m_db->insert(QStringLiteral("TbCad"), {{QStringLiteral("Nome"), QString::fromUtf8(name)}});
    for (const char* name : {"Congregação Centro", "Congregação Vila Nova"})
        m_db->insert(QStringLiteral("TbIgr2"), {{QStringLiteral("Igreja"), QString::fromUtf8(name)}});
    // The update has no WHERE clause, so every row of TbIgr gets the church's name.
    db::RawAccess::execute(*m_db, QStringLiteral("UPDATE \"TbIgr\" SET \"Igreja\" = ?"),
                           {QStringLiteral("Igreja Batista da Esperança")});
    shell::Users::setPassword(*m_db, shell::Users::administrator(), kPassword);
    writeFile(m_home->file(QStringLiteral("Fotos/1-ana.jpg")), QByteArray("\xff\xd8 ana \xff\xd9", 9));
    // This photograph sits in a subfolder, so a restore must recreate nested folders.
    writeFile(m_home->file(QStringLiteral("Fotos/turma/2-alvaro.png")), "png alvaro");
    writeFile(m_home->file(QStringLiteral("Dados/Leia-me.txt")), "dados da igreja\r\n");
}

// Everything a mistaken afternoon could do: rows gone, rows added, a photograph replaced and one added.
void RestoreTestBase::changeData()
{
    m_db->remove(QStringLiteral("TbCad"), db::Filter::eq(QStringLiteral("Nome"), QStringLiteral("Ana")));
    m_db->insert(QStringLiteral("TbCad"), {{QStringLiteral("Nome"), QStringLiteral("Daniel")}});
    m_db->remove(QStringLiteral("TbIgr2"), {});
    writeFile(m_home->file(QStringLiteral("Fotos/1-ana.jpg")), "outra foto");
    writeFile(m_home->file(QStringLiteral("Fotos/9-daniel.jpg")), "daniel");
    // The loose data file is deleted, so a restore must bring back a file that is no longer there.
    QFile::remove(m_home->file(QStringLiteral("Dados/Leia-me.txt")));
}

QString RestoreTestBase::takeBackup(const QDateTime& at)
{
    // The archive's name comes from the clock, so setting it first fixes which file the backup
    // writes.
    m_clock.set(at);
    QString error;
    QString saved;
    if (!shell::Backup::run(*m_db, &error, &saved))
        QTest::qFail(qPrintable(error), __FILE__, __LINE__);
    return saved;
}

void RestoreTestBase::reopen()
{
    if (!m_db->isOpen())
        m_db->open({}, {}, db::OpenMode::MustExist);
}

QMap<QString, QByteArray> RestoreTestBase::photos() const
{
    return filesWithContents(m_home->file(QStringLiteral("Fotos")));
}

QString RestoreTestBase::installState() const
{
    QStringList entries = entriesUnder(m_home->path());
    entries.removeIf(
        [](const QString& e) { return e.endsWith(QLatin1String("-wal")) || e.endsWith(QLatin1String("-shm")); });
    return entries.join(u'\n');
}
