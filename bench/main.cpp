#include "BenchFigures.h"
#include "BenchReport.h"
#include "BenchSaves.h"
#include "RawDb.h"
#include "SeedData.h"

#include "datastore/Installation.h"
#include "platform/db/DbError.h"
#include "platform/db/RawAccess.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#ifndef SACRIUM_BUILD_TYPE
#define SACRIUM_BUILD_TYPE "?"
#endif

// Our database layer against raw SQLite on one seeded register of members. Not a test: it prints a table.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sacrium benchmarks: our database layer against raw SQLite."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("members"), QStringLiteral("Members to seed (100000)."), QStringLiteral("N"),
                      QStringLiteral("100000")});
    parser.addOption({QStringLiteral("repeats"), QStringLiteral("Repeats per figure (9)."), QStringLiteral("R"),
                      QStringLiteral("9")});
    parser.addOption({QStringLiteral("home"),
                      QStringLiteral("Use this installation folder (seeded when it has no members) instead of a "
                                     "temporary one."),
                      QStringLiteral("DIR")});
    parser.addOption(
        {QStringLiteral("only"), QStringLiteral("Run only these figures, e.g. 1,2,3."), QStringLiteral("LIST")});
    parser.process(app);

    QTextStream out(stdout);
    QTemporaryDir temp;
    const QString home = parser.isSet(QStringLiteral("home")) ? parser.value(QStringLiteral("home")) : temp.path();
    qputenv("SACRIUM_HOME", home.toLocal8Bit());
    const QString only = parser.value(QStringLiteral("only"));
    const auto wanted = [&](int figure) {
        return only.isEmpty() || only.split(u',').contains(QString::number(figure));
    };

    try {
        const auto db = datastore::openDatabase();
        if (db->count(QStringLiteral("TbCad")) == 0) {
            seed::SeedOptions options;
            options.members = parser.value(QStringLiteral("members")).toInt();
            QElapsedTimer timer;
            timer.start();
            seed::seedDatabase(*db, options);
            out << QStringLiteral("Seeded %1 members in %2 s\n").arg(options.members).arg(timer.elapsed() / 1000.0);
        }
        db::RawAccess::execute(*db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        out << QStringLiteral("Database %1, %2 members; SQLite %3; build %4\n")
                   .arg(db->location().path)
                   .arg(db->count(QStringLiteral("TbCad")))
                   .arg(QString::fromLatin1(sqlite3_libversion()), QStringLiteral(SACRIUM_BUILD_TYPE))
            << Qt::flush;

        bench::RawDb raw(db->location().path.toStdString());
        bench::BenchReport report;
        bench::BenchFigures figures(*db, raw, qMax(1, parser.value(QStringLiteral("repeats")).toInt()), report);
        if (wanted(1))
            figures.filteredLast();
        if (wanted(2) || wanted(3))
            figures.gridFirstScreen();
        if (wanted(3))
            figures.nearest();
        if (wanted(4))
            figures.posts();
        if (wanted(5))
            figures.indexRebuild();
        bench::BenchSaves saves(*db, raw, report);
        if (wanted(6))
            saves.memberWithBirthday();
        if (wanted(7))
            saves.batch();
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
