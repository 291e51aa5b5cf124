// Message boxes with the component library's captions, and the file and folder choosers.
#pragma once

#include <string>

#include "platform/Interaction.h"

namespace platform {

// The caption of a message box of this type: "Avertissement", "Erreur", "Information",
// "Confirmation"; a custom box takes the application title.
std::string MessageCaption(TMsgDlgType type);

// Shows a modal message box and gives the modal result of the button pressed.
int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons);

// The file-open chooser. Neither chooser insists that the named file exist.
class TOpenDialog {
public:
    TOpenDialog() = default;
    virtual ~TOpenDialog() = default;

    std::string DefaultExt; // appended, after a dot, to a name chosen without an extension
    std::string FileName;   // the name offered; after a choice, the chosen full name
    std::string Filter;     // "Description|*.ext"
    std::string InitialDir;
    std::string Title;

    // Runs the chooser: true with FileName set when a name was chosen, false when cancelled.
    bool Execute();

protected:
    explicit TOpenDialog(bool save) : Save(save) {}

private:
    bool Save = false;
};

// The file-save chooser: it never asks about overwriting (the commands ask).
class TSaveDialog : public TOpenDialog {
public:
    TSaveDialog() : TOpenDialog(true) {}
};

// The folder chooser: true with `path` set to the chosen folder, false when cancelled.
bool BrowseForFolder(const std::string& title, std::string& path);

// The chooser rules shared by every implementation.
// "Description|*.kdh" gives "Description (*.kdh)"; several pairs are joined with ";;"; a
// description that already ends in its pattern in parentheses is kept as it stands; "*.*"
// stands for every name.
std::string ToolkitFilter(const std::string& filter);
// "kdh" and "*.kdh" give "kdh"; "*.*" and "" give "".
std::string DefaultSuffix(const std::string& defaultExt);
// The name with "." + suffix appended when its last component has no extension.
std::string WithDefaultExt(const std::string& fileName, const std::string& defaultExt);

} // namespace platform
