// The hash-file writers: Action > Process > Configuration and Action > Process > Directory.
#include "main/QorbMain.h"

#include "main/HashFile.h"
#include "platform/Dialogs.h"
#include "platform/LineBreaks.h"
#include "scan/ScanContext.h"
#include "scan/Scanner.h"

namespace {

constexpr int HeaderLines = 3; // begin, folders and patterns come before the first file

// The text after the folder's last "/": empty for a folder that ends in one, such as "/".
std::string LastComponent(const std::string& folder) {
    const auto slash = folder.rfind('/');
    return slash == std::string::npos ? folder : folder.substr(slash + 1);
}

// Replaces every found path, from the first line after the header, by its hash line. A file
// that cannot be hashed loses its line and its count. The pane shows every tenth position the
// walk left a file at, header lines counted.
void HashFoundFiles(TScanProgressSink& progress) {
    platform::TStringList& lines = *ScanContext.FileLines;
    const int found = lines.Count();
    int kept = HeaderLines;
    char digest[41];
    std::string hashLine;
    for (int position = HeaderLines; position < found; ++position) {
        const std::string& path = lines[position];
        if (DigestFile(&Sha1Engine, digest, path) != 1) {
            --ScanContext.FileCount;
            continue;
        }
        hashLine.assign(digest, 40);
        hashLine += '\t';
        hashLine += path;
        lines.Put(kept++, hashLine);
        if (position % 10 == 0)
            progress.SetFirstPaneLine(std::to_string(position) + " files processed");
    }
    while (lines.Count() > kept)
        lines.Delete(lines.Count() - 1);
}

} // namespace

void TLogoAppForm::ProcessConfiguration() {
    ClearPane();
    // The output file's name goes into the log, every folder into the hash file.
    platform::CheckStorable(OutputFile);
    for (int i = 0; i < ScanContext.Directories->Count(); ++i)
        platform::CheckStorable((*ScanContext.Directories)[i]);
    try {
        Log->Add("PROCESS - " + OutputFile);
        HashSelection(&ScanContext);
        Log->Add("PROCESS - " + std::to_string(ScanContext.FileCount) + " FILES");
        platform::TStringList& lines = *ScanContext.FileLines;
        lines.Insert(0, hashfile::BeginLine(Version));
        lines.Insert(1, hashfile::DirsLine(hashfile::Items(*ScanContext.Directories)));
        lines.Insert(2, hashfile::FilesLine(hashfile::Items(*ScanContext.Patterns)));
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
    lines.Add(hashfile::BeginLine(Version));
    lines.Add(hashfile::DirsLine(directory + ";"));
    lines.Add(hashfile::FilesLine("*.*;"));
    ScanDirectory(&ScanContext, directory, "*.*");
    if (ScanContext.FileCount == 0) {
        SetStatusText("No file found in selected directory");
    } else {
        SetStatusText(std::to_string(ScanContext.FileCount) + " files found");
        HashFoundFiles(*this);
        ClearPane();
        SetStatusText(std::to_string(ScanContext.FileCount) + " files hashed in " + directory);
    }
    lines.Add(hashfile::EndLine(ScanContext.FileCount));
    lines.SaveToFile(OutputFile);
}
