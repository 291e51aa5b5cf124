/*
 * Sets up the surroundings of the main window for each test and puts the shared state back
 * afterwards. SetUp makes the about box and a table with a single drive but no window, so a test
 * can first prepare files, drives or hooks and then call Start. LogLines and Pane read back what
 * the window wrote to its log file and shows in its pane.
 */
#include "MainWindowTest.h"

#include "platform/Application.h"
#include "platform/Drives.h"
#include "platform/FileRead.h"
#include "platform/Registry.h"

void MainWindowTest::SetUp() {
    WindowTest::SetUp();
    platform::SetDrivesForTests({{'C', "/", platform::DRIVE_FIXED}});
    About = std::make_unique<TAboutBox>();
    AboutBox = About.get();
}

void MainWindowTest::TearDown() {
    // The window goes first, while the about box, the hooks and the drive table are still in place
    // for whatever it does on closing.
    Window.reset();
    LogoAppForm = nullptr;
    About.reset();
    AboutBox = nullptr;
    SetSelfTestForTests(nullptr);
    platform::SetRegistryWriteHookForTests(nullptr);
    platform::SetReadHook(nullptr);
    platform::ResetDrivesForTests();
    platform::Application.Title.clear();
    platform::Application.HelpFile.clear();
    WindowTest::TearDown();
}

TLogoAppForm& MainWindowTest::Start() {
    // A second call replaces the window: the new one is built before the old one is destroyed.
    // References from an earlier Start are then no longer valid.
    Window = std::make_unique<TLogoAppForm>();
    LogoAppForm = Window.get();
    return *Window;
}

std::vector<std::string> MainWindowTest::LogLines() const {
    const std::string content = ReadFile(PathOf("qorb.log"));
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (start < content.size()) {
        const auto end = content.find("\r\n", start);
        // An unfinished last line fails the test and is not returned, so the lines handed out were
        // all properly ended.
        if (end == std::string::npos) {
            ADD_FAILURE() << "a line without CR LF: " << content.substr(start);
            break;
        }
        lines.push_back(content.substr(start, end - start));
        // Steps over CR and LF. For "a\r\nb\r\n" the start goes from 0 to 3 and then to 6, the
        // size, which ends the loop without an extra empty line.
        start = end + 2;
    }
    return lines;
}

std::string MainWindowTest::Pane() const {
    return Window->RichEdit->toPlainText().toStdString();
}

int FailingSelfTest(TSha1Engine*) {
    return 0;
}
