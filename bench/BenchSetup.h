#pragma once

#include "BenchReport.h"
#include "RawEngine.h"

#include "platform/db/Database.h"

#include <QCommandLineParser>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>
#include <memory>

namespace bench {

// What every bench executable shares: the options that choose the engine and the register's size, and a seeded
// database with the raw yardstick on the same file or server.
class BenchSetup {
public:
    // Adds --members, --congregations, --repeats, --home, --only, --engine, --pg-* and --no-analyze.
    static void addOptions(QCommandLineParser& parser, int congregations);

    // Opens the programs' database (seeding it when it has no members) in --home or a temporary installation; on
    // the server, vacuums and analyses a fresh seed. Prints what it did. Throws db::DbError.
    BenchSetup(const QCommandLineParser& parser, QTextStream& out);

    db::Database& db() { return *m_db; }
    RawEngine& raw() { return *m_raw; }
    int repeats() const { return m_repeats; }
    bool wanted(int figure) const;

private:
    QTemporaryDir m_temp;
    std::unique_ptr<db::Database> m_db;
    std::unique_ptr<RawEngine> m_raw;
    int m_repeats = 1;
    QString m_only;
};

// Runs `figures` into a report and prints it. The exit code: 0 when every target was met, 1 when one was not, 2 when
// the database or the bench itself failed ("Erro: …" printed).
int runFigures(QTextStream& out, const std::function<void(BenchReport&)>& figures);

} // namespace bench
