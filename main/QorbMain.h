// The main window: menu, results pane, status bar, log and start-up.
//
// The components of the form LogoAppForm are fields of the window (RichEdit, StatusBar,
// QORBMenu and every menu item by its name: Configuration, Directory, Verify, SnapShot,
// Compare, Encrypt, Decrypt, ViewLogFile, ExitItem, Input, Output, SelectDirectory, Save,
// Reset, Show, HelpIndex, HelpAboutItem; the menus ActionMenu, Process, ConfigurationMenu,
// HelpMenu). Inside the class the name LogoAppForm is the form's layout class: the global
// reference is ::LogoAppForm. Each group of commands lives in a file of its own.
#pragma once

#include <QMainWindow>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Dialogs.h"
#include "platform/StringList.h"
#include "scan/ScanProgress.h"
#include "sha/Sha1.h"
#include "ui_LogoAppForm.h"

class TLogoAppForm : public QMainWindow, public Ui::LogoAppForm, public TScanProgressSink {
    Q_OBJECT

public:
    // Builds the window from its form and runs the start-up.
    explicit TLogoAppForm(QWidget* owner = nullptr);
    ~TLogoAppForm() override;

    platform::TOpenDialog OpenDialog; // shared by the commands, which set it before each use
    platform::TSaveDialog SaveDialog; // configuration files

    // Commands (LogFile.cpp, HelpCommands.cpp).
    void ViewLogExecute();
    void FileExitExecute();
    void HelpAboutExecute();
    void HelpIndexClick();

    // Hash files (ProcessCommands.cpp): the configuration, or one folder chosen on the spot.
    void ProcessConfiguration();
    void ProcessDirectory();

    // Verify (Verify.cpp): FileExecute asks for a hash file, VerifyHash reads it back.
    void FileExecute();
    bool VerifyHash(const std::string& hashFile);

    // Configuration (ConfigurationCommands.cpp): Selection > Input, Output, Settings, Save,
    // Reset and Show, the configuration reader and the accessors the settings dialog uses.
    void OutputSelectExecute();
    void InputClick();
    void SaveClick();
    void SelectSettings();
    void ShowClick();
    bool InitQorb();
    std::string GetVersion() const;
    std::string GetOutputFile() const;
    std::string GetInstall() const;
    void SetOutputFile(const std::string& name);
    void ResetClick();
    // Binds the six menu items and lets the settings dialog reach this window.
    void BindConfigurationCommands();

    // Snapshot and Compare (SnapshotCommands.cpp): the names of every file on OtherDrives.
    void TakeSnapshot();
    void CompareAllFiles();

    // Encryption (EncryptCommands.cpp): the menu items and a dropped file open the password
    // dialog; a dropped name ending in ".wyb" is decrypted, any other encrypted.
    void EncryptClick();
    void DecryptClick();
    void EncryptSelected(const std::string& fileName);
    void DecryptSelected(const std::string& fileName);
    void WMDropFiles(const std::string& fileName);
    // The window's message dispatch: drags and drops of files are taken here, every other
    // event goes on unchanged.
    bool Dispatch(QEvent* message);

    // Start-up and close (QorbMain.cpp, FindDrives.cpp, RegistryUpdate.cpp).
    void FindDrives();
    void FormClose();
    void RegistryUpdate();

    // The results pane and the status bar as the commands write them (ResultsPane.cpp). Texts
    // are bytes shown as UTF-8. The scanner's progress reaches them through the sink, and is
    // painted at once.
    void AppendPaneLine(const std::string& line);
    void ClearPane();
    void SetStatusText(const std::string& text) override;    // the status bar's single panel
    void SetFirstPaneLine(const std::string& text) override; // replaces the pane's first line

    // Members the commands share.
    std::string InstallDir;
    std::string LogFile;
    std::string Version;
    std::string OutputFile;
    std::string InputFile;
    std::string Options;
    std::unique_ptr<platform::TStringList> Log;
    int32_t CheckedCount = 0;
    char RemovableDrives[16] = {}; // up to 15 upper-case letters, zero-terminated
    char OtherDrives[16] = {};     // up to 15 upper-case letters, zero-terminated

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* message) override; // Dispatch (EncryptCommands.cpp)
    // Gives the menu the first look at a key pressed in any window of the program.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StartUp();
    void NoCurrentDirectory(int error); // shows why and ends the program
    void FailedStartUp();
    void LoadLog();
    void SaveLog() const;
    bool IsMenuShortcut(const QKeyCombination& key) const;
    void FollowMenuHints(); // MenuHints.cpp

    bool LogSavable = true; // false once an existing log could not be read: never save over it
    bool Closed = false;
};

extern TLogoAppForm* LogoAppForm;

// Test seam: the self-test the start-up runs (nullptr: the SHA engine's SelfTest).
using TSelfTestRoutine = int (*)(TSha1Engine* engine);
void SetSelfTestForTests(TSelfTestRoutine routine);
