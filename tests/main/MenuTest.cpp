// The menu as built from the form: items, captions, shortcuts, hints, enabled states, and the
// status bar's hint behaviour.
#include <QMenu>
#include <QTest>

#include "MainWindowTest.h"

namespace {

// Checks the main window's menus against tables of expected entries, then drives them with
// simulated mouse and keys and reads the status bar after each step. The tables and the
// interactive tests rest on the same facts: which entries start disabled and which have no hint.
// Start, from the base class, gives the window under test, and Script keeps a record of
// interactions, which one test expects to stay empty. The helpers turn an entry into a point to
// click or hover over, and the exposure waits come before the input that depends on a popup.
class MenuTest : public MainWindowTest {};

// One expected menu entry. Row order matters, because ExpectItems compares by position, and a
// separator row is checked for its name and kind alone.
struct Item {
    const char* Name;
    const char* Caption; // "-": a separator
    const char* Shortcut;
    const char* Hint;
    bool Enabled;
};

// Process is a submenu, so its name is matched against the QMenu and its other columns against the
// action that opens it. The empty Shortcut of SnapShot is a real expectation: that entry must have
// no shortcut.
const Item actionMenu[] = {
    {"Process", "&Process", "Ctrl+P", "Process files according to configuration", true},
    {"Verify", "&Verify", "Ctrl+V", "Verify integrity of selected files", true},
    {"N2", "-", "", "", true},
    {"SnapShot", "Snapshot", "", "Take a \"snapshot\" of the file system", true},
    {"Compare", "Compare", "", "Compare current file names with snapshot", true},
    {"N6", "-", "", "", true},
    {"Encrypt", "Encrypt", "", "Encrypt selected files", true},
    {"Decrypt", "Decrypt", "", "Decrypt selected files", true},
    {"N1", "-", "", "", true},
    {"ViewLogFile", "Viewlog", "Ctrl+L", "View QORB log file", true},
    {"N5", "-", "", "", true},
    {"ExitItem", "E&xit", "Ctrl+X", "Exit QORB", true},
};
// Both rows have empty hints and Configuration is disabled; the hover tests below use them to see
// a hint being cleared.
const Item processMenu[] = {
    {"Configuration", "Configuration", "", "", false},
    {"Directory", "Directory", "", "", true},
};
// Output and Save start disabled, and Save stands directly above Reset. The test of disabled items
// depends on both facts.
const Item configurationMenu[] = {
    {"Input", "&Input", "Ctrl+I", "Select input file to configure QORB", true},
    {"Output", "&Output", "Ctrl+O", "Select file where QORB results will be stored", false},
    {"N3", "-", "", "", true},
    {"SelectDirectory", "Se&ttings", "Ctrl+T", "Select directorie(s)", true},
    {"Save", "&Save", "Ctrl+S", "Save a configuration", false},
    {"Reset", "Reset", "", "Reset all configuration parameters", true},
    {"N4", "-", "", "", true},
    {"Show", "Sho&w", "Ctrl+W", "Show configuration", true},
};
const Item helpMenu[] = {
    {"HelpIndex", "&Help Index", "Ctrl+H", "Call help file", true},
    {"HelpAboutItem", "&About", "Ctrl+A", "Product information", true},
};
// The titles on the menu bar. Name and caption can differ: ConfigurationMenu is shown as
// "Selection".
const Item topMenus[] = {
    {"ActionMenu", "Action", "", "Action list", true},
    {"ConfigurationMenu", "Selection", "", "Configuration menu", true},
    {"HelpMenu", "Help", "", "Help and information", true},
};

// N is deduced from the table, so a row added there raises the expected count by itself. A failed
// ASSERT in here leaves this helper but not the calling test, which goes on to the next menu.
template <std::size_t N>
void ExpectItems(const QList<QAction*>& actions, const Item (&expected)[N]) {
    // Must stop on a mismatch: the loop indexes actions up to N, and a shorter list would be read
    // past its end.
    ASSERT_EQ(actions.size(), qsizetype(N));
    for (std::size_t i = 0; i < N; ++i) {
        const QAction* action = actions[qsizetype(i)];
        const Item& item = expected[i];
        // An entry that opens a submenu is the submenu's own menuAction; the name compared for it
        // is that of the QMenu.
        const QString name =
            action->menu() != nullptr ? action->menu()->objectName() : action->objectName();
        EXPECT_EQ(name.toStdString(), item.Name);
        // Made a std::string so that the contents are compared and not two pointers.
        if (std::string(item.Caption) == "-") {
            EXPECT_TRUE(action->isSeparator()) << item.Name;
            continue;
        }
        // text() keeps the mnemonic mark, so "E&xit" must match with its ampersand.
        EXPECT_EQ(action->text().toStdString(), item.Caption) << item.Name;
        // toString defaults to Qt's portable form, which gives "Ctrl+P" whatever the platform or
        // language.
        EXPECT_EQ(action->shortcut().toString().toStdString(), item.Shortcut) << item.Name;
        EXPECT_EQ(action->statusTip().toStdString(), item.Hint) << item.Name;
        EXPECT_EQ(action->isEnabled(), item.Enabled) << item.Name;
    }
}

TEST_F(MenuTest, MenuTableAsBuilt) {
    TLogoAppForm& window = Start();
    EXPECT_EQ(window.menuBar(), window.QORBMenu);
    ExpectItems(window.QORBMenu->actions(), topMenus);
    ExpectItems(window.ActionMenu->actions(), actionMenu);
    ExpectItems(window.Process->actions(), processMenu);
    ExpectItems(window.ConfigurationMenu->actions(), configurationMenu);
    ExpectItems(window.HelpMenu->actions(), helpMenu);
}

TEST_F(MenuTest, WindowLayout) {
    TLogoAppForm& window = Start();
    EXPECT_EQ(window.windowTitle(), "Tessaloor (QORB)");
    EXPECT_EQ(window.size(), QSize(425, 337));
    // Read before this test shows the window; a window manager may place a window elsewhere once
    // it is shown.
    EXPECT_EQ(window.pos(), QPoint(574, 127));
    EXPECT_EQ(window.centralWidget(), window.RichEdit);
    EXPECT_EQ(window.statusBar(), window.StatusBar);
    EXPECT_EQ(window.RichEdit->font().family(), "Arial");
    EXPECT_EQ(window.RichEdit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(window.RichEdit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(window.RichEdit->isReadOnly());
    EXPECT_TRUE(window.acceptDrops());
    // Qt looks upward from the widget under the cursor for one that accepts drops, so with the
    // editor refusing, a drop over it can reach the window.
    EXPECT_FALSE(window.RichEdit->acceptDrops());
    EXPECT_EQ(window.OpenDialog.DefaultExt, "kdh");
    EXPECT_EQ(window.OpenDialog.FileName, "qorb.kdh");
    EXPECT_EQ(window.OpenDialog.Filter, "QORB Files and Hashes|*.kdh");
    EXPECT_EQ(window.SaveDialog.DefaultExt, "cfg");
    EXPECT_EQ(window.SaveDialog.Filter, "QORB files (*.cfg)|*.cfg");
}

std::string Status(const TLogoAppForm& window) {
    return window.StatusBar->currentMessage().toStdString();
}

// The rectangle must be in the menu's own coordinates, as actionGeometry gives it. Pending events
// are processed before returning, so Status can be read straight afterwards.
void Hover(QWidget* menu, const QRect& item) {
    QTest::mouseMove(menu, item.center());
    QCoreApplication::processEvents();
}

TEST_F(MenuTest, StatusBarShowsTheHintOfTheHighlightedItem) {
    TLogoAppForm& window = Start();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Puts an ordinary message in place first, so the later checks show hints replacing it.
    window.SetStatusText("12 files found");
    EXPECT_EQ(Status(window), "12 files found");

    QTest::mouseClick(window.QORBMenu, Qt::LeftButton, {},
                      window.QORBMenu->actionGeometry(window.ActionMenu->menuAction()).center());
    // The popup must be on screen before mouse moves are sent to it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.ActionMenu));
    EXPECT_EQ(Status(window), "Action list");
    Hover(window.ActionMenu, window.ActionMenu->actionGeometry(window.Verify));
    EXPECT_EQ(Status(window), "Verify integrity of selected files");
    Hover(window.ActionMenu, window.ActionMenu->actionGeometry(window.SnapShot));
    EXPECT_EQ(Status(window), "Take a \"snapshot\" of the file system");
    Hover(window.ActionMenu, window.ActionMenu->actionGeometry(window.Process->menuAction()));
    EXPECT_EQ(Status(window), "Process files according to configuration");

    // Opened directly, since QMenu opens a submenu under a resting mouse only after a delay. The
    // offset of 200 is in window coordinates.
    window.Process->popup(window.mapToGlobal(QPoint(200, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.Process));
    Hover(window.Process, window.Process->actionGeometry(window.Directory));
    EXPECT_EQ(Status(window), "") << "an item without a hint empties the status bar";

    window.Process->hide();
    Hover(window.ActionMenu, window.ActionMenu->actionGeometry(window.ExitItem));
    EXPECT_EQ(Status(window), "Exit QORB");
    // The first Escape closes the popup and leaves its title highlighted on the bar, so the second
    // has to be sent to the menu bar.
    QTest::keyClick(window.ActionMenu, Qt::Key_Escape);
    EXPECT_FALSE(window.ActionMenu->isVisible());
    EXPECT_EQ(Status(window), "Action list") << "Escape goes back to the highlighted title";
    QTest::keyClick(window.QORBMenu, Qt::Key_Escape);
    EXPECT_EQ(Status(window), "") << "leaving the menu empties the status bar";

    QTest::mouseClick(window.QORBMenu, Qt::LeftButton, {},
                      window.QORBMenu->actionGeometry(window.HelpMenu->menuAction()).center());
    ASSERT_TRUE(window.HelpMenu->isVisible());
    EXPECT_EQ(Status(window), "Help and information");
    // Closed with no entry hovered over, so the message to be cleared is the title's hint.
    window.HelpMenu->hide();
    EXPECT_EQ(Status(window), "") << "closing the menu untouched empties the status bar too";
}

// As in ExpectItems, a failed wait ends this helper and not the test that called it.
void OpenTitle(TLogoAppForm& window, QMenu* menu) {
    QTest::mouseClick(window.QORBMenu, Qt::LeftButton, {},
                      window.QORBMenu->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
}

TEST_F(MenuTest, DisabledItemsShowTheirHintsWhenHighlighted) {
    TLogoAppForm& window = Start();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Preconditions: were Output or Save enabled, the hints below would prove nothing about
    // disabled entries.
    ASSERT_FALSE(window.Output->isEnabled());
    ASSERT_FALSE(window.Save->isEnabled());
    OpenTitle(window, window.ConfigurationMenu);

    Hover(window.ConfigurationMenu, window.ConfigurationMenu->actionGeometry(window.Output));
    EXPECT_EQ(window.ConfigurationMenu->activeAction(), window.Output);
    EXPECT_EQ(Status(window), "Select file where QORB results will be stored");
    Hover(window.ConfigurationMenu, window.ConfigurationMenu->actionGeometry(window.Reset));
    EXPECT_EQ(Status(window), "Reset all configuration parameters");
    // One step up from Reset has to land on Save. Navigation that skipped disabled entries would
    // stop at SelectDirectory instead.
    QTest::keyClick(window.ConfigurationMenu, Qt::Key_Up);
    EXPECT_EQ(window.ConfigurationMenu->activeAction(), window.Save);
    EXPECT_EQ(Status(window), "Save a configuration") << "reached by the keyboard";

    QTest::keyClick(window.ConfigurationMenu, Qt::Key_Return);
    EXPECT_TRUE(Script.Record.empty()) << "a disabled item does nothing when chosen";
    EXPECT_FALSE(window.Save->isEnabled());
}

TEST_F(MenuTest, AnItemWithoutAHintEmptiesTheStatusBarHoweverReached) {
    TLogoAppForm& window = Start();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_FALSE(window.Configuration->isEnabled());
    OpenTitle(window, window.ActionMenu);

    // By the keyboard: Process, then Right opens its submenu on its first item, Configuration.
    QTest::keyClick(window.ActionMenu, Qt::Key_Down);
    // Asserted because Right opens a submenu only when the highlighted entry has one.
    ASSERT_EQ(window.ActionMenu->activeAction(), window.Process->menuAction());
    EXPECT_EQ(Status(window), "Process files according to configuration");
    QTest::keyClick(window.ActionMenu, Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.Process));
    EXPECT_EQ(window.Process->activeAction(), window.Configuration);
    EXPECT_EQ(Status(window), "");

    // By the mouse: back onto Process, then straight onto Configuration.
    QTest::keyClick(window.Process, Qt::Key_Left);
    QCoreApplication::processEvents();
    EXPECT_EQ(Status(window), "Process files according to configuration");
    // Left may or may not have closed the submenu by now, so it is opened again only if it is
    // hidden.
    if (!window.Process->isVisible())
        window.Process->popup(window.mapToGlobal(QPoint(200, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.Process));
    Hover(window.Process, window.Process->actionGeometry(window.Configuration));
    EXPECT_EQ(window.Process->activeAction(), window.Configuration);
    EXPECT_EQ(Status(window), "");
}

} // namespace
