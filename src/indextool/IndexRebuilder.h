#pragma once

#include "platform/db/Database.h"

#include <QObject>
#include <QString>

namespace indextool {

// Re-creates the key and secondary indexes of every table of the rebuild order, one table per step.
class IndexRebuilder : public QObject {
    Q_OBJECT
public:
    static constexpr int GaugeTotal = 58;

    explicit IndexRebuilder(db::Database& database, QObject* parent = nullptr);

    static int gaugeAdvance(int step);

    // Runs every step in order; false when the engine refused one (the steps before it stay done).
    bool run();

    int position() const { return m_position; }     // the gauge after the last finished step
    int failedStep() const { return m_failedStep; } // 0 when the last run went through
    QString errorText() const { return m_errorText; }

signals:
    void stepStarted(int step, const QString& caption); // before the step's work begins
    void advanced(int position);

private:
    void rebuild(const db::TableDef& table);

    db::Database& m_db;
    int m_position = 0;
    int m_failedStep = 0;
    QString m_errorText;
};

} // namespace indextool
