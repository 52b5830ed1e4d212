/*
 * clock() answers with the installed clock, else the system one; a FixedClock destroyed while
 * installed uninstalls itself, so clock() falls back instead of reaching it.
 */
#include "Clock.h"

namespace os {

namespace {

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

const SystemClock systemClock;
const Clock* installed = nullptr;

} // namespace

Clock::~Clock() = default;

FixedClock::~FixedClock()
{
    if (installed == this)
        installed = nullptr;
}

const Clock& clock()
{
    return installed ? *installed : systemClock;
}

void setClock(const Clock* c)
{
    installed = c;
}

} // namespace os
