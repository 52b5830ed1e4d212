/*
 * Runs PostgreSQL's pg_dump and pg_restore as child processes and turns their failures into
 * DbError. The connection reaches them only through the PG variables that environment() builds.
 * write makes a private file, dumps into it and syncs it, removing it on failure. tables and rows
 * read an archive back by parsing pg_restore's text output, and restore replaces the database's
 * contents from one.
 */
#include "ServerDump.h"

#include "DbError.h"
#include "platform/os/SafeFiles.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace db {

namespace {

QString program(const QString& name)
{
    // findExecutable searches the PATH, so a missing tool throws before any process starts.
    const QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        throw DbError(QStringLiteral("O programa %1 do PostgreSQL não foi encontrado.").arg(name));
    return found;
}

// Runs a tool of the server to its end; its own message explains a failure.
QByteArray run(const QString& name, const QStringList& arguments, const QProcessEnvironment& environment = {})
{
    QProcess process;
    // An empty environment, the default that tables and rows use, leaves the child with this
    // process's own variables.
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.start(program(name), arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted())
        throw DbError(QStringLiteral("O programa %1 não pôde ser executado (%2).").arg(name, process.errorString()));
    // Nothing is written to the tool; closing its input means a read of it ends at once instead of
    // waiting.
    process.closeWriteChannel();
    process.waitForFinished(-1); // a large database takes as long as it takes
    // The whole output is kept in memory, so rows holds a table's complete text at once.
    const QByteArray output = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // A crash or a nonzero exit code fails. Stderr's lines are joined with "; " into one
        // message; when stderr is empty, the exit code is given, or Qt's error string after a
        // crash.
        QString why = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        why.replace(u'\n', QStringLiteral("; "));
        if (why.isEmpty())
            why = process.exitStatus() == QProcess::NormalExit ? QStringLiteral("código %1").arg(process.exitCode())
                                                               : process.errorString();
        throw DbError(QStringLiteral("%1 falhou: %2").arg(name, why), DbError::Kind::Storage);
    }
    return output;
}

} // namespace

QProcessEnvironment ServerDump::environment(const Location& where)
{
    // Starting from this process's environment keeps every variable not removed below, while the
    // connection ones come from `where` only.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A value left over in the user's environment must not redirect the copy to another database.
    for (const char* name : {"PGHOST", "PGHOSTADDR", "PGPORT", "PGDATABASE", "PGUSER", "PGSERVICE", "PGOPTIONS"})
        env.remove(QString::fromLatin1(name));
    const auto set = [&env](const char* name, const QString& value) {
        // Empty values are not set, leaving libpq's defaults; a port of zero or less counts as
        // empty.
        if (!value.isEmpty())
            env.insert(QString::fromLatin1(name), value);
    };
    set("PGHOST", where.host);
    set("PGPORT", where.port > 0 ? QString::number(where.port) : QString());
    set("PGDATABASE", where.database);
    set("PGUSER", where.user);
    set("PGSERVICE", where.service);
    // Ten seconds, so an unreachable server fails rather than hanging the dump.
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    env.insert(QStringLiteral("PGAPPNAME"), QStringLiteral("Sacrium"));
    return env;
}

void ServerDump::write(const Location& where, const QString& file)
{
    if (!where.isServer())
        throw DbError(QStringLiteral("O banco de dados %1 não está num servidor.").arg(where.describe()),
                      DbError::Kind::Misuse);
    // pg_dump keeps the mode of a file it finds, so the copy is private from its first byte.
    if (!os::SafeFiles::createPrivateFile(file))
        throw DbError(QStringLiteral("O arquivo %1 não pôde ser criado.").arg(file));
    // A DbError from the dump or the sync removes the partial file and is thrown again.
    try {
        run(QStringLiteral("pg_dump"),
            {QStringLiteral("--format=custom"), QStringLiteral("--no-password"), QStringLiteral("--file"), file},
            environment(where));
        if (!os::SafeFiles::syncFile(file))
            throw DbError(QStringLiteral("O arquivo %1 não pôde ser gravado no disco.").arg(file));
    } catch (const DbError&) {
        QFile::remove(file);
        throw;
    }
}

QStringList ServerDump::tables(const QString& file)
{
    // One line per object: "215; 1259 16390 TABLE public TbCad sacrium".
    static const QRegularExpression table(QStringLiteral("^\\d+; \\d+ \\d+ TABLE \\S+ (\\S+) "));
    QStringList names;
    const QByteArray listing = run(QStringLiteral("pg_restore"), {QStringLiteral("--list"), file});
    for (const QByteArray& line : listing.split('\n')) {
        // In the example line the capture is "TbCad"; lines for other kinds of object do not
        // match.
        const auto match = table.match(QString::fromUtf8(line));
        if (match.hasMatch())
            names.append(match.captured(1));
    }
    return names;
}

QList<QStringList> ServerDump::rows(const QString& file, const QString& table, QStringList* fields)
{
    // "COPY public."TbCad" ("Registro", "Nome") FROM stdin;", the rows, then "\\.".
    static const QRegularExpression header(QStringLiteral("^COPY \\S+ \\((.*)\\) FROM stdin;$"));
    // The data goes to standard output ("--file -") as COPY text, read below.
    const QByteArray text =
        run(QStringLiteral("pg_restore"), {QStringLiteral("--data-only"), QStringLiteral("--table"), table,
                                           QStringLiteral("--file"), QStringLiteral("-"), file});
    QList<QStringList> result;
    // Lines before a COPY header are skipped, and the header's names, quotes removed, fill
    // `fields`. Each following line up to "\." becomes one row split on tabs, its values left as
    // pg_restore escaped them. With the example header, fields becomes Registro, Nome.
    bool inData = false;
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (!inData) {
            const auto match = header.match(line);
            if (match.hasMatch()) {
                inData = true;
                if (fields) {
                    *fields = match.captured(1).split(QStringLiteral(", "));
                    for (QString& field : *fields)
                        field.remove(u'"');
                }
            }
        } else if (line == QLatin1String("\\.")) {
            inData = false;
        } else {
            result.append(line.split(u'\t'));
        }
    }
    return result;
}

// --clean with --if-exists drops each object before it is recreated; --single-transaction with
// --exit-on-error undoes the whole restore at the first error.
void ServerDump::restore(const Location& where, const QString& file)
{
    if (!where.isServer())
        throw DbError(QStringLiteral("O banco de dados %1 não está num servidor.").arg(where.describe()),
                      DbError::Kind::Misuse);
    // The database comes from the environment, so no configured text is read as connection options.
    run(QStringLiteral("pg_restore"),
        {QStringLiteral("--clean"), QStringLiteral("--if-exists"), QStringLiteral("--single-transaction"),
         QStringLiteral("--exit-on-error"), QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"),
         QStringLiteral("--no-password"), QStringLiteral("--dbname"), QString(), file},
        environment(where));
}

} // namespace db
