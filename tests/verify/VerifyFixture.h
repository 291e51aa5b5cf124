// Shared fixture of the Verify suites: the main window and the result window built from their
// forms in a fresh temporary folder, with the drive table injected and every modal request
// answered by a script that also notes what the windows show while a message box is open.
#pragma once

#include <string>
#include <vector>

#include "WindowTest.h"
#include "dialogs/fileresults.h"
#include "main/QorbMain.h"
#include "platform/Drives.h"

class QPlainTextEdit;

// The lines of an edit of the result window or the results pane; an empty one has none.
std::vector<std::string> LinesOf(const QPlainTextEdit* edit);

// The scripted interaction, noting at every message box what the windows show meanwhile.
class WatchingInteraction : public platform::TScriptedInteraction {
public:
    struct Moment {
        std::vector<std::string> Pane; // the results pane's lines
        bool ResultsVisible;
    };
    std::vector<Moment> AtMessages;

    int ShowMessage(const platform::TMessageRequest& request) override;
};

class VerifyTest : public WindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the two windows over the drive table: by default "/" alone, a fixed drive C.
    void Start(std::vector<platform::TDrive> drives = {{'C', "/", platform::DRIVE_FIXED}});

    // Chooses `hashFile` in the open chooser of Action > Verify, run from its menu item.
    void Verify(const std::string& hashFile);

    // The lines of a hash file, each followed by CR LF.
    std::string WriteHashFile(const std::string& relative, const std::vector<std::string>& lines);
    // The hash line of the file as the writers make it.
    static std::string HashLine(const std::string& path);
    // A header of the current version over one folder and every name.
    static std::vector<std::string> Header(const std::string& folder);

    // The log lines written since the start-up's "OPENED: " line.
    std::vector<std::string> LogSinceStart() const;
    std::string Status() const;
    std::string TabCaption(int tab) const;
    std::string ActiveTab() const;
    std::vector<std::string> MessageTexts() const;
    std::vector<std::string> Pane() const;

    WatchingInteraction Seam;

    TLogoAppForm* Form = nullptr;
    TPagesDlg1* Results = nullptr;

private:
    int StartLogLines = 0;
};
