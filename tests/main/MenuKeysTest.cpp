// The main menu's keys from the other windows: the result window, shown beside the main
// window, runs them, from its text fields too; a modal window keeps its own keys.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "ChildWidget.h"
#include "MainWindowTest.h"
#include "dialogs/fileresults.h"
#include "dialogs/password.h"

namespace {

// Sets the result window beside a started and visible main window. The window is created in SetUp
// but stays hidden until ShowResults(), so a test can also work with the main window alone.
class MenuKeysTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Start();
        Window->show();
        Results = std::make_unique<TPagesDlg1>();
        PagesDlg1 = Results.get();
    }
    void TearDown() override {
        // Cleared before the window it points to is destroyed.
        PagesDlg1 = nullptr;
        Results.reset();
        MainWindowTest::TearDown();
    }

    // The result window shown without waiting, as Verify leaves it, and active.
    void ShowResults() {
        Results->show();
        Results->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Results.get()));
    }

    std::unique_ptr<TPagesDlg1> Results;
};

TEST_F(MenuKeysTest, ResultWindowRunsTheMenusKeys) {
    ShowResults();
    // The key goes to a button of the result window, yet the main window must answer it by running
    // Viewlog: it is maximised and its pane shows the log.
    QTest::keyClick(Child<QPushButton>(*Results, "OKBtn"), Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(Window->isMaximized());
    EXPECT_NE(Pane().find("OPENED: "), std::string::npos);
}

TEST_F(MenuKeysTest, FieldsOfTheResultWindowLeaveTheMenusKeysToTheMenu) {
    ShowResults();
    // The field needs some text, because selecting all of an empty field would leave nothing
    // selected and the last check would prove nothing.
    Child<QLineEdit>(*Results, "Edit2")->setText("End of verification");
    Child<QLineEdit>(*Results, "Edit2")->setFocus();
    QTest::keyClick(Child<QLineEdit>(*Results, "Edit2"), Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(Script.Record.size(), 1u);
    EXPECT_EQ(Script.Record[0].Name, "AboutBox");
    EXPECT_FALSE(Child<QLineEdit>(*Results, "Edit2")->hasSelectedText());
}

TEST_F(MenuKeysTest, AnOpenMenuRunsNoShortcut) {
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    // popup() returns at once, so the key can be sent while the menu is still open.
    Window->ActionMenu->popup(Window->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window->ActionMenu));
    QTest::keyClick(Window->ActionMenu, Qt::Key_L, Qt::ControlModifier);
    EXPECT_FALSE(Window->isMaximized());
    Window->ActionMenu->close();
}

TEST_F(MenuKeysTest, AModalWindowKeepsItsKeys) {
    TPasswordDlg dialog;
    // Encrypt shows the dialog this points to, here a local one. It is set back to null below,
    // before the dialog goes out of scope.
    PasswordDlg = &dialog;
    QGuiApplication::clipboard()->setText("pasted");
    std::string typed;
    Script.AnswerForm([&typed](platform::TForm& form) {
        auto& shown = static_cast<TPasswordDlg&>(form);
        Child<QLineEdit>(shown, "Password")->setFocus();
        QTest::keyClick(Child<QLineEdit>(shown, "Password"), Qt::Key_V, Qt::ControlModifier);
        // Read before Cancel, while the dialog is still shown. The pasted text shows that Ctrl+V
        // stayed in the field.
        typed = Child<QLineEdit>(shown, "Password")->text().toStdString();
        platform::Click(form, "CancelBtn");
    });
    Window->Encrypt->trigger();
    PasswordDlg = nullptr;
    EXPECT_EQ(typed, "pasted");
    EXPECT_EQ(Script.Record.size(), 1u); // the dialog alone: Verify's chooser never came
}

} // namespace
