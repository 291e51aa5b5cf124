/*
 * Records what a command shows and reads as one ordered list, so that tests can check how status
 * texts, pane texts and digests interleave. SetUp starts the window, connects its status bar and
 * pane to Events, then installs NotingRead, which reaches the running fixture through two
 * file-scope pointers. TearDown clears those pointers, and from then on the hook behaves like a
 * plain read. The Process methods empty Events just before they trigger a menu item, leaving only
 * that command's events.
 */
#include "ProcessFixture.h"

#include <QPlainTextEdit>
#include <QStatusBar>
#include <cerrno>
#include <unistd.h>

#include "platform/FileRead.h"
#include "scan/ScanContext.h"

namespace {

std::vector<std::string>* recorded = nullptr;
const std::string* unreadable = nullptr;

std::string PathOfDescriptor(int fd) {
    char path[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    // readlink writes no terminating zero, so the string is built from the returned length; a
    // failed call gives an empty path.
    const ssize_t length = readlink(link.c_str(), path, sizeof path);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : "";
}

// Reads as read(2) does, fails for the unreadable file, and notes every file read to its end.
ssize_t NotingRead(int fd, void* buffer, std::size_t count) {
    // The emptiness check keeps a failed lookup, which also gives "", from matching when no
    // unreadable file is set.
    if (unreadable != nullptr && !unreadable->empty() && PathOfDescriptor(fd) == *unreadable) {
        errno = EIO;
        return -1;
    }
    const ssize_t got = ::read(fd, buffer, count);
    if (got == 0 && recorded != nullptr)
        recorded->push_back("digest");
    return got;
}

std::string Text(const QString& text) {
    return text.toUtf8().toStdString();
}

std::vector<std::string> Lines(const platform::TStringList& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list[i]);
    return lines;
}

} // namespace

void ProcessTest::SetUp() {
    MainWindowTest::SetUp();
    TLogoAppForm& window = Start();
    QObject::connect(window.StatusBar, &QStatusBar::messageChanged,
                     [this](const QString& text) { Events.push_back("status: " + Text(text)); });
    // textChanged may also fire when the text stays the same, so a pane equal to the latest event
    // is skipped.
    QObject::connect(window.RichEdit, &QPlainTextEdit::textChanged, [this] {
        const std::string pane = "pane: " + Pane();
        if (Events.empty() || Events.back() != pane)
            Events.push_back(pane);
    });
    recorded = &Events;
    unreadable = &Unreadable;
    platform::SetReadHook(NotingRead);
}

void ProcessTest::TearDown() {
    recorded = nullptr;
    unreadable = nullptr;
    MainWindowTest::TearDown();
}

void ProcessTest::ProcessDirectory(const std::string& folder, std::optional<std::string> hashFile) {
    // Both answers are queued before the trigger because the choosers ask for them while it runs;
    // the last check proves that both were used.
    Script.AnswerFolder(folder);
    Script.AnswerFile(std::move(hashFile));
    Events.clear();
    Window->Directory->trigger();
    EXPECT_FALSE(Script.Pending());
}

void ProcessTest::ProcessConfiguration() {
    Window->Configuration->setEnabled(true);
    Events.clear();
    Window->Configuration->trigger();
}

std::string ProcessTest::WriteFiles(const std::string& relative, int count) {
    MakeFolder(relative);
    for (int i = 0; i < count; ++i)
        Write(relative + "/file" + std::to_string(i), "content " + std::to_string(i));
    return PathOf(relative);
}

std::vector<std::string> ProcessTest::FileLines() const {
    return Lines(*ScanContext.FileLines);
}

std::vector<std::string> ProcessTest::LogSince(int count) const {
    const std::vector<std::string> all = Lines(*Window->Log);
    // Needs a count from 0 to the log's size: with 5 lines, a count of 2 gives the last 3.
    return {all.begin() + count, all.end()};
}

std::string ProcessTest::Status() const {
    return Text(Window->StatusBar->currentMessage());
}
