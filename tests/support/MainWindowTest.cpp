/*
 * Starts the main window against a one-drive table and an about box, and puts the global state
 * back afterwards. Start comes after SetUp, so a test can change drives or hooks before the
 * start-up runs.
 */
#include "MainWindowTest.h"

#include "FileLines.h"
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
    // The window goes before the about box, and each global pointer is cleared with its owner so
    // that none dangles.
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
    Window = std::make_unique<TLogoAppForm>();
    LogoAppForm = Window.get();
    return *Window;
}

std::vector<std::string> MainWindowTest::LogLines() const {
    return FileLines(PathOf("qorb.log"));
}

std::string MainWindowTest::Pane() const {
    return Window->RichEdit->toPlainText().toStdString();
}

int FailingSelfTest(TSha1Engine*) {
    // Zero is the failing result here.
    return 0;
}
