#include "BenchFigures.h"
#include "BenchReport.h"
#include "BenchSaves.h"
#include "BenchSetup.h"

#include <QCoreApplication>

// Our database layer against the same work straight through the engine's C API, on one seeded register of
// members. Not a test: it prints a table.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Sacrium benchmarks: our database layer against raw SQLite or raw libpq."));
    bench::BenchSetup::addOptions(parser, 8);
    parser.process(app);

    QTextStream out(stdout);
    return bench::runFigures(out, [&](bench::BenchReport& report) {
        bench::BenchSetup setup(parser, out);
        db::Database& db = setup.db();
        bench::BenchFigures figures(db, setup.raw(), setup.repeats(), report);
        if (setup.wanted(1))
            figures.filteredLast();
        if (setup.wanted(2) || setup.wanted(3))
            figures.gridFirstScreen();
        if (setup.wanted(3))
            figures.nearest();
        bench::BenchSaves saves(db, setup.raw(), figures.bigCongregation(), report);
        if (setup.wanted(4))
            saves.posts();
        if (setup.wanted(5))
            figures.indexRebuild();
        if (setup.wanted(6))
            saves.memberWithBirthday();
        if (setup.wanted(7))
            saves.batch();
    });
}
