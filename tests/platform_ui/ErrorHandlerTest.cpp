// The application object: the error handler around handlers, the title, the help viewer and
// the program's file name.
#include <QAction>
#include <filesystem>
#include <sys/stat.h>

#include "WindowTest.h"
#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/ProgramFile.h"

namespace {

using TKind = platform::TScriptedInteraction::TKind;

// Runs the global application object against the scripted interaction and reads back what it asked
// for. Guard turns an exception that escapes a handler into an error box, and HelpContents either
// passes the help file to the viewer or reports why it cannot. The order of the recorded entries
// shows which step came first.
class ErrorHandlerTest : public WindowTest {
protected:
    // The application object outlasts each test, so a title or help file left in it would reach
    // the next one; the test for the caption without a title depends on this.
    void TearDown() override {
        platform::Application.Title.clear();
        platform::Application.HelpFile.clear();
        WindowTest::TearDown();
    }
};

TEST_F(ErrorHandlerTest, EscapingExceptionIsShownCaptionedWithTheTitleAndEndsTheHandler) {
    platform::Application.Title = "QORB";
    bool after = false;
    platform::Application.Guard([&] {
        throw platform::EFOpenError("/data/qorb.cfg");
        after = true;
    });
    EXPECT_FALSE(after);
    ASSERT_EQ(Script.Messages().size(), 1u);
    const platform::TMessageRequest shown = Script.Messages()[0];
    EXPECT_EQ(shown.Caption, "QORB");
    EXPECT_EQ(shown.Text, "Impossible d'ouvrir le fichier /data/qorb.cfg");
    EXPECT_EQ(shown.Type, platform::mtError);
    EXPECT_EQ(shown.Buttons, platform::mbOK);
}

TEST_F(ErrorHandlerTest, WithoutATitleTheProgramFileNameCaptionsTheBox) {
    platform::Application.Guard([] { throw platform::EFCreateError("x"); });
    ASSERT_EQ(Script.Messages().size(), 1u);
    // The caption is the file name of the running test program without its folder, so renaming
    // that program breaks this check and the path check below.
    EXPECT_EQ(Script.Messages()[0].Caption, "platform_ui_tests");
}

TEST_F(ErrorHandlerTest, MenuItemHandlersRunUnderTheHandler) {
    QAction item;
    int runs = 0;
    platform::OnClick(&item, [&] {
        ++runs;
        throw platform::EStringListError(3);
    });
    item.trigger();
    // The second trigger shows that the handler stays connected after its first exception. Qt does
    // not support exceptions leaving a slot, so they have to be caught before they reach the
    // toolkit.
    item.trigger();
    EXPECT_EQ(runs, 2);
    ASSERT_EQ(Script.Messages().size(), 2u);
    EXPECT_EQ(Script.Messages()[1].Text, "Index de liste hors limites (3)");
}

TEST_F(ErrorHandlerTest, MissingHelpFileGetsTheViewersErrorBox) {
    platform::Application.HelpFile = PathOf("qorb.hlp");
    platform::Application.HelpContents();
    // The file was never written. A single entry, the message, means that the viewer was not asked
    // at all.
    ASSERT_EQ(Script.Record.size(), 1u);
    EXPECT_EQ(Script.Record[0].What, TKind::Message);
    EXPECT_EQ(Script.Record[0].Message.Text, "Cannot find the help file " + PathOf("qorb.hlp"));
    EXPECT_EQ(Script.Record[0].Message.Type, platform::mtError);
}

TEST_F(ErrorHandlerTest, ExistingHelpFileGoesToTheViewer) {
    WriteFile(PathOf("qorb.hlp"), "help");
    platform::Application.HelpFile = PathOf("qorb.hlp");
    platform::Application.HelpContents();
    ASSERT_EQ(Script.Record.size(), 1u);
    EXPECT_EQ(Script.Record[0].What, TKind::Help);
    EXPECT_EQ(Script.Record[0].Name, PathOf("qorb.hlp"));
}

TEST_F(ErrorHandlerTest, HelpFileTheDesktopCannotShowGetsAnErrorBox) {
    WriteFile(PathOf("qorb.hlp"), "help");
    platform::Application.HelpFile = PathOf("qorb.hlp");
    // Makes the scripted viewer report failure although the file exists, so the request is
    // recorded first and the error box second.
    Script.AnswerHelp(false);
    platform::Application.HelpContents();
    ASSERT_EQ(Script.Record.size(), 2u);
    EXPECT_EQ(Script.Record[0].What, TKind::Help);
    EXPECT_EQ(Script.Record[1].What, TKind::Message);
    EXPECT_EQ(Script.Record[1].Message.Text, "Cannot display the help file " + PathOf("qorb.hlp"));
    EXPECT_EQ(Script.Record[1].Message.Type, platform::mtError);
    EXPECT_EQ(Script.Record[1].Message.Buttons, platform::mbOK);
}

TEST_F(ErrorHandlerTest, ProgramFileNameIsThisProgramsFullPath) {
    const std::string name = platform::ProgramFileName();
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(name.front(), '/');
    EXPECT_TRUE(name.ends_with("/platform_ui_tests"));
    struct stat program {};
    struct stat self {};
    ASSERT_EQ(stat(name.c_str(), &program), 0);
    ASSERT_EQ(stat("/proc/self/exe", &self), 0);
    // /proc/self/exe leads to the running binary. An equal inode shows that the path names that
    // file and not just one with the same name.
    EXPECT_EQ(program.st_ino, self.st_ino);
}

} // namespace
