/*
 * Sets up a main window over a made-up drive table, runs its Snapshot and Compare commands, and
 * turns what the windows show into plain values. The drives and the result window are put in place
 * before the main window starts. A comparison is read from inside its modal showing, through an
 * answer queued beforehand, because the window is tidied up once it closes.
 */
#include "SnapshotWindowTest.h"

#include <QStatusBar>
#include <algorithm>
#include <filesystem>

#include "ChildWidget.h"
#include "platform/Form.h"

void SnapshotWindowTest::SetUp() {
    MainWindowTest::SetUp();
    for (const char* root : {"c", "d", "e"})
        std::filesystem::create_directory(PathOf(root));
    // Has to come before Start, after which the drive lists are already filled: C, D and F as
    // other drives, E as removable.
    platform::SetDrivesForTests({{'C', PathOf("c"), platform::DRIVE_FIXED},
                                 {'D', PathOf("d"), platform::DRIVE_REMOTE},
                                 {'E', PathOf("e"), platform::DRIVE_REMOVABLE},
                                 {'F', PathOf("no-disc"), platform::DRIVE_CDROM}});
    Results = std::make_unique<TPagesDlg1>();
    PagesDlg1 = Results.get();
    Start();
    ASSERT_STREQ(Window->OtherDrives, "CDF");
    ASSERT_STREQ(Window->RemovableDrives, "E");
}

void SnapshotWindowTest::TearDown() {
    // The main window goes first, while the result window it uses still exists; each global
    // pointer is cleared so that none is left pointing at a destroyed window.
    Window.reset();
    LogoAppForm = nullptr;
    Results.reset();
    PagesDlg1 = nullptr;
    MainWindowTest::TearDown();
}

std::string SnapshotWindowTest::Root(char letter) const {
    // Turns the drive letter into its folder name: 'C' - 'A' + 'a' is 'c'.
    return PathOf(std::string(1, static_cast<char>(letter - 'A' + 'a')));
}

void SnapshotWindowTest::UseDrives(const std::vector<platform::TDrive>& drives) {
    platform::SetDrivesForTests(drives);
    // Changing the table alone does not alter the lists the window has already filled.
    Window->FindDrives();
}

std::string SnapshotWindowTest::Status() const {
    return Window->StatusBar->currentMessage().toStdString();
}

ResultView SnapshotWindowTest::Look() const {
    const TPagesDlg1& window = *Results;
    const QTabWidget* tabs = Child<QTabWidget>(window, "PageControl1");
    ResultView view;
    view.ModifiedTabVisible =
        tabs->isTabVisible(tabs->indexOf(Child<QWidget>(window, "TabSheet1")));
    view.CurrentTab = tabs->currentWidget();
    view.DeletedCaption =
        tabs->tabText(tabs->indexOf(Child<QWidget>(window, "TabSheet2"))).toStdString();
    view.AddedCaption =
        tabs->tabText(tabs->indexOf(Child<QWidget>(window, "TabSheet3"))).toStdString();
    view.Deleted = EditLines(Child<QPlainTextEdit>(window, "RichEdit2"));
    view.Added = EditLines(Child<QPlainTextEdit>(window, "RichEdit3"));
    view.Edit1 = Child<QLineEdit>(window, "Edit1")->text().toStdString();
    view.Edit2 = Child<QLineEdit>(window, "Edit2")->text().toStdString();
    view.Status = Status();
    return view;
}

ResultView SnapshotWindowTest::CompareAndLook() {
    ResultView view;
    bool shown = false;
    // Captures locals by reference, which holds because the answer runs during the trigger call
    // below, before this method returns.
    Script.AnswerForm([&](platform::TForm& form) {
        shown = true;
        EXPECT_EQ(&form, Results.get());
        EXPECT_TRUE(Results->Modal());
        view = Look();
        platform::Click(form, "OKBtn");
    });
    Window->Compare->trigger();
    EXPECT_TRUE(shown) << "the result window was not shown";
    // An answer left unused would be taken by a later showing.
    EXPECT_FALSE(Script.Pending());
    return view;
}

std::vector<std::string> SnapshotWindowTest::EditLines(const QPlainTextEdit* edit) {
    std::vector<std::string> lines;
    const QString text = edit->toPlainText();
    // Splitting an empty text would give one empty line instead of none.
    if (text.isEmpty())
        return lines;
    for (const QString& line : text.split(u'\n'))
        lines.push_back(line.toStdString());
    return lines;
}

std::vector<std::string> SnapshotWindowTest::Sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}
