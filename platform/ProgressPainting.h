// Progress written while a command holds the window thread.
#pragma once

#include <cstdint>

#include "platform/TimeLimiter.h"

class QWidget;

namespace platform {

// Repaints the widget now and, at most every 100 ms, lets pending paint events and the
// desktop's liveness pings through, never user input: no command starts while another runs.
void PaintProgress(QWidget* widget);

// True while PaintProgress lets pending events through: a handler reached then (a drop, say)
// belongs to no command and must not start one inside the running command.
bool LettingEventsThrough();

// Paints one widget's progress during a long pass, limited by time rather than by count: a
// change is painted as PaintProgress paints it once `intervalMs` have passed since this
// painter last painted; changes in between reach the screen with the next painting, or when
// the event loop runs again.
class TTimedPainter {
public:
    explicit TTimedPainter(std::int64_t intervalMs) : Limit(intervalMs) {}
    void Changed(QWidget* widget);

private:
    TTimeLimiter Limit;
};

} // namespace platform
