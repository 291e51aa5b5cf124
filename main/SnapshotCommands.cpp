// Action > Snapshot and Action > Compare: the names of every file on the drives other than the
// removable ones, written to "AllFiles.txt" in the installation folder and compared later with
// a fresh walk. Names only: a file changed in place is never reported.
#include <QStringList>
#include <string_view>

#include "dialogs/fileresults.h"
#include "main/QorbMain.h"
#include "platform/Drives.h"
#include "platform/FileRead.h"
#include "platform/QtText.h"
#include "platform/TimeLimit.h"
#include "scan/ScanContext.h"
#include "scan/Scanner.h"
#include "checker/Snapshot.h"

namespace {

// The status text of the comparison, "Checking " + the path looked up. Every write repaints the
// status bar, which a million paths could not afford: the text is written when the last write
// is 50 ms old, so that the user still sees the paths go by.
class TCheckingStatus {
public:
    explicit TCheckingStatus(TLogoAppForm& form) : Form(form) {}

    void Show(const std::string& path) {
        if (Write.Due())
            Form.SetStatusText("Checking " + path);
    }

private:
    TLogoAppForm& Form;
    platform::TTimeLimiter Write{50}; // ms
};

// Walks the root of every drive of the list, in order, into FileLines.
void WalkDrives(const char* drives) {
    for (const char* letter = drives; *letter != 0; ++letter)
        ScanDirectory(&ScanContext, platform::DriveRoot(*letter), "*.*");
}

} // namespace

void TLogoAppForm::TakeSnapshot() {
    const std::string snapshot = SnapshotFileName(InstallDir);
    if (platform::FileExists(snapshot) &&
        platform::MessageDlg("File exists. Replace?", platform::mtWarning,
                             platform::mbOK | platform::mbCancel) != platform::mrOk)
        return;
    ScanContext.FileCount = 0;
    ScanContext.FileLines->Clear();
    ClearPane();
    WalkDrives(OtherDrives);
    SetStatusText(std::to_string(ScanContext.FileLines->Count()) + " files found");
    ScanContext.FileLines->SaveToFile(snapshot);
    ScanContext.FileLines->Clear();
}

void TLogoAppForm::CompareAllFiles() {
    const std::string snapshot = SnapshotFileName(InstallDir);
    if (!platform::FileExists(snapshot)) {
        platform::MessageDlg("Cannot open file" + snapshot, platform::mtError, platform::mbOK);
        return;
    }
    platform::TStringList& stored = *ScanContext.Scratch;
    stored.LoadFromFile(snapshot);
    if (stored.Count() == 0) {
        platform::MessageDlg("File empty", platform::mtError, platform::mbOK);
        return;
    }
    TPagesDlg1& window = *PagesDlg1;
    ScanContext.FileCount = 0;
    ScanContext.FileLines->Clear();
    window.StartComparison();
    ClearPane();
    WalkDrives(OtherDrives);
    window.ShowFoundCount(std::to_string(ScanContext.FileCount) + " files found");

    QStringList added;
    TCheckingStatus checking(*this);
    const int addedCount =
        StrikeOffSnapshot(&ScanContext, [&](const std::string& path, bool isAdded) {
            checking.Show(path);
            if (isAdded)
                added.append(platform::Shown(path));
        });
    QStringList deleted;
    deleted.reserve(stored.Count());
    for (int i = 0; i < stored.Count(); ++i)
        deleted.append(platform::Shown(stored[i]));
    window.ShowComparison(deleted, added, addedCount, "Search Terminated");
    SetStatusText("Search Terminated");

    // Whatever way the showing ends, also when the window cannot be shown modally, the
    // Modified tab comes back and the lists go.
    struct TAfterShowing {
        TLogoAppForm& Form;
        TPagesDlg1& Window;
        ~TAfterShowing() {
            Window.EndComparison();
            ScanContext.FileLines->Clear();
            ScanContext.Scratch->Clear();
            Form.SetStatusText("");
        }
    } afterShowing{*this, window};
    window.ShowModal();
}
