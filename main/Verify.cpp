// Action > Verify: the main window's side of the verification pass (checker/Verification.h):
// the result window shows the pass as it goes and what it found, and the boxes tell why a hash
// file was refused or the pass stopped.
#include <QPlainTextEdit>
#include <QStringList>
#include <optional>
#include <string_view>

#include "checker/Verification.h"
#include "dialogs/fileresults.h"
#include "main/QorbMain.h"
#include "platform/FileRead.h"
#include "platform/LineBreaks.h"
#include "platform/ProgressPainting.h"
#include "platform/QtText.h"
#include "platform/TimeLimiter.h"
#include "scan/ScanContext.h"
#include "scan/Scanner.h"

namespace {

constexpr std::int64_t RepaintInterval = 50; // ms

void Refuse(const std::string& text) {
    platform::MessageDlg(text, platform::mtError, platform::mbOK);
}

// Empties the scan record. A configuration loaded before goes with it, so Process >
// Configuration, which would now write a hash file of no folder over the output file, is
// disabled until a configuration is loaded again. The pass empties the record at its start
// and at its end, and so does the command before it reads the file.
void EmptyScanRecord(TLogoAppForm& form) {
    ClearScan(&ScanContext);
    form.Configuration->setEnabled(false);
}

// The count and status fields and the lists of modified and deleted files as the pass sets
// them. The changes reach the window, and the window is repainted, at most every 50 ms and
// when the pass ends.
class TPassDisplay : public TVerificationSink {
public:
    TPassDisplay(TLogoAppForm& form, TPagesDlg1& window) : Form(form), Window(window) {}

    void RescanDone() override {
        Window.show();
        Window.raise();
    }

    void AddPaneLine(const std::string& line) override { Form.AppendPaneLine(line); }

    void SetPath(const std::string& path) override {
        Path = path;
        Changed = true;
        if (Repaint.Due())
            Flush();
    }

    void SetVerified(int32_t count) override {
        Verified = count;
        Changed = true;
    }

    void AddModified(std::string_view path) override {
        Modified.append(platform::Shown(path));
        Changed = true;
    }

    void AddDeleted(std::string_view path) override {
        Deleted.append(platform::Shown(path));
        Changed = true;
    }

    void PassEnded() override { Flush(); }

private:
    void Flush() {
        if (!Changed)
            return;
        Changed = false;
        Window.ShowVerificationProgress(Path, Verified, Modified, Deleted);
        Modified.clear();
        Deleted.clear();
        platform::PaintProgress(&Window);
        Repaint.Restart();
    }

    TLogoAppForm& Form;
    TPagesDlg1& Window;
    QStringList Modified; // found since the last painting
    QStringList Deleted;
    std::string Path;
    std::optional<int32_t> Verified;
    bool Changed = false;
    platform::TTimeLimiter Repaint{RepaintInterval};
};

// The counts, the active tab, the final word and the added files.
void ShowResults(TPagesDlg1& window, const TVerificationResult& result) {
    window.ShowVerification(static_cast<int32_t>(result.Modified.size()),
                            static_cast<int32_t>(result.Deleted.size()),
                            platform::Shown(result.Added), result.AddedCount);
}

} // namespace

void TLogoAppForm::FileExecute() {
    ClearPane();
    OpenDialog.DefaultExt = "kdh";
    OpenDialog.Filter = "QORB Files and Hashes|*.kdh";
    OpenDialog.InitialDir = std::string(1, '/'); // drive C
    if (!OpenDialog.Execute())
        return;
    const std::string hashFile = OpenDialog.FileName;
    platform::CheckStorable(hashFile); // the log names it
    if (!platform::FileExists(hashFile)) {
        Log->Add("CHECK: FAILURE - " + hashFile + " does not exist");
        return;
    }
    EmptyScanRecord(*this);
    Log->Add("CHECK: " + hashFile);
    if (!VerifyHash(hashFile)) {
        Log->Add("VERIFICATION FAILED");
        ClearPane();
        SetStatusText("VERIFICATION FAILED");
        return;
    }
    switch (ScanContext.ModifiedCount) {
    case 0:
        SetStatusText("No modified file");
        Log->Add("CHECK: NO MODIFIED FILE");
        break;
    case 1:
        SetStatusText("A file has been mofdified");
        Log->Add("VERIFY: A FILE HAS BEEN MODIFIED");
        break;
    default: {
        const std::string summary = std::to_string(ScanContext.ModifiedCount) +
                                    " modified files out of " + std::to_string(CheckedCount) +
                                    " checked files";
        SetStatusText(summary);
        Log->Add(summary);
    }
    }
}

bool TLogoAppForm::VerifyHash(const std::string& hashFile) {
    TPagesDlg1& window = *PagesDlg1;
    CheckedCount = 0;
    window.StartVerification();
    EmptyScanRecord(*this);
    TPassDisplay display(*this, window);
    const TVerificationResult result =
        VerifyHashFile(&ScanContext, hashFile, RemovableDrives, display);
    CheckedCount = result.Checked;
    switch (result.Outcome) {
    case TVerificationOutcome::Verified:
        ShowResults(window, result);
        Configuration->setEnabled(false); // the pass left the scan record empty
        return true;
    case TVerificationOutcome::HeaderRefused:
        Refuse(result.Refusal);
        return false;
    case TVerificationOutcome::TooOld:
    case TVerificationOutcome::MissingDisk:
        Refuse(result.Refusal);
        window.close();
        return false;
    case TVerificationOutcome::ShortLine:
        break;
    }
    return false;
}
