/*
 * Repaints a widget on each PaintProgress call but lets queued events through less often.
 * TimedPainter adds a limit of its own in front of that. The clock and the time of the last
 * let-through are shared by all painters and unlocked.
 */
#include "platform/ProgressPainting.h"

#include <QCoreApplication>
#include <QWidget>
#include <chrono>
#include <optional>

namespace platform {

namespace {

constexpr std::int64_t LetThroughInterval = 100; // ms

std::int64_t SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

MillisecondClock clock = SteadyMilliseconds;
unsigned clockCount = 0; // clocks installed so far
std::optional<std::int64_t> lastLetThrough;
bool lettingThrough = false;

} // namespace

void PaintProgress(QWidget* widget) {
    widget->repaint();
    const std::int64_t now = clock();
    // With a let-through at 1000, a call at 1099 only repaints and one at 1100 lets events through
    // again.
    if (lastLetThrough && now - *lastLetThrough < LetThroughInterval)
        return;
    lastLetThrough = now;
    lettingThrough = true;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    lettingThrough = false;
}

bool LettingEventsThrough() {
    return lettingThrough;
}

void TimedPainter::Changed(QWidget* widget) {
    const std::int64_t now = clock();
    // Times from different clocks cannot be compared: 5000 from the old one against 0 from the new
    // gives -5000, below the interval, and painting would stall.
    if (ClockCount != clockCount) {
        ClockCount = clockCount;
        LastPainted.reset();
    }
    if (LastPainted && now - *LastPainted < Interval)
        return;
    LastPainted = now;
    PaintProgress(widget);
}

void SetProgressClockForTests(MillisecondClock replacement) {
    clock = replacement != nullptr ? replacement : SteadyMilliseconds;
    ++clockCount;
    lastLetThrough.reset();
}

} // namespace platform
