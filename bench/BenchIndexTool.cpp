/*
 * Times the index tool's whole run against the same rebuild done directly through RawEngine, table
 * by table in the schema's rebuild order. The raw side builds each table's reindex and
 * create-index statements from the dialect before timing starts. In each table's own write
 * transaction it drops every index the dialect's listing query returns, checks that the table
 * exists, rebuilds the primary index, creates each defined index and commits.
 */
#include "BenchFigures.h"

#include "datastore/Schema.h"
#include "indextool/IndexRebuilder.h"

namespace bench {

void BenchFigures::indexRebuild()
{
    const auto ours = [&] {
        indextool::IndexRebuilder rebuilder(m_db);
        // A failed run stops the bench with the rebuilder's error text.
        if (!rebuilder.run())
            throw std::runtime_error(rebuilder.errorText().toStdString());
    };
    // The same statements, one transaction per table.
    struct Step {
        std::string table, reindex;
        std::vector<std::string> creates;
    };
    const db::SqlDialect& d = m_db.dialect();
    std::vector<Step> steps;
    for (const db::TableDef* t : datastore::schema().rebuildOrder()) {
        Step step{t->name.toStdString(), d.rebuildPrimaryIndex(*t).toStdString(), {}};
        for (const db::IndexDef& index : t->indexes)
            step.creates.push_back(d.createIndex(*t, index).toStdString());
        steps.push_back(step);
    }
    const std::string listSql = m_sql.placed(d.listIndexes(QStringLiteral("T")).sql);
    const std::string existsSql = m_sql.placed(d.tableExists(QStringLiteral("T")).sql);
    const auto raw = [&] {
        for (const Step& step : steps) {
            m_raw.exec(m_raw.beginWrite());
            for (const RawRow& index : m_raw.rows(listSql, {step.table}))
                m_raw.exec(d.dropIndex(QString::fromStdString(index.at(0))).toStdString());
            // An exists query answering "0" stops the raw run for that missing table.
            if (m_raw.rows(existsSql, {step.table}).at(0).at(0) == "0")
                throw std::runtime_error("no table " + step.table);
            m_raw.exec(step.reindex);
            for (const std::string& sql : step.creates)
                m_raw.exec(sql);
            m_raw.exec("COMMIT");
        }
    };
    // Fewer rounds than the other figures, never below 3: 10 repeats give 5 rounds, 4 repeats give
    // 3.
    const int repeats = std::max(3, m_repeats / 2);
    std::vector<double> o, r;
    for (int i = 0; i < repeats; ++i) {
        o.push_back(timeMs(ours));
        r.push_back(timeMs(raw));
    }
    // Target is 3x raw on the server and 2x on the embedded engine, with no time limit.
    m_report.addTimes(QStringLiteral("5. index tool, %1 steps (IndexRebuilder::run)").arg(steps.size()), median(o),
                      median(r), onServer() ? 3 : 2, 0);
}

} // namespace bench
