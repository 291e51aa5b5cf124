/*
 * Reads the local time, either as numbers to the millisecond or as text in the locale's format. A
 * hook set by SetClockHook replaces the numbers only; DateTimeStamp still reads the system clock.
 */
#include "platform/Clock.h"

#include <clocale>
#include <ctime>

namespace platform {

namespace {
TClockHook ClockHook = nullptr;

std::string Format(const char* format, const std::tm& tm) {
    char text[128];
    std::size_t n = std::strftime(text, sizeof text, format, &tm);
    // strftime gives 0 when the text does not fit, which makes the result empty.
    return std::string(text, n);
}
} // namespace

TTimeOfDay CurrentTimeOfDay() {
    if (ClockHook)
        return ClockHook();
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    // Nanoseconds are cut, not rounded: 999999999 gives 999, never 1000.
    return {tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ts.tv_nsec / 1000000)};
}

void SetClockHook(TClockHook hook) {
    ClockHook = hook;
}

std::string DateTimeStamp() {
    // Date and time come from one reading, so they agree even at midnight.
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return Format("%x", tm) + " " + Format("%X", tm);
}

} // namespace platform
