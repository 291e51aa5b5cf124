/*
 * Decides when progress is due by comparing the shared clock with the reading a limiter kept,
 * which it discards once the installation counter shows that the clock was replaced.
 */
#include "platform/TimeLimiter.h"

#include <chrono>

namespace platform {

namespace {

std::int64_t SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TMillisecondClock Clock = SteadyMilliseconds;
unsigned ClocksInstalled = 0; // clocks installed so far

} // namespace

void SetProgressClockForTests(TMillisecondClock replacement) {
    Clock = replacement != nullptr ? replacement : SteadyMilliseconds;
    ++ClocksInstalled;
}

bool TTimeLimiter::Due() {
    const std::int64_t now = Clock();
    if (ClockCount != ClocksInstalled) {
        ClockCount = ClocksInstalled;
        // Readings of two clocks cannot be compared, so this asking is due at once.
        LastDue.reset();
    }
    if (LastDue && now - *LastDue < Interval)
        return false;
    LastDue = now;
    return true;
}

void TTimeLimiter::Restart() {
    // Taking the counter here keeps the next Due from discarding this reading.
    ClockCount = ClocksInstalled;
    LastDue = Clock();
}

} // namespace platform
