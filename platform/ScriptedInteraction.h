// The interaction tests install: answers from a queue, acts on a modally shown form and
// records everything shown.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Interaction.h"

class QWidget;

namespace platform {

class TScriptedInteraction : public TInteraction {
public:
    enum class TKind { Message, OpenChooser, SaveChooser, Folder, Form, Help };

    struct TShown {
        TKind What;
        TMessageRequest Message;     // TKind::Message
        TFileChooserRequest Chooser; // TKind::OpenChooser, TKind::SaveChooser
        std::string Title;           // TKind::Folder: its title; TKind::Form: the window title
        std::string Name;            // TKind::Form: the form's object name; TKind::Help: the path
    };

    using TFormAction = std::function<void(TForm& form)>;

    // Answers, taken in the order the requests come. A request that finds no answer gets the
    // default: a message box its first button of OK, Yes, Cancel, No; a chooser a cancel; a
    // form a title-bar close; the help file is shown. An answer of the wrong kind aborts the test
    // program.
    void AnswerMessage(int modalResult);
    void AnswerFile(std::optional<std::string> fileName); // nothing: cancel
    void AnswerFolder(std::optional<std::string> path);   // nothing: cancel
    // The action runs while the form is shown modally; when it leaves the showing running,
    // the form is closed from its title bar.
    void AnswerForm(TFormAction action);
    // Whether the desktop shows the help file (without an answer it does).
    void AnswerHelp(bool shown);

    std::vector<TShown> Record; // everything shown, in order
    std::vector<TMessageRequest> Messages() const;
    bool Pending() const { return !Answers.empty(); }

    int ShowMessage(const TMessageRequest& request) override;
    std::optional<std::string> ChooseFile(const TFileChooserRequest& request) override;
    std::optional<std::string> ChooseFolder(const std::string& title) override;
    int ShowModal(TForm& form) override;
    bool OpenHelpFile(const std::string& path) override;

private:
    struct TAnswer {
        TKind What;
        int Result = mrNone;
        std::optional<std::string> Name;
        TFormAction Action;
    };
    std::optional<TAnswer> Next(TKind what);

    std::deque<TAnswer> Answers;
};

// What a form action does: type into an edit, click a button, tick a check box, each found
// by its object name (a missing or mistyped name aborts the test program).
void TypeInto(QWidget& form, const char* editName, const std::string& text);
void Click(QWidget& form, const char* buttonName);
void SetChecked(QWidget& form, const char* checkBoxName, bool checked);

} // namespace platform
