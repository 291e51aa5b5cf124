// The dialog windows' title bars: a fixed dialog frame without minimise or maximise box; the
// about box has no close box either.
#include <QTest>
#include <functional>
#include <memory>

#include "MainWindowTest.h"
#include "dialogs/configuration.h"
#include "dialogs/fileresults.h"
#include "dialogs/multiselect.h"
#include "dialogs/password.h"

namespace {

class DialogBordersTest : public MainWindowTest {};

// One window to check. Make builds it inside the loop, so the forms exist one at a time, and
// Window is just the label that failure messages print.
struct Border {
    const char* Window;
    std::function<std::unique_ptr<platform::TForm>()> Make;
    // Expected for the system menu hint as well as for the close button.
    bool CloseBox;
};

TEST_F(DialogBordersTest, OnlyTheButtonsTheWindowHas) {
    const Border borders[] = {
        {"result window", [] { return std::make_unique<TPagesDlg1>(); }, true},
        {"settings dialog", [] { return std::make_unique<TPagesDlg>(); }, true},
        {"configuration view", [] { return std::make_unique<TOKBottomDlg>(); }, true},
        {"about box", [] { return std::make_unique<TAboutBox>(); }, false},
        {"password dialog", [] { return std::make_unique<TPasswordDlg>(); }, true},
    };
    for (const Border& border : borders) {
        const std::unique_ptr<platform::TForm> form = border.Make();
        const Qt::WindowFlags flags = form->windowFlags();
        // The mask strips the hints and leaves the window type to compare.
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog) << border.Window;
        // This hint turns off the default title bar, so whatever the window is to have must be
        // asked for by its own flag.
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << border.Window;
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint)) << border.Window;
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), border.CloseBox) << border.Window;
        EXPECT_EQ(flags.testFlag(Qt::WindowSystemMenuHint), border.CloseBox) << border.Window;
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint)) << border.Window;
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint)) << border.Window;
        // Equal limits fix the size of the form.
        EXPECT_EQ(form->minimumSize(), form->maximumSize()) << border.Window;

        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get())) << border.Window;
        form->setWindowState(Qt::WindowMinimized);
        // Lets the state change be delivered and handled before the check, which expects that the
        // form does not stay minimised even when the program itself asks for it.
        QCoreApplication::processEvents();
        EXPECT_FALSE(form->isMinimized()) << border.Window;
        form->hide();
    }
}

} // namespace
