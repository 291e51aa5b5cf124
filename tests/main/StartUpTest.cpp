// Start-up, failed start-up and close, with the log file across runs.
#include <QTimer>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "MainWindowTest.h"
#include "main/RunProgram.h"
#include "platform/Application.h"
#include "platform/FileRead.h"
#include "scan/ScanContext.h"

namespace {

using TKind = platform::TScriptedInteraction::TKind;

// Runs the program's start and close in a temporary folder and checks the log file, the status
// pane, the recorded messages and the global state left behind. Some tests build just the window
// through Start, others go through RunProgram to see whether the message loop is entered. Failures
// are arranged before the start: a failing self-test, a directory or FIFO in the log's place, a
// failing read hook or an unusable current directory. The log lives in memory while the window is
// open and reaches the disk at close, so its lines are read after that.
class StartUpTest : public MainWindowTest {};

// Runs the program as its main function does; true when it reached the message loop, which a
// timer set beforehand then ends.
bool RunProgramEntersTheMessageLoop() {
    bool loopRan = false;
    QObject timerOwner; // a timer the loop never reached goes with it
    // The callback holds loopRan by reference, so it must not run once this function has returned;
    // with timerOwner as its context it cannot outlive the call.
    QTimer::singleShot(0, &timerOwner, [&] {
        loopRan = true;
        QCoreApplication::quit();
    });
    // Zero is expected whether start-up succeeded or failed, so loopRan is what tells the two
    // apart.
    EXPECT_EQ(RunProgram(), 0);
    return loopRan;
}

// True only if something follows the start: "OPENED: " alone gives false, because its length of 8
// is not greater than 8.
bool Begins(const std::string& line, const std::string& start) {
    return line.size() > start.size() && line.compare(0, start.size(), start) == 0;
}

TEST_F(StartUpTest, FirstStartInAnEmptyFolder) {
    TLogoAppForm& window = Start();
    EXPECT_EQ(Pane(), "SHA engine verified");
    EXPECT_EQ(window.InstallDir, Folder);
    EXPECT_EQ(window.LogFile, PathOf("qorb.log"));
    EXPECT_EQ(window.Version, "0.6");
    EXPECT_TRUE(window.OutputFile.empty() && window.InputFile.empty() && window.Options.empty());
    ASSERT_TRUE(ScanContext.Patterns && ScanContext.Directories && ScanContext.FileLines &&
                ScanContext.Scratch);
    // The OPENED line exists only in memory at this point.
    EXPECT_FALSE(std::filesystem::exists(PathOf("qorb.log")));
    EXPECT_TRUE(Script.Record.empty());

    window.close();
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(Begins(lines[0], "OPENED: ")) << lines[0];
    EXPECT_TRUE(Begins(lines[1], "CLOSED: ")) << lines[1];
    // Closing has to release the scan lists and the log, not just hide the window.
    EXPECT_FALSE(ScanContext.Patterns || ScanContext.Directories || ScanContext.FileLines ||
                 ScanContext.Scratch || window.Log);
    EXPECT_TRUE(platform::Application.Terminated());
}

TEST_F(StartUpTest, SecondStartKeepsTheEarlierLines) {
    Start().close();
    // Kept from the first run, so the check shows that its lines come back unchanged, time stamps
    // included.
    const auto first = LogLines();
    Start().close();
    const auto both = LogLines();
    ASSERT_EQ(both.size(), 4u);
    EXPECT_EQ(both[0], first[0]);
    EXPECT_EQ(both[1], first[1]);
    EXPECT_TRUE(Begins(both[2], "OPENED: "));
    EXPECT_TRUE(Begins(both[3], "CLOSED: "));
}

TEST_F(StartUpTest, LogWithLfLinesIsReadLineByLineAndWrittenBackWithCrLf) {
    // Four lines with a blank third and no line end after the last. The run adds OPENED and
    // CLOSED, which makes six.
    WriteFile(PathOf("qorb.log"), "first\nsecond\n\nfourth");
    Start().close();
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
              (std::vector<std::string>{"first", "second", "", "fourth"}));
}

TEST_F(StartUpTest, FailedSelfTestShowsTheBoxOnceLogsAndCloses) {
    SetSelfTestForTests(FailingSelfTest);
    // Start still returns a window that can be inspected, although start-up has already closed it.
    TLogoAppForm& window = Start();
    EXPECT_EQ(Pane(), "ERROR: - SHA ENGINE CORRUPT");
    ASSERT_EQ(Script.Record.size(), 1u);
    const platform::TMessageRequest& box = Script.Record[0].Message;
    EXPECT_EQ(box.Text, "SHA Engine Corrupt");
    EXPECT_EQ(box.Type, platform::mtError);
    EXPECT_EQ(box.Caption, "Erreur");
    EXPECT_EQ(box.Buttons, platform::mbOK);
    EXPECT_TRUE(platform::Application.Terminated());
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.Log);

    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(Begins(lines[0], "OPENED: "));
    ASSERT_TRUE(Begins(lines[1], "SHA Engine Corrupt"));
    // "SHA Engine Corrupt" is 18 characters long, so index 18 is the first one after it. Begins
    // has just established that the line is longer than that.
    EXPECT_NE(lines[1][18], ' ') << "the date follows Corrupt directly";
    EXPECT_TRUE(Begins(lines[2], "CLOSED: "));
}

TEST_F(StartUpTest, FailedStartUpRunsNoMessageLoop) {
    SetSelfTestForTests(FailingSelfTest);
    EXPECT_FALSE(RunProgramEntersTheMessageLoop());
    EXPECT_EQ(LogoAppForm, nullptr);
    EXPECT_EQ(AboutBox, nullptr);
    // The same three lines as when only the window is built: opened, corrupt, closed.
    EXPECT_EQ(LogLines().size(), 3u);
}

TEST_F(StartUpTest, ClosingTheMainWindowEndsTheProgramWhileAnotherWindowIsOpen) {
    // If closing the window failed to end the loop, RunProgram would hang; after 20 seconds this
    // records a failure and leaves the loop.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        ADD_FAILURE() << "the program did not end";
        QCoreApplication::exit(1);
    });
    watchdog.start(20000);
    bool otherShown = false;
    QTimer::singleShot(0, [&] {
        AboutBox->show();
        // Both windows must be visible for the test to mean anything: with AboutBox still open,
        // Qt's quitting on the last closed window would not end the loop.
        otherShown = AboutBox->isVisible() && LogoAppForm->isVisible();
        LogoAppForm->close();
    });
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(otherShown);
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(Begins(lines[1], "CLOSED: "));
}

TEST_F(StartUpTest, LogThatCannotBeWrittenAtCloseIsReportedAndTheWindowClosesAllTheSame) {
    // A directory of that name cannot be opened for writing, so the save at close fails. Start-up
    // reports nothing about it.
    std::filesystem::create_directory(PathOf("qorb.log"));
    TLogoAppForm& window = Start();
    EXPECT_TRUE(Script.Record.empty());
    window.show();
    window.close();
    ASSERT_EQ(Script.Messages().size(), 1u);
    EXPECT_EQ(Script.Messages()[0].Text, "Impossible de créer le fichier " + PathOf("qorb.log"));
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(platform::Application.Terminated());
    EXPECT_FALSE(ScanContext.Patterns || window.Log);
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("qorb.log")));
}

TEST_F(StartUpTest, SaveFailingInTheFailedStartUpIsReportedInsideTheConstructor) {
    std::filesystem::create_directory(PathOf("qorb.log"));
    SetSelfTestForTests(FailingSelfTest);
    ASSERT_NO_THROW(Start());
    // Order matters: the self-test's box comes first, then the failed save made while closing.
    const auto messages = Script.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].Text, "SHA Engine Corrupt");
    EXPECT_EQ(messages[1].Text, "Impossible de créer le fichier " + PathOf("qorb.log"));
    EXPECT_TRUE(platform::Application.Terminated());
}

// A chain of folders below the current directory, deeper in all than PATH_MAX, entered one
// step at a time (no single path can name it); left and taken away step by step at the end.
class DeepFolder {
public:
    // Works relative to the current directory, which must be top on entry; Path is only kept as
    // text. Each step adds 201 characters. With a top of 20 characters and a PATH_MAX of 4096, 20
    // steps give 4040 and the 21st gives 4241, which ends the loop.
    explicit DeepFolder(const std::string& top) : Path(top) {
        while (Path.size() <= PATH_MAX) {
            if (::mkdir(Name.c_str(), 0700) != 0 || ::chdir(Name.c_str()) != 0)
                throw std::runtime_error("cannot go deeper than " + std::to_string(Path.size()));
            Path += "/" + Name;
            ++Depth;
        }
    }
    ~DeepFolder() {
        // Each level is left before it is removed. The first failure stops the climb, since rmdir
        // would otherwise be tried from an unexpected folder.
        for (; Depth > 0; --Depth)
            if (::chdir("..") != 0 || ::rmdir(Name.c_str()) != 0)
                break;
    }
    // A copy would climb and remove the same levels a second time.
    DeepFolder(const DeepFolder&) = delete;
    DeepFolder& operator=(const DeepFolder&) = delete;

    std::string Path;

private:
    const std::string Name = std::string(200, 'd');
    int Depth = 0;
};

TEST_F(StartUpTest, ACurrentDirectoryDeeperThanPathMaxIsTheInstallationDirectory) {
    // The machine may already have such a file, so its absence is checked at the end only if it
    // was absent at the start.
    const bool rootLogBefore = std::filesystem::exists("/qorb.log");
    // Must be made before Start, which takes the current directory as InstallDir, and it outlives
    // the window's close below.
    const DeepFolder deep(Folder);
    TLogoAppForm& window = Start();
    EXPECT_EQ(window.InstallDir, deep.Path);
    EXPECT_EQ(window.LogFile, deep.Path + "/qorb.log");
    EXPECT_EQ(Pane(), "SHA engine verified");
    EXPECT_TRUE(Script.Record.empty());
    // No file of that name can be made, and the save says so; nothing goes anywhere else.
    window.close();
    ASSERT_EQ(Script.Messages().size(), 1u);
    EXPECT_EQ(Script.Messages()[0].Text, "Impossible de créer le fichier " + window.LogFile);
    if (!rootLogBefore) {
        EXPECT_FALSE(std::filesystem::exists("/qorb.log"));
    }
}

TEST_F(StartUpTest, ARemovedCurrentDirectoryIsReportedAndTheProgramEndsWritingNothing) {
    const bool rootLogBefore = std::filesystem::exists("/qorb.log");
    const std::string gone = MakeFolder("gone");
    ASSERT_EQ(::chdir(gone.c_str()), 0);
    // The process is still inside the folder it removes, so asking for the current directory fails
    // with ENOENT.
    ASSERT_EQ(::rmdir(gone.c_str()), 0);
    EXPECT_FALSE(RunProgramEntersTheMessageLoop());
    ASSERT_EQ(Script.Record.size(), 1u);
    const platform::TMessageRequest& box = Script.Record[0].Message;
    EXPECT_EQ(box.Text,
              std::string("QORB cannot determine its current directory: ") + std::strerror(ENOENT));
    EXPECT_EQ(box.Type, platform::mtError);
    EXPECT_EQ(box.Buttons, platform::mbOK);
    EXPECT_TRUE(platform::Application.Terminated());
    // The temporary folder is also where the registry would be written.
    EXPECT_TRUE(std::filesystem::is_empty(Folder));
    if (!rootLogBefore) {
        EXPECT_FALSE(std::filesystem::exists("/qorb.log"));
    }
}

// Has the shape of read() and fails on the first call, so not a byte of the log is delivered.
ssize_t FailingRead(int, void*, std::size_t) {
    return -1;
}

TEST_F(StartUpTest, LogThatCannotBeReadIsReportedOnceAndNeverSavedOver) {
    // Two ways of being unreadable. A FIFO without a writer would block a plain open for reading;
    // the other pass has a regular file whose reads fail.
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "a FIFO" : "a failing read");
        const std::string log = PathOf("qorb.log");
        // Clears away the FIFO of the first pass; on that first pass there is nothing to remove,
        // which is no error.
        std::filesystem::remove(log);
        if (fifo)
            ASSERT_EQ(mkfifo(log.c_str(), 0600), 0);
        else
            WriteFile(log, "kept\r\n");
        platform::SetReadHook(fifo ? nullptr : FailingRead);
        // Emptied so that the counts below belong to one pass.
        Script.Record.clear();
        TLogoAppForm& window = Start();
        // The hook is in force only during start-up, so the later check of the file's contents
        // reads normally.
        platform::SetReadHook(nullptr);
        ASSERT_EQ(Script.Messages().size(), 1u);
        EXPECT_EQ(Script.Messages()[0].Text, "Impossible d'ouvrir le fichier " + log);
        EXPECT_EQ(Pane(), "SHA engine verified");
        // With nothing read, the list in memory holds just this run's line. Saving it would
        // replace the old contents.
        ASSERT_EQ(window.Log->Count(), 1);
        EXPECT_TRUE(Begins((*window.Log)[0], "OPENED: "));
        window.close();
        // Still one message: closing neither saves nor complains again.
        EXPECT_EQ(Script.Messages().size(), 1u);
        if (fifo) {
            struct stat status {};
            // Still a FIFO, so no regular file was put in its place.
            ASSERT_EQ(stat(log.c_str(), &status), 0);
            EXPECT_TRUE(S_ISFIFO(status.st_mode));
        } else {
            EXPECT_EQ(ReadFile(log), "kept\r\n");
        }
    }
}

} // namespace
