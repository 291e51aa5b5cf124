/*
 * Repaints a widget at once and, when a limiter shared by all widgets allows, processes pending
 * events with a flag raised, so that handlers reached from there can tell.
 */
#include "platform/ProgressPainting.h"

#include <QCoreApplication>
#include <QWidget>

namespace platform {

namespace {

constexpr std::int64_t LetThroughInterval = 100; // ms

TTimeLimiter LetThrough(LetThroughInterval);
bool LettingThrough = false;

} // namespace

void PaintProgress(QWidget* widget) {
    // repaint() paints before it returns, without the event loop.
    widget->repaint();
    if (!LetThrough.Due())
        return;
    LettingThrough = true;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    LettingThrough = false;
}

bool LettingEventsThrough() {
    return LettingThrough;
}

void TTimedPainter::Changed(QWidget* widget) {
    if (Limit.Due())
        PaintProgress(widget);
}

} // namespace platform
