#include "IndexRebuilder.h"

#include "datastore/Schema.h"
#include "platform/db/DbError.h"

namespace indextool {

IndexRebuilder::IndexRebuilder(db::Database& database, QObject* parent) : QObject(parent), m_db(database) {}

int IndexRebuilder::gaugeAdvance(int step)
{
    // The member kinds weigh three on the gauge, which is why 56 steps fill 58.
    return step == 23 ? 3 : 1;
}

bool IndexRebuilder::run()
{
    m_position = 0;
    m_failedStep = 0;
    m_errorText.clear();
    for (const db::TableDef* table : datastore::schema().rebuildOrder()) {
        emit stepStarted(table->rebuildStep, table->progressCaption);
        try {
            rebuild(*table);
        } catch (const db::DbError& e) {
            m_failedStep = table->rebuildStep;
            m_errorText = e.message();
            return false;
        }
        m_position += gaugeAdvance(table->rebuildStep);
        emit advanced(m_position);
    }
    return true;
}

void IndexRebuilder::rebuild(const db::TableDef& table)
{
    // Indexes that are still there are dropped and made again, so the tool can be run on any database.
    db::Transaction transaction(m_db);
    m_db.dropIndexes(table);
    m_db.rebuildPrimaryIndex(table);
    for (const db::IndexDef& index : table.indexes)
        m_db.createIndex(table, index);
    transaction.commit();
}

} // namespace indextool
