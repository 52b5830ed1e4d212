/*
 * Reads a backup zip back and decides whether it can be used. unpack writes each entry as a new
 * owner-only file under Dados/ or Fotos/ of a folder, and refuses unknown names, repeated names,
 * and unreadable or corrupt entries. inspect then opens the database copy, either a database file
 * or a server dump depending on the Location. It checks the copy's soundness, its system tables
 * and its schema version, and fills an ArchiveSummary. verify chains the two in a temporary
 * folder. Every failure leaves through refuse as an ArchiveError carrying the user's message, and
 * a DbError from the database readers becomes one. archivesIn and takenAt order archives by the
 * stamp in their names.
 */
#include "BackupArchive.h"

#include "datastore/Schema.h"
#include "platform/db/DatabaseFileCheck.h"
#include "platform/db/DbError.h"
#include "platform/db/ServerDump.h"
#include "platform/os/SafeFiles.h"
#include "platform/os/ZipReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

namespace shell {

namespace {

// Marked [[noreturn]], so the switch in copyEntry needs no break after it. The ArchiveError it
// throws is not a DbError, so the catch blocks in the inspect helpers let it pass through
// unchanged.
[[noreturn]] void refuse(const QString& message)
{
    throw ArchiveError{message};
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Tables without which the programs cannot start; later ones are created by the upgrade.
const QStringList& systemTables()
{
    // A copy lacking any one of these four tables is refused by both inspect helpers; only their
    // presence is checked, not their columns.
    static const QStringList tables{QStringLiteral("TbCad"), QStringLiteral("TbIgr"), QStringLiteral("TbIgr2"),
                                    QStringLiteral("TbLogin")};
    return tables;
}

// Only plain relative names under the two folders a backup writes; anything else could land outside the target.
bool isSafeName(const QString& name)
{
    // The first path component, or the whole name when it has no slash. Example:
    // "Dados/Kel280.sqlite" passes with top "Dados". A bare "Kel280.sqlite" fails the slash test,
    // and "Outros/a.txt" fails on its top. The directory entry "Dados/" passes too, and unpack
    // only creates it.
    const QString top = name.section(u'/', 0, 0);
    return os::ZipReader::isPlainRelativeName(name) && name.contains(u'/') &&
           (top == QLatin1String("Dados") || top == QLatin1String("Fotos"));
}

void copyEntry(os::ZipReader& zip, qint64 index, const QString& name, const QString& target)
{
    QFile out(target);
    // NewOnly fails when the target already exists. After the name check, that means an earlier
    // entry of this archive wrote the same name, so that case gets the repeated-content message;
    // any other open failure reports the file's own error. Files are created readable and writable
    // by the owner only.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        refuse(QFileInfo::exists(target)
                   ? QStringLiteral("O arquivo de backup tem o conteúdo %1 repetido.").arg(name)
                   : QStringLiteral("O arquivo %1 não pôde ser gravado (%2).").arg(native(target), out.errorString()));
    // Unreadable and Corrupt name the entry inside the archive, while NotWritten names the target
    // on disk; each of them ends in refuse.
    switch (zip.read(index, &out)) {
    case os::ZipReader::Read::Done:
        break;
    case os::ZipReader::Read::Unreadable:
        refuse(
            QStringLiteral("O conteúdo %1 do arquivo de backup não pôde ser lido (%2).").arg(name, zip.errorString()));
    case os::ZipReader::Read::Corrupt:
        refuse(QStringLiteral("O conteúdo %1 do arquivo de backup está corrompido (%2).").arg(name, zip.errorString()));
    case os::ZipReader::Read::NotWritten:
        refuse(QStringLiteral("O arquivo %1 não pôde ser gravado (%2).").arg(native(target), zip.errorString()));
    }
    // Pushes QFile's buffer out now so a write error is reported here; the close in QFile's
    // destructor would not report one.
    if (!out.flush())
        refuse(QStringLiteral("O arquivo %1 não pôde ser gravado (%2).").arg(native(target), out.errorString()));
}

ArchiveSummary inspectFile(const QString& path, const QString& entry)
{
    // The check object is built inside the try through the optional, so a DbError from opening the
    // file is caught and reported like any later read failure. The checks run in order: soundness,
    // then tables, then the figures.
    std::optional<db::DatabaseFileCheck> file;
    ArchiveSummary summary;
    try {
        file.emplace(path);
        const QStringList answer = file->integrityCheck();
        if (!db::DatabaseFileCheck::isSound(answer))
            refuse(QStringLiteral("O banco de dados do arquivo de backup está corrompido (%1).")
                       .arg(answer.join(QStringLiteral("; "))));
        const QStringList tables = file->tables();
        for (const QString& table : systemTables())
            if (!tables.contains(table))
                refuse(QStringLiteral("O banco de dados do arquivo de backup não contém a tabela %1.").arg(table));
        summary.schemaVersion = file->userVersion();
        summary.church = file->firstText(QStringLiteral("TbIgr"), QStringLiteral("Igreja"));
        summary.members = file->rowCount(QStringLiteral("TbCad"));
        summary.congregations = file->rowCount(QStringLiteral("TbIgr2"));
    } catch (const db::DbError& e) {
        refuse(
            QStringLiteral("O banco de dados %1 do arquivo de backup não pôde ser lido (%2).").arg(entry, e.message()));
    }
    return summary;
}

ArchiveSummary inspectDump(const QString& path, const QString& entry)
{
    ArchiveSummary summary;
    try {
        const QStringList tables = db::ServerDump::tables(path);
        for (const QString& table : systemTables())
            if (!tables.contains(table))
                refuse(QStringLiteral("O banco de dados do arquivo de backup não contém a tabela %1.").arg(table));
        // Takes the first cell of the first row of sacrium_schema. When the table or the row is
        // missing, value() yields an empty string and toInt gives 0, which inspect refuses as
        // having no version.
        summary.schemaVersion = db::ServerDump::rows(path, QStringLiteral("sacrium_schema")).value(0).value(0).toInt();
        QStringList fields;
        const QList<QStringList> church = db::ServerDump::rows(path, QStringLiteral("TbIgr"), &fields);
        // `fields`, filled by rows, is searched for the Igreja column. indexOf gives -1 when the
        // column is absent and value(-1) an empty string; an empty TbIgr gives an empty string the
        // same way.
        const QString name = church.value(0).value(fields.indexOf(QStringLiteral("Igreja")));
        // \N is the null marker in a dump's text rows, so a church stored without a name reads as
        // an empty string.
        summary.church = name == QLatin1String("\\N") ? QString() : name;
        summary.members = db::ServerDump::rows(path, QStringLiteral("TbCad")).size();
        summary.congregations = db::ServerDump::rows(path, QStringLiteral("TbIgr2")).size();
    } catch (const db::DbError& e) {
        refuse(
            QStringLiteral("O banco de dados %1 do arquivo de backup não pôde ser lido (%2).").arg(entry, e.message()));
    }
    return summary;
}

} // namespace

QDateTime BackupArchive::takenAt(const QString& archive)
{
    // Anchored only at the start, so a suffix after the stamp ("-antes-da-restauracao") still
    // matches. The six digits are read as yyMMdd and the four as HHmm.
    static const QRegularExpression named(QStringLiteral("^bkp-Sacrium(\\d{6})-(\\d{4})"));
    const auto match = named.match(QFileInfo(archive).fileName());
    if (match.hasMatch()) {
        // fromString places a two-digit year in the 1900s, hence the rebuild below. A day or time
        // that does not exist falls through to the modification time.
        const QDate day = QDate::fromString(match.captured(1), QStringLiteral("yyMMdd"));
        const QTime time = QTime::fromString(match.captured(2), QStringLiteral("HHmm"));
        // Two-digit years are of this century: the program did not exist before it.
        if (day.isValid() && time.isValid())
            return QDateTime(QDate(2000 + day.year() % 100, day.month(), day.day()), time);
    }
    // Used for names without the stamp and for stamps that do not form a valid day and time.
    return QFileInfo(archive).lastModified();
}

QStringList BackupArchive::archivesIn(const QString& folder)
{
    QStringList archives;
    for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("*.zip")}, QDir::Files))
        archives.append(file.absoluteFilePath());
    // Newest first by takenAt. Archives with equal stamps, such as two made within the same
    // minute, go by modification time, newest first. When that ties too, stable_sort keeps the
    // directory's order.
    std::stable_sort(archives.begin(), archives.end(), [](const QString& a, const QString& b) {
        const QDateTime at = takenAt(a), bt = takenAt(b);
        return at != bt ? at > bt : QFileInfo(a).lastModified() > QFileInfo(b).lastModified();
    });
    return archives;
}

QString BackupArchive::databaseEntry(const db::Location& where)
{
    // A server copy is named after the location's alias; a file copy keeps the database file's own
    // name.
    return QStringLiteral("Dados/") +
           (where.isServer() ? where.alias + QStringLiteral(".dump") : QFileInfo(where.path).fileName());
}

void BackupArchive::unpack(const QString& archive, const QString& folder)
{
    os::ZipReader zip;
    if (!zip.open(archive))
        refuse(
            QStringLiteral("O arquivo de backup %1 não pôde ser aberto (%2).").arg(native(archive), zip.errorString()));
    // Names are checked one entry at a time, so entries before a refused one are already on disk.
    // verify's temporary folder removes them; a caller passing its own folder is left with them.
    for (qint64 i = 0; i < zip.count(); ++i) {
        const QString name = zip.name(i);
        if (!isSafeName(name))
            refuse(QStringLiteral("O arquivo de backup contém um conteúdo que não é de um backup do Sacrium: %1.")
                       .arg(name));
        const QString target = QDir(folder).filePath(name);
        // Creates the entry's parent folders, owner-only, before writing. For a directory entry
        // such as "Dados/Sub/", the parent is that directory itself.
        if (!os::SafeFiles::makePrivateDir(QFileInfo(target).path()))
            refuse(QStringLiteral("A pasta %1 não pôde ser criada.").arg(native(QFileInfo(target).path())));
        // Directory entries end with '/' and have no content to copy.
        if (!name.endsWith(u'/'))
            copyEntry(zip, i, name, target);
    }
}

ArchiveSummary BackupArchive::inspect(const QString& archive, const QString& unpacked, const db::Location& where)
{
    const QString entry = databaseEntry(where);
    const QString path = QDir(unpacked).filePath(entry);
    // The other engine's file is looked for only to choose the message. A server location expects
    // Dados/<alias>.dump and asks whether Dados/<alias>.sqlite is there; a file location asks the
    // reverse.
    if (!QFileInfo(path).isFile()) {
        // A copy of the other engine is the usual reason; it needs the tool that copies between them.
        const QString other =
            QDir(unpacked).filePath(QStringLiteral("Dados/") + where.alias +
                                    (where.isServer() ? QStringLiteral(".sqlite") : QStringLiteral(".dump")));
        refuse(QFileInfo::exists(other)
                   ? (where.isServer()
                          ? QStringLiteral("O arquivo de backup é de um banco de dados local, não de um servidor.")
                          : QStringLiteral("O arquivo de backup é de um banco de dados num servidor."))
                   : QStringLiteral("O arquivo de backup não contém o banco de dados %1.").arg(entry));
    }
    ArchiveSummary summary = where.isServer() ? inspectDump(path, entry) : inspectFile(path, entry);
    const int current = datastore::schema().version;
    // A version below 1 is the 0 the helpers leave when none was found. Versions from 1 up to the
    // program's current one pass. Example: with current 7, an archive at 8 is refused and one at 5
    // passes.
    if (summary.schemaVersion < 1)
        refuse(QStringLiteral("O banco de dados do arquivo de backup não tem a versão do Sacrium."));
    if (summary.schemaVersion > current)
        refuse(QStringLiteral("O arquivo de backup foi criado por uma versão mais nova do programa (versão %1 do banco "
                              "de dados; esta versão abre até a %2).")
                   .arg(summary.schemaVersion)
                   .arg(current));
    // Filled only after every check passed, from the archive's own path rather than the unpacked
    // folder.
    summary.path = QFileInfo(archive).absoluteFilePath();
    summary.takenAt = takenAt(archive);
    return summary;
}

ArchiveSummary BackupArchive::verify(const QString& archive, const db::Location& where)
{
    // The temporary folder and everything unpack wrote into it are removed when `work` goes out of
    // scope, whether inspect returns or throws.
    QTemporaryDir work;
    if (!work.isValid())
        refuse(QStringLiteral("A pasta temporária não pôde ser criada (%1).").arg(work.errorString()));
    unpack(archive, work.path());
    return inspect(archive, work.path(), where);
}

} // namespace shell
