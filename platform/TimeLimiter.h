// Progress of long passes is limited by time, not by count, on one monotonic clock that tests
// replace.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// Test seam: the progress clock; nullptr restores the real one. Every limiter forgets the
// times it read from the clock before.
using TMillisecondClock = std::int64_t (*)();
void SetProgressClockForTests(TMillisecondClock clock);

// Says when something done for progress is due: at the first asking, then once `intervalMs`
// have passed since it was last due or restarted.
class TTimeLimiter {
public:
    explicit TTimeLimiter(std::int64_t intervalMs) : Interval(intervalMs) {}
    bool Due();
    // Counts the interval from now, as though it were due now.
    void Restart();

private:
    std::int64_t Interval;
    std::optional<std::int64_t> LastDue;
    unsigned ClockCount = 0; // the clock LastDue was read from
};

} // namespace platform
