#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QVector>

#include <chrono>
#include <vector>

namespace bench {

// Milliseconds spent in f.
template <typename F> double timeMs(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> samples);
double percentile(std::vector<double> samples, double p);
double residentMegabytes(); // VmRSS of this process

// One line per figure: our layer against raw SQLite, the target and whether it was met.
class BenchReport {
public:
    struct Row {
        QString figure;
        QString ours;
        QString raw;
        QString ratio;
        QString target;
        bool pass = false;
    };

    // A timed figure: ours and raw in milliseconds; maxRatio <= 0 means no ratio target, maxMs <= 0 no time limit.
    void addTimes(const QString& figure, double oursMs, double rawMs, double maxRatio, double maxMs);
    void addValue(const QString& figure, const QString& ours, const QString& target, bool pass);
    void note(const QString& text) { m_notes.append(text); }
    void print(QTextStream& out) const;
    bool allPassed() const;

private:
    QVector<Row> m_rows;
    QStringList m_notes;
};

} // namespace bench
