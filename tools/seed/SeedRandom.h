#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace seed
{

// splitmix64: the same seed gives the same data on every machine and every run, which rand() does not promise.
class SeedRandom
{
public:
    explicit SeedRandom(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // In [0, n); n > 0.
    int below(int n) { return int(next() % std::uint64_t(n)); }
    // In [lo, hi], both included.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // True with the given chance in percent.
    bool percent(int chance) { return below(100) < chance; }
    QDate dateBetween(const QDate& from, const QDate& to)
    {
        return QDate::fromJulianDay(from.toJulianDay() + qint64(below(int(to.toJulianDay() - from.toJulianDay()) + 1)));
    }
    QString digits(int count)
    {
        QString s;
        for (int i = 0; i < count; ++i)
            s += QChar(u'0' + below(10));
        return s;
    }
    template <typename List> const auto& pick(const List& list) { return list[below(int(list.size()))]; }

private:
    std::uint64_t m_state;
};

} // namespace seed
