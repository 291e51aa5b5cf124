// Action > Verify: reads a hash file back, rescans what its header names and sorts every listed
// file into modified, deleted or unchanged; the fresh files nobody listed are the added ones.
#include <QPlainTextEdit>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "dialogs/fileresults.h"
#include "main/QorbMain.h"
#include "platform/DirSearch.h"
#include "platform/Drives.h"
#include "platform/FileRead.h"
#include "platform/LineBreaks.h"
#include "platform/ProgressPainting.h"
#include "platform/QtText.h"
#include "platform/Text.h"
#include "platform/TimeLimit.h"
#include "scan/FreshLineIndex.h"
#include "scan/ScanContext.h"
#include "scan/Scanner.h"

namespace {

constexpr std::size_t DigestLength = 40;
constexpr std::size_t PathStart = 41;        // after the digest and its TAB
constexpr std::int64_t RepaintInterval = 50; // ms

const std::string FormatError = "QORB cannot proceed because of an incorrect file format";

void Refuse(const std::string& text) {
    platform::MessageDlg(text, platform::mtError, platform::mbOK);
}

// Empties the scan record. A configuration loaded before goes with it, so Process >
// Configuration, which would now write a hash file of no folder over the output file, is
// disabled until a configuration is loaded again.
void EmptyScanRecord(TLogoAppForm& form) {
    ClearScan(&ScanContext);
    form.Configuration->setEnabled(false);
}

void SetCaption(TPagesDlg1& window, QWidget* sheet, const std::string& caption) {
    window.PageControl1->setTabText(window.PageControl1->indexOf(sheet), platform::Shown(caption));
}

void ResetResultWindow(TPagesDlg1& window) {
    window.RichEdit1->clear();
    window.RichEdit2->clear();
    window.RichEdit3->clear();
    window.Edit1->clear();
    window.Edit2->clear();
    SetCaption(window, window.TabSheet1, "Modified files: ");
    SetCaption(window, window.TabSheet2, "Deleted files: ");
    SetCaption(window, window.TabSheet3, "Added files: ");
}

// Compares the first 17 characters of the first line with the oldest version read, byte for
// byte as unsigned values; a text that begins the other sorts first.
bool TooOld(const std::string& firstLine) {
    constexpr std::string_view oldest = "# BEGINQORB - 0.3";
    const std::string_view head = std::string_view(firstLine).substr(0, oldest.size());
    return std::lexicographical_compare(
        head.begin(), head.end(), oldest.begin(), oldest.end(), [](char a, char b) {
            return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
        });
}

// Takes the folders and the patterns from the header into the scan record; false, the
// refusal shown, when the header is not one.
bool ReadHeader(TLogoAppForm& form, TPagesDlg1& window, const platform::TStringList& lines) {
    if (lines.Count() == 0 || !lines[0].starts_with("# BEGINQORB")) {
        Refuse(FormatError);
        return false;
    }
    if (TooOld(lines[0])) {
        form.AppendPaneLine("ERROR: FILE GENERATED WITH AN OLD VERSION OF QORB");
        Refuse("KDH file too old - Use QORB version 0.3 or less");
        window.close();
        return false;
    }
    if (lines.Count() < 2 || !lines[1].starts_with("$ DIRS - ")) {
        Refuse(FormatError);
        return false;
    }
    ScanContext.Directories->Add(lines[1].substr(9));
    if (!SplitList(&ScanContext, ScanContext.Directories.get())) {
        Refuse(FormatError + " - directories");
        return false;
    }
    if (lines.Count() < 3 || !lines[2].starts_with("$ FILES - ")) {
        Refuse(FormatError + " - extensions");
        return false;
    }
    ScanContext.Patterns->Add(lines[2].substr(10));
    if (!SplitList(&ScanContext, ScanContext.Patterns.get())) {
        Refuse(FormatError);
        return false;
    }
    return true;
}

// The letter of the removable drive holding `path` when its root lists nothing, else 0. A path
// on no removable drive is not probed.
char MissingDisk(const TLogoAppForm& form, const std::string& path) {
    if (form.RemovableDrives[0] == 0)
        return 0;
    const char drive = platform::DriveOfPath(path);
    if (drive == 0 || std::strchr(form.RemovableDrives, drive) == nullptr)
        return 0;
    platform::TSearchRec rec;
    if (platform::FindFirst(platform::JoinPath(platform::DriveRoot(drive), "*.*"),
                            platform::faAnyFile, rec) != 0)
        return drive;
    platform::FindClose(rec);
    return 0;
}

// Lines on their way to one of the result window's lists: they reach it in one append per
// painting, each as a line of its own.
class PendingLines {
public:
    explicit PendingLines(QPlainTextEdit* edit) : Edit(edit) {}

    void Add(std::string_view line) { Waiting.append(platform::Shown(line)); }

    void Flush() {
        if (Waiting.isEmpty())
            return;
        QString text = Waiting.join(u'\n');
        // A list of one empty line looks empty to the edit, which would take the next line
        // into that line instead of adding it below.
        if (Appended > 0 && Edit->document()->isEmpty())
            text.prepend(u'\n');
        Edit->appendPlainText(text);
        Appended += Waiting.size();
        Waiting.clear();
    }

private:
    QPlainTextEdit* Edit;
    QStringList Waiting;
    qsizetype Appended = 0;
};

// The count and status fields and the lists of modified and deleted files as the pass sets
// them. The changes reach the window, and the window is repainted, at most every 50 ms and
// whenever Flush is called.
class PassDisplay {
public:
    explicit PassDisplay(TPagesDlg1& window)
        : Window(window), Modified(window.RichEdit1), Deleted(window.RichEdit2) {}

    void SetPath(const std::string& path) {
        Path = path;
        Changed = true;
        if (Repaint.Due())
            Flush();
    }

    void SetVerified(int32_t count) {
        Verified = count;
        Changed = true;
    }

    void AddModified(std::string_view path) {
        Modified.Add(path);
        Changed = true;
    }

    void AddDeleted(std::string_view path) {
        Deleted.Add(path);
        Changed = true;
    }

    void Flush() {
        if (!Changed)
            return;
        Changed = false;
        Modified.Flush();
        Deleted.Flush();
        Window.Edit2->setText(platform::Shown(Path));
        if (Verified)
            Window.Edit1->setText(platform::Shown("Verified files: " + std::to_string(*Verified)));
        platform::PaintProgress(&Window);
        Repaint.Restart();
    }

private:
    TPagesDlg1& Window;
    PendingLines Modified;
    PendingLines Deleted;
    std::string Path;
    std::optional<int32_t> Verified;
    bool Changed = false;
    platform::TTimeLimiter Repaint{RepaintInterval};
};

struct Counts {
    int32_t Modified = 0;
    int32_t Deleted = 0;
};

// The digest of the listed file at `path`. The rescan hashed every file under the folders
// moments ago: while the fresh line of the path is not struck off, its digest is this run's
// digest of that very file and is taken as it stands; any other path is hashed now.
int ListedDigest(const TFreshLineIndex& fresh, char* digest, const std::string& path) {
    if (const std::string* line = fresh.FirstWithKey(path)) {
        std::memcpy(digest, line->data(), DigestLength);
        digest[DigestLength] = 0;
        return 1;
    }
    return DigestFile(&Sha1Engine, digest, path);
}

// Takes a fresh digest of every listed file and strikes the fresh line of each hashed one off.
// False when a short line or a missing disk stops the pass.
bool CheckListedFiles(TLogoAppForm& form, TPagesDlg1& window, const platform::TStringList& lines,
                      Counts& counts) {
    // Fresh lines are found by their path, and struck off when equal to the key byte for byte.
    TFreshLineIndex fresh(*ScanContext.FileLines, PathStart);
    PassDisplay display(window);
    char digest[DigestLength + 1];
    std::string path;
    std::string key;
    for (int i = 3; i < lines.Count() - 1; ++i) {
        const std::string& line = lines[i];
        if (line.empty())
            continue;
        if (line.size() < PathStart) {
            display.Flush();
            return false;
        }
        path.assign(line, PathStart);
        if (const char letter = MissingDisk(form, path)) {
            display.Flush();
            Refuse("No disk in drive " + std::string(1, letter));
            window.close();
            return false;
        }
        display.SetPath(path);
        switch (ListedDigest(fresh, digest, path)) {
        case 1:
            ++form.CheckedCount;
            if (line.compare(0, DigestLength, digest, DigestLength) != 0) {
                ++counts.Modified;
                ++ScanContext.ModifiedCount;
                display.AddModified(path);
                key.assign(digest, DigestLength);
                key += '\t';
                key += path;
            } else {
                key = line;
            }
            if (ScanContext.FileCount > 0 && fresh.StrikeOff(key) >= 0)
                --ScanContext.FileCount;
            display.SetVerified(form.CheckedCount + counts.Deleted);
            break;
        case -100:
            ++counts.Deleted;
            display.AddDeleted(path);
            break;
        case -110:
            form.AppendPaneLine("Could not read " + path);
            break;
        default:
            form.AppendPaneLine("Could not hash " + path);
        }
    }
    display.Flush();
    return true;
}

// The active tab, the captions, the final word and the added files.
void ShowResults(TPagesDlg1& window, const Counts& counts) {
    window.PageControl1->setCurrentWidget(counts.Modified > 0  ? window.TabSheet1
                                          : counts.Deleted > 0 ? window.TabSheet2
                                                               : window.TabSheet3);
    window.Edit2->setText("End of verification");
    SetCaption(window, window.TabSheet1, "Modified files: " + std::to_string(counts.Modified));
    SetCaption(window, window.TabSheet2, "Deleted files: " + std::to_string(counts.Deleted));
    const platform::TStringList& added = *ScanContext.FileLines;
    QStringList paths;
    paths.reserve(added.Count());
    for (int i = 0; i < added.Count(); ++i)
        paths.append(platform::Shown(std::string_view(added[i]).substr(PathStart)));
    if (!paths.isEmpty())
        window.RichEdit3->appendPlainText(paths.join(u'\n'));
    SetCaption(window, window.TabSheet3, "Added files: " + std::to_string(ScanContext.FileCount));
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
    Counts counts;
    ResetResultWindow(window);
    EmptyScanRecord(*this);
    platform::TStringList lines;
    lines.LoadFromFile(hashFile);
    if (!ReadHeader(*this, window, lines))
        return false;
    HashSelection(&ScanContext);
    window.show();
    window.raise();
    if (!CheckListedFiles(*this, window, lines, counts))
        return false;
    ShowResults(window, counts);
    EmptyScanRecord(*this);
    ScanContext.ModifiedCount = counts.Modified;
    return true;
}
