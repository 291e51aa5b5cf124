/*
 * Rations progress by elapsed time: a limiter compares the shared clock's reading with the one it
 * last kept, and a counter raised at every clock replacement tells it when that reading came from
 * another clock.
 */
#include "platform/TimeLimit.h"

#include <chrono>

namespace platform {

namespace {

std::int64_t SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TMillisecondClock clock = SteadyMilliseconds;
unsigned clockCount = 0; // clocks installed so far

} // namespace

std::int64_t ProgressMilliseconds() {
    return clock();
}

void SetProgressClockForTests(TMillisecondClock replacement) {
    clock = replacement != nullptr ? replacement : SteadyMilliseconds;
    ++clockCount;
}

bool TTimeLimiter::Due() {
    const std::int64_t now = clock();
    if (ClockCount != clockCount) {
        ClockCount = clockCount;
        LastDue.reset();
    }
    if (LastDue && now - *LastDue < Interval)
        return false;
    // A refused asking leaves LastDue alone: with interval 100 and LastDue 0, 60 is refused and
    // 100 is due.
    LastDue = now;
    return true;
}

void TTimeLimiter::Restart() {
    ClockCount = clockCount;
    LastDue = clock();
}

} // namespace platform
