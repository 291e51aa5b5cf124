// Action > Snapshot and Action > Compare: the main window's side of the snapshot commands
// (checker/Snapshot.h): the question before a snapshot is replaced, the boxes that refuse a
// comparison, the status bar, and the comparison shown modally in the result window.
#include <vector>

#include "checker/Snapshot.h"
#include "dialogs/fileresults.h"
#include "main/QorbMain.h"
#include "platform/QtText.h"
#include "platform/TimeLimiter.h"
#include "scan/ScanContext.h"

namespace {

// The walk empties the results pane; Snapshot tells its count of files in the status bar.
class TSnapshotDisplay : public TSnapshotSink {
public:
    explicit TSnapshotDisplay(TLogoAppForm& form) : Form(form) {}

    bool MayReplace(const std::string&) override {
        return platform::MessageDlg("File exists. Replace?", platform::mtWarning,
                                    platform::mbOK | platform::mbCancel) == platform::mrOk;
    }
    void WalkStarts() override { Form.ClearPane(); }
    void WalkDone(const std::string& foundText) override { Form.SetStatusText(foundText); }

private:
    TLogoAppForm& Form;
};

// Compare empties the result window's lists and the results pane, gives the count of files
// in the window, and shows the path it looks up in the status bar. Every write repaints the
// status bar, which a million paths could not afford: the path is written when the last write
// is 50 ms old, so that the user still sees the paths go by.
class TComparisonDisplay : public TComparisonSink {
public:
    explicit TComparisonDisplay(TLogoAppForm& form) : Form(form) {}

    void WalkStarts() override {
        PagesDlg1->StartComparison();
        Form.ClearPane();
    }
    void WalkDone(const std::string& foundText) override { PagesDlg1->ShowFoundCount(foundText); }
    void Checking(const std::string& path) override {
        if (Write.Due())
            Form.SetStatusText(CheckingText(path));
    }

private:
    TLogoAppForm& Form;
    platform::TTimeLimiter Write{50}; // ms
};

} // namespace

void TLogoAppForm::TakeSnapshot() {
    TSnapshotDisplay display(*this);
    WriteSnapshot(&ScanContext, InstallDir, OtherDrives, display);
}

void TLogoAppForm::CompareAllFiles() {
    TComparisonDisplay display(*this);
    const TComparisonResult result =
        CompareSnapshot(&ScanContext, InstallDir, OtherDrives, display);
    if (result.Outcome != TComparisonOutcome::Compared) {
        platform::MessageDlg(result.Refusal, platform::mtError, platform::mbOK);
        return;
    }
    TPagesDlg1& window = *PagesDlg1;
    window.ShowComparison(platform::Shown(result.Deleted), platform::Shown(result.Added),
                          static_cast<int32_t>(result.Added.size()), result.Status);
    SetStatusText(result.Status);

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
