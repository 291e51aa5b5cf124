// The hash-file writers: Action > Process > Configuration and Action > Process > Directory.
#include "main/QorbMain.h"

#include "checker/HashFile.h"
#include "platform/Dialogs.h"
#include "platform/LineBreaks.h"
#include "scan/ScanContext.h"
#include "scan/Scanner.h"

namespace {

// The text after the folder's last "/": empty for a folder that ends in one, such as "/".
std::string LastComponent(const std::string& folder) {
    const auto slash = folder.rfind('/');
    return slash == std::string::npos ? folder : folder.substr(slash + 1);
}

} // namespace

void TLogoAppForm::ProcessConfiguration() {
    ClearPane();
    // The output file's name goes into the log, every folder into the hash file.
    platform::CheckStorable(OutputFile);
    platform::CheckStorable(*ScanContext.Directories);
    try {
        Log->Add("PROCESS - " + OutputFile);
        HashSelection(&ScanContext);
        Log->Add("PROCESS - " + std::to_string(ScanContext.FileCount) + " FILES");
        platform::TStringList& lines = *ScanContext.FileLines;
        hashfile::InsertHeader(lines, Version, hashfile::Items(*ScanContext.Directories),
                               hashfile::Items(*ScanContext.Patterns));
        lines.Add(hashfile::EndLine(ScanContext.FileCount));
        lines.SaveToFile(OutputFile);
    } catch (...) {
        // Whatever went wrong, the log and the status bar say so; no box is shown.
        SetStatusText("PROCESS - FAILURE");
        Log->Add("PROCESS - FAILURE");
    }
}

void TLogoAppForm::ProcessDirectory() {
    ClearPane();
    std::string directory;
    if (!platform::BrowseForFolder("Select a directory", directory))
        return;
    platform::CheckStorable(directory); // it heads the hash file and every hash line
    OpenDialog.DefaultExt = "kdh";
    OpenDialog.Filter = "QORB Files and Hashes|*.kdh";
    OpenDialog.FileName = LastComponent(directory) + ".kdh";
    OpenDialog.InitialDir = InstallDir;
    if (!OpenDialog.Execute())
        return;
    OutputFile = OpenDialog.FileName;

    ClearScan(&ScanContext);
    ScanContext.Patterns->Add("*.*");
    // The configuration is gone: hashing it now would write a hash file without any folder
    // over the one this command writes.
    Configuration->setEnabled(false);
    platform::TStringList& lines = *ScanContext.FileLines;
    hashfile::InsertHeader(lines, Version, directory + ";", "*.*;");
    ScanDirectory(&ScanContext, directory, "*.*");
    if (ScanContext.FileCount == 0) {
        SetStatusText("No file found in selected directory");
    } else {
        SetStatusText(std::to_string(ScanContext.FileCount) + " files found");
        hashfile::HashFoundFiles(&ScanContext, *this);
        ClearPane();
        SetStatusText(std::to_string(ScanContext.FileCount) + " files hashed in " + directory);
    }
    lines.Add(hashfile::EndLine(ScanContext.FileCount));
    lines.SaveToFile(OutputFile);
}
