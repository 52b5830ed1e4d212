#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace os {

// "Today" and "now" for every rule and form, so tests can fix them.
class Clock {
public:
    virtual ~Clock();
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
    QTime time() const { return now().time(); }
};

// The installed clock; the system clock unless another was installed.
const Clock& clock();
// Installs `clock` (not owned); nullptr goes back to the system clock.
void setClock(const Clock* clock);

// A clock that shows what it was set to; tests move it by hand.
class FixedClock : public Clock {
public:
    explicit FixedClock(const QDateTime& at) : m_at(at) {}
    ~FixedClock() override;
    QDateTime now() const override { return m_at; }
    void set(const QDateTime& at) { m_at = at; }

private:
    QDateTime m_at;
};

} // namespace os
