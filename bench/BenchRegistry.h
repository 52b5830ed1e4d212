#pragma once

#include "BenchReport.h"
#include "RawEngine.h"
#include "RawStatements.h"

#include "platform/db/Database.h"

#include <memory>

namespace forms {
class TDm;
}

namespace members {
class TFCadMem;
}

namespace bench {

// The member registry and the member lookup as a secretary uses them, the real forms on the offscreen platform
// over a seeded register; each figure against its target, and the save against the raw two statements.
class BenchRegistry {
public:
    BenchRegistry(db::Database& db, RawEngine& raw, int repeats, BenchReport& report);
    ~BenchRegistry();

    void opening();           // 1: the registry opening on a congregation: list, count, estimates
    void switching();         // 2: another congregation picked in the selector
    void nameSearch();        // 3: a keystroke in "Pesquisa Nome"
    void lookupSearch();      // 4: a keystroke in the lookup's search, one congregation and "Todas Igrejas"
    void save();              // 5: a new member with its birthday row, durable
    void lookupAllChurches(); // 6: the lookup's first screen with "Todas Igrejas"

private:
    QList<int> congregationsBySize() const;    // biggest first
    members::TFCadMem& openRegistry(int reg2); // 0: on the biggest congregation

    db::Database& m_db;
    RawEngine& m_raw;
    RawStatements m_sql;
    int m_repeats;
    BenchReport& m_report;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<members::TFCadMem> m_form;
    QList<int> m_bySize;
};

} // namespace bench
