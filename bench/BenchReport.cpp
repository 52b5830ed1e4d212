/*
 * Collects benchmark rows, prints them as an aligned table, and provides the sample statistics the
 * benches use. percentile sorts its own copy of the samples and interpolates linearly between
 * neighbours, median is its 0.5 case, and both give NaN for no samples. addTimes turns times and
 * targets into a row that passes only if every target it sets is met, and addValue adds a row
 * already worked out. print writes a header, a rule under it, each row, and then the notes.
 */
#include "BenchReport.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace bench {

double median(std::vector<double> samples)
{
    return percentile(std::move(samples), 0.5);
}

double percentile(std::vector<double> samples, double p)
{
    if (samples.empty())
        return std::nan("");
    std::sort(samples.begin(), samples.end());
    // Example: samples 1, 2, 3, 4 with p 0.9 give at 2.7, lo 2 and hi 3, so 3 + (4 - 3) × 0.7 =
    // 3.7.
    const double at = p * double(samples.size() - 1);
    const size_t lo = size_t(std::floor(at));
    const size_t hi = size_t(std::ceil(at));
    return samples[lo] + (samples[hi] - samples[lo]) * (at - double(lo));
}

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return std::nan("");
    static const QRegularExpression re(QStringLiteral("VmRSS:\\s+(\\d+)\\s+kB"));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(status.readAll()));
    // VmRSS is given in kB, so 204800 kB gives 200 MB; a missing line gives NaN.
    return m.hasMatch() ? m.captured(1).toDouble() / 1024.0 : std::nan("");
}

static QString ms(double v)
{
    // Three decimals under 10 ms, one from there up; NaN prints as "-".
    return std::isnan(v) ? QStringLiteral("-") : QString::number(v, 'f', v < 10 ? 3 : 1);
}

void BenchReport::addTimes(const QString& figure, double oursMs, double rawMs, double maxRatio, double maxMs)
{
    Row row;
    row.figure = figure;
    row.ours = ms(oursMs);
    // A figure without a raw counterpart has only its time limit.
    row.raw = rawMs > 0 ? ms(rawMs) : QStringLiteral("-");
    const double ratio = rawMs > 0 ? oursMs / rawMs : std::nan("");
    row.ratio = std::isnan(ratio) ? QStringLiteral("-") : QString::number(ratio, 'f', 2) + u'x';
    QStringList target;
    bool pass = true;
    if (maxMs > 0) {
        target.append(QStringLiteral("< %1 ms").arg(maxMs));
        pass = pass && oursMs < maxMs;
    }
    if (maxRatio > 0) {
        target.append(QStringLiteral("<= %1x raw").arg(maxRatio));
        // A NaN ratio compares false here, so a ratio target with no raw time fails the row.
        pass = pass && ratio <= maxRatio;
    }
    row.target = target.join(QStringLiteral(", "));
    row.pass = pass;
    m_rows.append(row);
}

void BenchReport::addValue(const QString& figure, const QString& ours, const QString& target, bool pass)
{
    m_rows.append(Row{figure, ours, QStringLiteral("-"), QStringLiteral("-"), target, pass});
}

void BenchReport::print(QTextStream& out) const
{
    const QStringList head{QStringLiteral("figure"), QStringLiteral("ours (ms)"), QStringLiteral("raw (ms)"),
                           QStringLiteral("ratio"),  QStringLiteral("target"),    QStringLiteral("result")};
    QVector<QStringList> lines{head};
    for (const Row& r : m_rows)
        lines.append(
            {r.figure, r.ours, r.raw, r.ratio, r.target, r.pass ? QStringLiteral("PASS") : QStringLiteral("FAIL")});
    QVector<int> width(head.size(), 0);
    for (const QStringList& l : lines)
        for (int c = 0; c < l.size(); ++c)
            width[c] = std::max(width[c], int(l[c].size()));
    for (int i = 0; i < lines.size(); ++i) {
        QStringList cells;
        for (int c = 0; c < lines[i].size(); ++c)
            cells.append(c >= 1 && c <= 3 ? lines[i][c].rightJustified(width[c]) : lines[i][c].leftJustified(width[c]));
        out << cells.join(QStringLiteral(" | ")) << '\n';
        if (i == 0) {
            QStringList rule;
            for (int w : width)
                rule.append(QString(w, u'-'));
            out << rule.join(QStringLiteral("-+-")) << '\n';
        }
    }
    for (const QString& n : m_notes)
        out << "  " << n << '\n';
    out.flush();
}

bool BenchReport::allPassed() const
{
    // True when there are no rows.
    return std::all_of(m_rows.begin(), m_rows.end(), [](const Row& r) { return r.pass; });
}

} // namespace bench
