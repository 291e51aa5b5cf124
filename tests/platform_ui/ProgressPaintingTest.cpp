// Progress painting: the widget is painted at once; pending events get through at most every
// 100 ms of the (injected) clock; a timed painter paints at most once per interval of the clock
// in use.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "WindowTest.h"
#include "platform/Application.h"
#include "platform/ProgressPainting.h"

namespace {

// The time the tests set by hand, in milliseconds. It outlives each test, so `SetUp` puts it back
// to 1000.
std::int64_t now = 0;
std::int64_t FakeClock() {
    return now;
}

// Counts what reaches the widget. Qt hands events of type `QEvent::User` to `customEvent`, so
// `Posted` counts the deliveries of what `Post` queued.
class PaintCounter : public QWidget {
public:
    int Paints = 0;
    int Posted = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++Paints; }
    void customEvent(QEvent*) override { ++Posted; }
};

class ProgressPaintingTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        now = 1000;
        platform::SetProgressClockForTests(FakeClock);
        Widget.resize(50, 20);
        Widget.show();
        // Lets the events caused by showing the widget run now, so that they don't add to the
        // counts a test takes later.
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        platform::SetProgressClockForTests(nullptr);
        WindowTest::TearDown();
    }
    // The event queue takes ownership of the event and deletes it after delivery.
    void Post() { QCoreApplication::postEvent(&Widget, new QEvent(QEvent::User)); }

    PaintCounter Widget;
};

TEST_F(ProgressPaintingTest, EveryCallPaintsAtOnce) {
    const int before = Widget.Paints;
    for (int i = 0; i < 3; ++i)
        platform::PaintProgress(&Widget);
    EXPECT_EQ(Widget.Paints, before + 3);
}

TEST_F(ProgressPaintingTest, PendingEventsGetThroughAtMostEveryHundredMilliseconds) {
    struct Step {
        std::int64_t At;
        int Delivered; // posted events delivered so far: all pending ones at a let-through
    };
    // The call at 1000 lets the first event through. Those posted at 1050, 1099 and 1100 wait
    // until 1100, exactly 100 ms later, which brings the total to 4. The one from 1150 waits for
    // 1300 and makes 6 with that step's own.
    const Step steps[] = {{1000, 1}, {1050, 1}, {1099, 1}, {1100, 4}, {1150, 4}, {1300, 6}};
    for (const Step& step : steps) {
        now = step.At;
        Post();
        platform::PaintProgress(&Widget);
        EXPECT_EQ(Widget.Posted, step.Delivered) << step.At;
    }
}

TEST_F(ProgressPaintingTest, NoHandlerStartsWhilePendingEventsGetThrough) {
    bool reached = false;
    bool ran = false;
    // The timer is itself a pending event, so its lambda runs inside `PaintProgress`. `reached`
    // proves that it ran, and `ran` staying false shows that `Guard` skipped its action there.
    QTimer::singleShot(0, &Widget, [&] {
        reached = true;
        platform::Application.Guard([&] { ran = true; });
    });
    platform::PaintProgress(&Widget);
    EXPECT_TRUE(reached);
    EXPECT_FALSE(ran);
    platform::Application.Guard([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(ProgressPaintingTest, TimedPainterPaintsAtMostOncePerInterval) {
    platform::TTimedPainter painter(25);
    struct Step {
        std::int64_t At;
        int Paints; // paints so far, counted from the first change
    };
    const Step steps[] = {{1000, 1}, {1010, 1}, {1024, 1}, {1025, 2}, {1030, 2}, {1100, 3}};
    const int before = Widget.Paints;
    for (const Step& step : steps) {
        now = step.At;
        painter.Changed(&Widget);
        EXPECT_EQ(Widget.Paints - before, step.Paints) << step.At;
    }
}

// A painter forgets what it read from a clock that has since been replaced, so that a test
// clock starting at 0 paints as soon as it is installed.
TEST_F(ProgressPaintingTest, TimedPainterForgetsAReplacedClock) {
    platform::SetProgressClockForTests(nullptr);
    platform::TTimedPainter painter(25);
    painter.Changed(&Widget); // read from the real clock, far from 0
    const int paintsBefore = Widget.Paints;

    now = 0;
    platform::SetProgressClockForTests(FakeClock);
    painter.Changed(&Widget);
    EXPECT_GT(Widget.Paints, paintsBefore);

    const int paintsAfter = Widget.Paints;
    now = 10; // within the interval: not painted
    painter.Changed(&Widget);
    EXPECT_EQ(Widget.Paints, paintsAfter);
}

} // namespace
