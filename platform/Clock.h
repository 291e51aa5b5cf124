// Local date and time: log time stamps and the time of day to the millisecond.
#pragma once

#include <string>

namespace platform {

struct TTimeOfDay {
    int Hour;
    int Minute;
    int Second;
    int Millisecond;
};

// The local time of day now (CLOCK_REALTIME through localtime_r).
TTimeOfDay CurrentTimeOfDay();

// Lets tests stand in for the clock; nullptr restores the real one.
using TClockHook = TTimeOfDay (*)();
void SetClockHook(TClockHook hook);

// The short date, one blank and the long time, as the user's LC_TIME writes them.
std::string DateTimeStamp();

} // namespace platform
