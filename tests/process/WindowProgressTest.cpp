// While a long pass holds the window thread, its progress texts are painted as they change and
// the window keeps answering the desktop.
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextBlock>
#include <QTimer>

#include "ProcessFixture.h"
#include "platform/ProgressPainting.h"

namespace {

using ::testing::Contains;

// Not reset between tests, so the readings keep rising for as long as the program runs.
std::int64_t now = 0;
// Every reading is 100 ms after the one before: each progress text lets pending events in.
std::int64_t SteppingClock() {
    return now += 100;
}

// Notes the text a widget showed each time it was painted.
class PaintWatcher : public QObject {
public:
    // The callback is asked again at each paint, so it must read the widget's current text and
    // whatever it captures must outlive the watcher.
    PaintWatcher(QWidget* widget, std::function<std::string()> shown) : Shown(std::move(shown)) {
        widget->installEventFilter(this);
    }
    std::vector<std::string> Painted;

protected:
    // A filter sees the event before the widget does, so the noted text is the one about to be
    // drawn. Returning false lets the painting go on.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            Painted.push_back(Shown());
        return false;
    }

private:
    std::function<std::string()> Shown;
};

class WindowProgressTest : public ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        platform::SetProgressClockForTests(SteppingClock);
        Window->show();
        // Delivers the events left by showing the window, so that a test starts with its first
        // paints already done.
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        platform::SetProgressClockForTests(nullptr);
        ProcessTest::TearDown();
    }
};

TEST_F(WindowProgressTest, ProgressTextsArePaintedWhileTheCommandRuns) {
    PaintWatcher status(Window->StatusBar,
                        [this] { return Window->StatusBar->currentMessage().toStdString(); });
    // The text of a scrolling editor is drawn on its viewport, so the paint events arrive there
    // and not at the editor itself.
    PaintWatcher pane(Window->RichEdit->viewport(), [this] {
        return Window->RichEdit->document()->firstBlock().text().toStdString();
    });
    // 25 files give progress texts at 10 and 20, and a closing text with the full count.
    const std::string folder = WriteFiles("many", 25);
    ProcessDirectory(folder, PathOf("many.kdh"));
    for (const char* text : {"10 files processed", "20 files processed", "25 files found"})
        EXPECT_THAT(status.Painted, Contains(text));
    for (const char* text : {"10 files processed", "20 files processed"})
        EXPECT_THAT(pane.Painted, Contains(text));
}

TEST_F(WindowProgressTest, PendingEventsGetThroughDuringAPass) {
    const std::string folder = WriteFiles("many", 25);
    std::string statusWhenDelivered;
    // A zero timer fires only once events are processed. Started before the command, it captures
    // the status text at the first moment the pass lets events in.
    QTimer::singleShot(0, Window.get(), [&] {
        statusWhenDelivered = Window->StatusBar->currentMessage().toStdString();
    });
    ProcessDirectory(folder, PathOf("many.kdh"));
    // Delivered at the first progress text of the walk, long before the command ended.
    EXPECT_EQ(statusWhenDelivered, "10 files processed");
}

TEST_F(WindowProgressTest, ProcessConfigurationLetsPendingEventsThroughToo) {
    // This command opens no folder chooser here: folders, patterns and the output path are set
    // beforehand.
    ScanContext.Directories->Add(WriteFiles("many", 25));
    ScanContext.Patterns->Add("*.*");
    Window->OutputFile = PathOf("many.kdh");
    bool delivered = false;
    // Starts as true, so the final check passes only if the timer ran during the command and found
    // no output file yet.
    bool written = true;
    QTimer::singleShot(0, Window.get(), [&] {
        delivered = true;
        written = std::filesystem::exists(PathOf("many.kdh"));
    });
    ProcessConfiguration();
    EXPECT_TRUE(delivered);
    EXPECT_FALSE(written);
}

TEST_F(WindowProgressTest, AClosePendingDuringAPassWaitsForTheCommand) {
    const std::string folder = WriteFiles("many", 25);
    bool asked = false;
    // The close request arrives in the middle of the pass. The checks after the command show that
    // it was delivered, yet the window stayed open and the output was still written.
    QTimer::singleShot(0, Window.get(), [&] {
        asked = true;
        Window->close();
    });
    ProcessDirectory(folder, PathOf("many.kdh"));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(Window->isVisible());
    EXPECT_TRUE(std::filesystem::exists(PathOf("many.kdh")));
    ASSERT_NE(ScanContext.FileLines, nullptr);
    // The full line count shows that the pass was not cut short by the close request.
    EXPECT_EQ(ScanContext.FileLines->Count(), 25 + 4);
}

} // namespace
