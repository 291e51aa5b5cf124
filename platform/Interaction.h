// The one way the system talks to the user modally: message boxes, the file and folder
// choosers, the modal showing of a form and the help viewer. The program installs the Qt
// implementation; tests install a scripted one.
#pragma once

#include <optional>
#include <string>

namespace platform {

class TForm;

// Modal results, as buttons, forms and message boxes give them.
enum : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7
};

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Buttons of a message box, combined with |.
enum : unsigned { mbYes = 1u << 0, mbNo = 1u << 1, mbOK = 1u << 2, mbCancel = 1u << 3 };
using TMsgDlgButtons = unsigned;

struct TMessageRequest {
    TMsgDlgType Type = mtError; // the icon
    std::string Caption;
    std::string Text;
    TMsgDlgButtons Buttons = mbOK;
};

struct TFileChooserRequest {
    bool Save = false;      // a save chooser, else an open chooser
    std::string Title;      // empty: the toolkit's own title
    std::string Filter;     // as the system writes it: "Description|*.ext"
    std::string DefaultExt; // as the system writes it: "kdh", "*.wyb" or "*.*"
    std::string FileName;   // the name offered
    std::string InitialDir; // where the chooser opens; ignored when it is no folder
};

class TInteraction {
public:
    virtual ~TInteraction() = default;

    // Shows the box and gives the modal result of the button pressed (mrCancel when the box
    // was closed otherwise and has a Cancel button).
    virtual int ShowMessage(const TMessageRequest& request) = 0;

    // The chosen full name, or nothing when cancelled. The open chooser accepts a name that
    // does not exist; the save chooser never asks about overwriting.
    virtual std::optional<std::string> ChooseFile(const TFileChooserRequest& request) = 0;

    // The chosen folder's full path, or nothing when cancelled.
    virtual std::optional<std::string> ChooseFolder(const std::string& title) = 0;

    // Shows the form modally until a click or a title-bar close ends the showing; gives the
    // form's modal result. Called by TForm::ShowModal, which has checked the form is hidden.
    virtual int ShowModal(TForm& form) = 0;

    // Hands an existing help file to the desktop's viewer; false when the desktop has no way
    // to show it.
    virtual bool OpenHelpFile(const std::string& path) = 0;
};

// Installs the interaction every modal request goes through (not owned; nullptr: none).
void SetInteraction(TInteraction* interaction);

// The interaction installed; a request without one is a fault of the program: it aborts.
TInteraction& CurrentInteraction();

} // namespace platform
