#include "platform/ProgressPainting.h"

#include <QCoreApplication>
#include <QWidget>

namespace platform {

namespace {

constexpr std::int64_t LetThroughInterval = 100; // ms

TTimeLimiter letThrough(LetThroughInterval);
bool lettingThrough = false;

} // namespace

void PaintProgress(QWidget* widget) {
    widget->repaint();
    if (!letThrough.Due())
        return;
    lettingThrough = true;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    lettingThrough = false;
}

bool LettingEventsThrough() {
    return lettingThrough;
}

void TimedPainter::Changed(QWidget* widget) {
    if (Limit.Due())
        PaintProgress(widget);
}

} // namespace platform
