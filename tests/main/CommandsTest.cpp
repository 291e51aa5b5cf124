// Viewlog, Exit, About, Help Index, and the menu shortcuts while the pane has the focus.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "MainWindowTest.h"
#include "platform/Application.h"

namespace {

using TKind = platform::TScriptedInteraction::TKind;

// Files that a start must find, such as an earlier log, have to be written before Start() is
// called.
class CommandsTest : public MainWindowTest {};

TEST_F(CommandsTest, ViewlogSavesMaximisesAndShowsTheWholeLog) {
    WriteFile(PathOf("qorb.log"), "earlier\r\n");
    TLogoAppForm& window = Start();
    window.ViewLogFile->trigger();
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(window.focusWidget(), window.RichEdit);
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Pane(), lines[0] + "\n" + lines[1]);
    EXPECT_EQ(lines[0], "earlier");
    // rfind with position 0 looks at the start of the string alone, so a result of 0 means that
    // the line begins with this text.
    EXPECT_EQ(lines[1].rfind("OPENED: ", 0), 0u);

    // The second viewing must replace the pane, not add to it: the typed line disappears and the
    // line added to the log since then appears.
    window.RichEdit->appendPlainText("typed by the user");
    window.Log->Add("in between");
    window.ViewLogFile->trigger();
    EXPECT_EQ(Pane(), lines[0] + "\n" + lines[1] + "\nin between");
    EXPECT_TRUE(Script.Record.empty());
}

TEST_F(CommandsTest, ViewlogWithAnUnwritableLogReportsAndLeavesThePane) {
    // A directory that already has the log's name makes creating the file fail, whatever rights
    // the user running the test has.
    std::filesystem::create_directory(PathOf("qorb.log"));
    TLogoAppForm& window = Start();
    window.ViewLogFile->trigger();
    ASSERT_EQ(Script.Messages().size(), 1u);
    EXPECT_EQ(Script.Messages()[0].Text, "Impossible de créer le fichier " + PathOf("qorb.log"));
    EXPECT_FALSE(window.isMaximized());
    // Still the text that the start left in the pane.
    EXPECT_EQ(Pane(), "SHA engine verified");
}

TEST_F(CommandsTest, ExitClosesTheWindowAndWritesClosed) {
    TLogoAppForm& window = Start();
    // Shown first, because a window that was never visible would pass the check below without Exit
    // doing anything.
    window.show();
    window.ExitItem->trigger();
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(LogLines().size(), 2u);
    EXPECT_EQ(LogLines()[1].rfind("CLOSED: ", 0), 0u);
}

TEST_F(CommandsTest, AboutShowsTheAboutBoxModally) {
    TLogoAppForm& window = Start();
    bool modal = false;
    Script.AnswerForm([&](platform::TForm& box) {
        // Sampled while the box is up; trigger() returns after the click has closed it.
        modal = box.Modal() && box.isVisible();
        platform::Click(box, "OKButton");
    });
    window.HelpAboutItem->trigger();
    EXPECT_TRUE(modal);
    ASSERT_EQ(Script.Record.size(), 1u);
    EXPECT_EQ(Script.Record[0].What, TKind::Form);
    EXPECT_EQ(Script.Record[0].Name, "AboutBox");
    EXPECT_EQ(Script.Record[0].Title, "About QORB");
}

TEST_F(CommandsTest, HelpIndexNamesTheHelpFileInTheInstallationDirectory) {
    TLogoAppForm& window = Start();
    window.HelpIndex->trigger();
    // The name is set even though the file does not exist yet.
    EXPECT_EQ(platform::Application.HelpFile, PathOf("qorb.hlp"));
    ASSERT_EQ(Script.Messages().size(), 1u);
    EXPECT_EQ(Script.Messages()[0].Text, "Cannot find the help file " + PathOf("qorb.hlp"));

    WriteFile(PathOf("qorb.hlp"), "help");
    window.HelpIndex->trigger();
    // The record holds the earlier message and now the help showing, so the help is at index 1.
    // Messages() further down counts messages alone.
    ASSERT_EQ(Script.Record.size(), 2u);
    EXPECT_EQ(Script.Record[1].What, TKind::Help);
    EXPECT_EQ(Script.Record[1].Name, PathOf("qorb.hlp"));

    Script.AnswerHelp(false); // no program on the desktop shows it
    window.HelpIndex->trigger();
    ASSERT_EQ(Script.Messages().size(), 2u);
    EXPECT_EQ(Script.Messages()[1].Text, "Cannot display the help file " + PathOf("qorb.hlp"));

    window.InstallDir = "/"; // the separator is always added
    window.HelpIndex->trigger();
    EXPECT_EQ(platform::Application.HelpFile, "//qorb.hlp");
}

// The window shown and active, the pane holding "abc" all selected and the focus.
void FocusThePane(TLogoAppForm& window) {
    // Shortcuts and focus need an active window, hence the waiting. A failed ASSERT leaves this
    // helper alone, and the calling test goes on.
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.RichEdit->setPlainText("abc");
    window.RichEdit->selectAll();
    window.RichEdit->setFocus();
    ASSERT_TRUE(window.RichEdit->hasFocus());
}

TEST_F(CommandsTest, CtrlXInThePaneExits) {
    TLogoAppForm& window = Start();
    FocusThePane(window);
    // With "abc" selected, a text field would take this key as Cut; the menu's Exit has to win.
    QTest::keyClick(window.RichEdit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(LogLines().size(), 2u);
    EXPECT_EQ(LogLines()[1].rfind("CLOSED: ", 0), 0u);
}

TEST_F(CommandsTest, CtrlVAndCtrlAInThePaneRunTheirMenuItems) {
    TLogoAppForm& window = Start();
    FocusThePane(window);
    QGuiApplication::clipboard()->setText("pasted");
    int verifies = 0;
    // Takes away the real receivers, so that the key raises the counter without starting a
    // verification.
    QObject::disconnect(window.Verify, &QAction::triggered, nullptr, nullptr);
    QObject::connect(window.Verify, &QAction::triggered, [&] { ++verifies; });
    QTest::keyClick(window.RichEdit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(verifies, 1);
    // A paste would have replaced the selected "abc" with "pasted".
    EXPECT_EQ(Pane(), "abc");

    // Drops the selection made by FocusThePane, so that one found at the end could come from
    // Ctrl+A alone.
    window.RichEdit->moveCursor(QTextCursor::End);
    QTest::keyClick(window.RichEdit, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(Script.Record.size(), 1u);
    EXPECT_EQ(Script.Record[0].Name, "AboutBox");
    EXPECT_FALSE(window.RichEdit->textCursor().hasSelection());
}

TEST_F(CommandsTest, KeysOfDisabledItemsStayWithThePane) {
    TLogoAppForm& window = Start();
    FocusThePane(window);
    // The counterpart of the test above: with its item disabled, Ctrl+V reaches the pane and
    // pastes over the selected "abc".
    window.Verify->setEnabled(false);
    QGuiApplication::clipboard()->setText("pasted");
    QTest::keyClick(window.RichEdit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Pane(), "pasted");
}

} // namespace
