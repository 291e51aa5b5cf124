// Selection > Input, Output, Settings, Save, Reset and Show: a configuration loaded from a
// configuration file or set in the settings dialog, its output file, and the configuration
// view. The settings dialog reaches this window through the accessors below.
#include "checker/ConfigurationFile.h"
#include "checker/ConfigurationRows.h"
#include "checker/SettingsHost.h"
#include "dialogs/SettingsChoosers.h"
#include "dialogs/configuration.h"
#include "dialogs/multiselect.h"
#include "main/QorbMain.h"
#include "platform/Application.h"
#include "scan/ScanContext.h"
#include "scan/Scanner.h"

namespace {

bool ConfigurationListsFilled() {
    // Both lists must have an entry before the configuration can be hashed; one filled list does
    // not count.
    return ScanContext.Directories->Count() > 0 && ScanContext.Patterns->Count() > 0;
}

// The main window as the settings dialog reaches it: through its global reference.
class TMainWindowSettings final : public TSettingsHost, public TSettingsChoosers {
public:
    std::string GetVersion() override { return Window().GetVersion(); }
    std::string GetOutputFile() override { return Window().GetOutputFile(); }
    std::string GetInstall() override { return Window().GetInstall(); }
    void SetOutputFile(const std::string& name) override { Window().SetOutputFile(name); }
    void SetOutputEnabled(bool enabled) override { Window().Output->setEnabled(enabled); }
    void SetSaveEnabled(bool enabled) override { Window().Save->setEnabled(enabled); }
    void SetConfigurationEnabled(bool enabled) override {
        Window().Configuration->setEnabled(enabled);
    }
    platform::TOpenDialog& OpenDialog() override { return Window().OpenDialog; }
    platform::TSaveDialog& SaveDialog() override { return Window().SaveDialog; }

private:
    // The global is read at each call, so this object can be constructed before the window exists;
    // the window must exist by the time a member is called.
    static TLogoAppForm& Window() { return *::LogoAppForm; }
};

TMainWindowSettings MainWindowSettings;

} // namespace

void TLogoAppForm::BindConfigurationCommands() {
    platform::OnClick(Input, [this] { InputClick(); });
    platform::OnClick(Output, [this] { OutputSelectExecute(); });
    platform::OnClick(SelectDirectory, [this] { SelectSettings(); });
    platform::OnClick(Save, [this] { SaveClick(); });
    platform::OnClick(Reset, [this] { ResetClick(); });
    platform::OnClick(Show, [this] { ShowClick(); });
    SetSettingsHost(&MainWindowSettings);
    SetSettingsChoosers(&MainWindowSettings);
}

bool TLogoAppForm::InitQorb() {
    ClearScan(&ScanContext);
    return LoadConfiguration(
        InputFile, InstallDir,
        {*ScanContext.Directories, *ScanContext.Patterns, Options, OutputFile});
}

void TLogoAppForm::InputClick() {
    OpenDialog.DefaultExt = "cfg";
    OpenDialog.FileName = "qorb.cfg";
    OpenDialog.Filter = "QORB Configuration File|*.cfg";
    OpenDialog.InitialDir = InstallDir;
    if (!OpenDialog.Execute())
        return;
    // The name is kept even if reading fails below, so the configuration view then still shows the
    // file that was tried.
    InputFile = OpenDialog.FileName;
    // The reader empties the scan record first: until a file is taken over, hashing the
    // configuration would write a hash file of no folder over the output file.
    Configuration->setEnabled(false);
    if (!InitQorb()) {
        Log->Add("INIT: Can't initialise QORB, configuration error");
        return;
    }
    ClearPane();
    // The view is modal, so Output and Configuration are enabled only after the user has closed
    // it.
    ShowClick();
    Output->setEnabled(true);
    Configuration->setEnabled(true);
}

void TLogoAppForm::OutputSelectExecute() {
    ClearPane();
    OpenDialog.DefaultExt = "kdh";
    OpenDialog.FileName = "qorb.kdh";
    OpenDialog.Filter = "QORB Files and Hashes|*.kdh";
    OpenDialog.InitialDir = InstallDir;
    if (!OpenDialog.Execute())
        return;
    OutputFile = OpenDialog.FileName;
    // With either list empty only the name is stored; the hashing command and the dialog's Save
    // state stay as they were.
    if (ConfigurationListsFilled()) {
        Configuration->setEnabled(true);
        PagesDlg->UpdateSave();
    }
}

void TLogoAppForm::ShowClick() {
    ClearPane();
    OKBottomDlg->ShowRows(
        ConfigurationRows({InstallDir, InputFile, OutputFile, LogFile, *ScanContext.Directories,
                           *ScanContext.Patterns, Options}));
    OKBottomDlg->ShowModal();
}

void TLogoAppForm::SaveClick() {
    // Runs the dialog's own handler without showing the dialog, so it works on the state that
    // Lists holds at that moment.
    PagesDlg->SaveClick();
}

void TLogoAppForm::SelectSettings() {
    PagesDlg->PrepareShowing();
    PagesDlg->ShowModal();
}

void TLogoAppForm::ResetClick() {
    ClearPane();
    ScanContext.Directories->Clear();
    ScanContext.Patterns->Clear();
    InputFile.clear();
    OutputFile.clear();
    Options.clear();
    Save->setEnabled(false);
    Output->setEnabled(false);
    Configuration->setEnabled(false);
    PagesDlg->Clear();
}

std::string TLogoAppForm::GetVersion() const {
    return Version;
}

std::string TLogoAppForm::GetOutputFile() const {
    return OutputFile;
}

std::string TLogoAppForm::GetInstall() const {
    return InstallDir;
}

void TLogoAppForm::SetOutputFile(const std::string& name) {
    // Only stores the name; the caller decides which commands become available, as the settings
    // dialog does after its chooser.
    OutputFile = name;
}
