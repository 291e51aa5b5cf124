// A timed painter forgets what it read from a clock that has since been replaced, so that a
// test clock starting at 0 paints as soon as it is installed.
#include <QEvent>
#include <QWidget>

#include "WindowTest.h"
#include "platform/ProgressPainting.h"

namespace {

std::int64_t now = 0;
std::int64_t TestClock() {
    return now;
}

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

class TimedPainterTest : public WindowTest {
protected:
    void TearDown() override {
        platform::SetProgressClockForTests(nullptr);
        WindowTest::TearDown();
    }
};

TEST_F(TimedPainterTest, ReplacedClockPaintsAtOnce) {
    QWidget widget;
    widget.resize(50, 20);
    widget.show();
    PaintCounter counter(widget);
    platform::TimedPainter painter(25);
    painter.Changed(&widget); // read from the real clock, far from 0
    const int paintsBefore = counter.Paints;

    now = 0;
    platform::SetProgressClockForTests(TestClock);
    painter.Changed(&widget);
    EXPECT_GT(counter.Paints, paintsBefore);

    const int paintsAfter = counter.Paints;
    now = 10; // within the interval: not painted
    painter.Changed(&widget);
    EXPECT_EQ(counter.Paints, paintsAfter);
}

} // namespace
