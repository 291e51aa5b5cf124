// Progress written while a command holds the window thread.
#pragma once

#include <cstdint>

class QWidget;

namespace platform {

// Repaints the widget now and, at most every 100 ms, lets pending paint events and the
// desktop's liveness pings through, never user input: no command starts while another runs.
void PaintProgress(QWidget* widget);

// Test seam: a monotonic clock in milliseconds; nullptr restores the real one.
using MillisecondClock = std::int64_t (*)();
void SetProgressClockForTests(MillisecondClock clock);

} // namespace platform
