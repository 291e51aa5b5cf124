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

class ScriptedInteraction : public Interaction {
public:
    enum class Kind { Message, OpenChooser, SaveChooser, Folder, Form, Help };

    struct Shown {
        Kind What;
        MessageRequest Message;     // Kind::Message
        FileChooserRequest Chooser; // Kind::OpenChooser, Kind::SaveChooser
        std::string Title;          // Kind::Folder: its title; Kind::Form: the window title
        std::string Name;           // Kind::Form: the form's object name; Kind::Help: the path
    };

    using FormAction = std::function<void(TForm& form)>;

    // Answers, taken in the order the requests come. A request that finds no answer gets the
    // default: a message box its first button of OK, Yes, Cancel, No; a chooser a cancel; a
    // form a title-bar close; the help file is shown. An answer of the wrong kind aborts the test
    // program.
    void AnswerMessage(int modalResult);
    void AnswerFile(std::optional<std::string> fileName); // nothing: cancel
    void AnswerFolder(std::optional<std::string> path);   // nothing: cancel
    // The action runs while the form is shown modally; when it leaves the showing running,
    // the form is closed from its title bar.
    void AnswerForm(FormAction action);
    // Whether the desktop shows the help file (without an answer it does).
    void AnswerHelp(bool shown);

    std::vector<Shown> Record; // everything shown, in order
    std::vector<MessageRequest> Messages() const;
    bool Pending() const { return !Answers.empty(); }

    int ShowMessage(const MessageRequest& request) override;
    std::optional<std::string> ChooseFile(const FileChooserRequest& request) override;
    std::optional<std::string> ChooseFolder(const std::string& title) override;
    int ShowModal(TForm& form) override;
    bool OpenHelpFile(const std::string& path) override;

private:
    struct Answer {
        Kind What;
        int Result = mrNone;
        std::optional<std::string> Name;
        FormAction Action;
    };
    std::optional<Answer> Next(Kind what);

    std::deque<Answer> Answers;
};

// What a form action does: type into an edit, click a button, tick a check box, each found
// by its object name (a missing or mistyped name aborts the test program).
void TypeInto(QWidget& form, const char* editName, const std::string& text);
void Click(QWidget& form, const char* buttonName);
void SetChecked(QWidget& form, const char* checkBoxName, bool checked);

} // namespace platform
