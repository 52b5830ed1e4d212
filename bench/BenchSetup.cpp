/*
 * Builds the environment the bench executables share from their command-line options. It chooses
 * the installation folder through SACRIUM_HOME and, for PostgreSQL, writes the alias entry. It
 * then opens the programs' database, seeds it when TbCad is empty, and opens a raw engine on the
 * same file or server. The constructor sets the environment variable and writes the alias before
 * calling datastore::openDatabase. runFigures runs a callback that fills a report and turns the
 * result into an exit code: 0 or 1 from the report's targets, and 2 for a caught exception.
 * wanted() filters the figures by --only.
 */
#include "BenchSetup.h"

#include "RawPostgres.h"
#include "RawSqlite.h"
#include "SeedData.h"

#include "datastore/Installation.h"
#include "platform/db/DbError.h"
#include "platform/db/RawAccess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSettings>

#ifndef SACRIUM_BUILD_TYPE
// "?" is used when the build does not define a build type, and it is printed in the banner.
#define SACRIUM_BUILD_TYPE "?"
#endif

namespace bench {

namespace {

// Returns an empty string for an unset variable, which then becomes the option's default.
QString environment(const char* name)
{
    return qEnvironmentVariable(name);
}

// Points the programs' alias at the server database, as an administrator's Aliases.ini would.
void pointAliasAtServer(const QCommandLineParser& parser)
{
    // The alias file's folder is created first so that QSettings can write the file.
    QDir().mkpath(QFileInfo(db::Location::aliasFile()).absolutePath());
    QSettings ini(db::Location::aliasFile(), QSettings::IniFormat);
    // The group name is used as it stands. Its values come from the --pg-* options, which default
    // to the PG* environment variables.
    ini.beginGroup(QStringLiteral("Kel280"));
    ini.setValue(QStringLiteral("Driver"), QStringLiteral("postgresql"));
    ini.setValue(QStringLiteral("Host"), parser.value(QStringLiteral("pg-host")));
    ini.setValue(QStringLiteral("Port"), parser.value(QStringLiteral("pg-port")));
    ini.setValue(QStringLiteral("Database"), parser.value(QStringLiteral("pg-database")));
    ini.setValue(QStringLiteral("User"), parser.value(QStringLiteral("pg-user")));
    ini.endGroup();
    // sync() writes the file to disk before the database is opened.
    ini.sync();
}

// Opens the raw engine on the database file for the embedded engine, or with libpq-style
// connection keys for a server.
std::unique_ptr<RawEngine> rawEngine(const db::Location& where)
{
    if (!where.isServer())
        return std::make_unique<RawSqlite>(where.path.toStdString());
    // A port of 0 or less is passed as an empty string. application_name labels the raw connection
    // on the server.
    return std::make_unique<RawPostgres>(std::map<std::string, std::string>{
        {"host", where.host.toStdString()},
        {"port", where.port > 0 ? std::to_string(where.port) : std::string()},
        {"dbname", where.database.toStdString()},
        {"user", where.user.toStdString()},
        {"service", where.service.toStdString()},
        {"application_name", "sacrium_bench raw"},
    });
}

} // namespace

// Defaults: 100000 members, the caller's congregation count, 9 repeats, and sqlite.
void BenchSetup::addOptions(QCommandLineParser& parser, int congregations)
{
    parser.addHelpOption();
    parser.addOption({QStringLiteral("members"), QStringLiteral("Members to seed (100000)."), QStringLiteral("N"),
                      QStringLiteral("100000")});
    parser.addOption({QStringLiteral("congregations"), QStringLiteral("Congregations to seed (%1).").arg(congregations),
                      QStringLiteral("N"), QString::number(congregations)});
    parser.addOption({QStringLiteral("repeats"), QStringLiteral("Repeats per figure (9)."), QStringLiteral("R"),
                      QStringLiteral("9")});
    parser.addOption({QStringLiteral("home"),
                      QStringLiteral("Use this installation folder (seeded when it has no members) instead of a "
                                     "temporary one."),
                      QStringLiteral("DIR")});
    parser.addOption(
        {QStringLiteral("only"), QStringLiteral("Run only these figures, e.g. 1,2,3."), QStringLiteral("LIST")});
    parser.addOption({QStringLiteral("engine"), QStringLiteral("sqlite (default) or postgresql."),
                      QStringLiteral("ENGINE"), QStringLiteral("sqlite")});
    parser.addOption({QStringLiteral("pg-host"), QStringLiteral("Server host or socket folder (PGHOST)."),
                      QStringLiteral("HOST"), environment("PGHOST")});
    parser.addOption({QStringLiteral("pg-port"), QStringLiteral("Server port (PGPORT)."), QStringLiteral("PORT"),
                      environment("PGPORT")});
    parser.addOption(
        {QStringLiteral("pg-user"), QStringLiteral("Role (PGUSER)."), QStringLiteral("USER"), environment("PGUSER")});
    parser.addOption({QStringLiteral("pg-database"), QStringLiteral("Database, which should be empty (PGDATABASE)."),
                      QStringLiteral("NAME"), environment("PGDATABASE")});
    parser.addOption({QStringLiteral("no-analyze"),
                      QStringLiteral("On the server, skip VACUUM ANALYZE after seeding (to see what it changes).")});
}

// repeats is at least 1. For example, "--repeats 0" or a non-number parses to 0 and becomes 1.
BenchSetup::BenchSetup(const QCommandLineParser& parser, QTextStream& out)
    : m_repeats(qMax(1, parser.value(QStringLiteral("repeats")).toInt())), m_only(parser.value(QStringLiteral("only")))
{
    const QString engine = parser.value(QStringLiteral("engine")).toLower();
    // Only the two engine names are accepted, in any letter case. Anything else throws before
    // anything is opened.
    if (engine != QLatin1String("sqlite") && engine != QLatin1String("postgresql"))
        throw db::DbError(QStringLiteral("motor desconhecido: %1").arg(engine));
    // Without --home, m_temp's folder is the installation, so it lasts only as long as this
    // object.
    const QString home = parser.isSet(QStringLiteral("home")) ? parser.value(QStringLiteral("home")) : m_temp.path();
    qputenv("SACRIUM_HOME", home.toLocal8Bit());
    if (engine == QLatin1String("postgresql"))
        pointAliasAtServer(parser);
    m_db = datastore::openDatabase();
    const bool server = m_db->location().isServer();
    bool seeded = false;
    // Seeding happens only when TbCad is empty. A reused --home keeps its rows, and --members and
    // --congregations are then ignored.
    if (m_db->count(QStringLiteral("TbCad")) == 0) {
        seed::SeedOptions options;
        options.members = parser.value(QStringLiteral("members")).toInt();
        options.congregations = parser.value(QStringLiteral("congregations")).toInt();
        QElapsedTimer timer;
        timer.start();
        // VACUUM marks a page all-visible only once the commit of its rows is on disk, and a throwaway cluster
        // commits asynchronously: the seed commits as a real server would.
        if (server)
            db::RawAccess::execute(*m_db, QStringLiteral("SET synchronous_commit TO on"));
        seed::seedDatabase(*m_db, options);
        if (server)
            db::RawAccess::execute(*m_db, QStringLiteral("RESET synchronous_commit"));
        // The elapsed milliseconds are printed as seconds. For example, 12345 ms prints 12.345.
        out << QStringLiteral("Seeded %1 members in %2 congregations in %3 s\n")
                   .arg(options.members)
                   .arg(options.congregations)
                   .arg(timer.elapsed() / 1000.0);
        seeded = true;
    }
    // On the embedded engine, the write-ahead log is folded back into the database file and
    // truncated, so the timings do not start with the seed's log still pending.
    if (!server)
        db::RawAccess::execute(*m_db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    // The raw engine is opened only after seeding and the checkpoint, on the location the database
    // reports.
    m_raw = rawEngine(m_db->location());
    if (server) {
        // A fresh bulk load has no statistics and no visibility map, which the index-only scans need. In two
        // steps: VACUUM ANALYZE in one, right after the seed, left the pages not all-visible.
        if (seeded && !parser.isSet(QStringLiteral("no-analyze"))) {
            QElapsedTimer timer;
            timer.start();
            m_raw->exec("VACUUM");
            m_raw->exec("ANALYZE");
            out << QStringLiteral("VACUUM, ANALYZE in %1 s\n").arg(timer.elapsed() / 1000.0);
        }
        // relpages reads "0" before statistics exist. Otherwise relallvisible out of relpages
        // shows how much of TbCad an index-only scan can use without visiting the table.
        const auto pages =
            m_raw->rows("SELECT relpages, relallvisible FROM pg_class WHERE relname = 'TbCad'", {}).at(0);
        if (pages.at(0) == "0")
            out << QStringLiteral("TbCad: no statistics yet\n");
        else
            out << QStringLiteral("TbCad: %1 of %2 pages all-visible\n")
                       .arg(QString::fromStdString(pages.at(1)), QString::fromStdString(pages.at(0)));
    }
    // The banner counts TbCad again, so it shows the members present after any seeding.
    out << QStringLiteral("Database %1, %2 members; %3; build %4\n")
               .arg(m_db->location().describe())
               .arg(m_db->count(QStringLiteral("TbCad")))
               .arg(QString::fromStdString(m_raw->describe()), QStringLiteral(SACRIUM_BUILD_TYPE))
        << Qt::flush;
}

// The report is printed only when `figures` returns normally. A db::DbError or std::exception
// thrown from it prints "Erro:" and returns 2.
int runFigures(QTextStream& out, const std::function<void(BenchReport&)>& figures)
{
    try {
        BenchReport report;
        figures(report);
        out << '\n';
        report.print(out);
        return report.allPassed() ? 0 : 1;
    } catch (const db::DbError& e) {
        out << QStringLiteral("Erro: %1\n").arg(e.message());
    } catch (const std::exception& e) {
        out << QStringLiteral("Erro: %1\n").arg(QString::fromStdString(e.what()));
    }
    return 2;
}

bool BenchSetup::wanted(int figure) const
{
    // An empty --only runs every figure. Otherwise each comma-separated item must equal the
    // number's text exactly. For example, "1,3" runs figures 1 and 3 but not 2.
    return m_only.isEmpty() || m_only.split(u',').contains(QString::number(figure));
}

} // namespace bench
