// A main window and a result window started in a fresh folder, with drives whose roots are
// folders inside it: C fixed, D network, E removable and F a CD-ROM without a disc (its root
// does not exist). FindDrives gives OtherDrives "CDF".
#pragma once

#include <QPlainTextEdit>
#include <memory>
#include <string>
#include <vector>

#include "MainWindowTest.h"
#include "dialogs/fileresults.h"
#include "platform/Drives.h"

// The result window as the user sees it while Compare shows it.
struct ResultView {
    bool ModifiedTabVisible = true;
    QWidget* CurrentTab = nullptr;
    std::string DeletedCaption;
    std::string AddedCaption;
    std::vector<std::string> Deleted;
    std::vector<std::string> Added;
    std::string Edit1;
    std::string Edit2;
    std::string Status; // the main window's status bar
};

class SnapshotWindowTest : public MainWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The root of drive C, D or E.
    std::string Root(char letter) const;
    // Writes a file below the temporary folder, making its folders; gives its full path.
    std::string Make(const std::string& relative, const std::string& content = "x") {
        return Write(relative, content);
    }
    // Replaces the drive table and lets FindDrives fill the drive lists again.
    void UseDrives(const std::vector<platform::TDrive>& drives);

    std::string SnapshotFile() const { return PathOf("AllFiles.txt"); }
    std::vector<std::string> SnapshotLines() const { return FileLines(SnapshotFile()); }
    std::string Status() const;

    void TakeSnapshot() { Window->SnapShot->trigger(); }
    // Runs Compare, answering its modal showing by looking at the window and pressing OK.
    // Gives what was seen; fails the test when the window was not shown.
    ResultView CompareAndLook();
    ResultView Look() const;

    static std::vector<std::string> EditLines(const QPlainTextEdit* edit);
    static std::vector<std::string> Sorted(std::vector<std::string> lines);

    std::unique_ptr<TPagesDlg1> Results;
};
