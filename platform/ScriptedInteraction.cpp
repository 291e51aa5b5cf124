/*
 * Plays the user's part from a script. The Answer methods queue replies, and each request first
 * appends itself to Record, then takes the front reply through Next, or a default when the queue
 * is empty. Replies must therefore be queued in the order the requests will come, nested ones
 * included. The free functions at the end act on a form's controls and suit the body of a form
 * action.
 */
#include "platform/ScriptedInteraction.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <cstdio>
#include <cstdlib>

#include "platform/Form.h"
#include "platform/QtText.h"

namespace platform {

namespace {

[[noreturn]] void Fault(const std::string& what) {
    std::fprintf(stderr, "Scripted interaction: %s\n", what.c_str());
    std::abort();
}

template <class TWidget> TWidget* Child(QWidget& form, const char* name) {
    // The search covers all descendants, and a control of the right name but another class also
    // counts as missing.
    auto* widget = form.findChild<TWidget*>(QString::fromUtf8(name));
    if (widget == nullptr)
        Fault(std::string("no control named ") + name + " in " + form.objectName().toStdString());
    return widget;
}

} // namespace

void TScriptedInteraction::AnswerMessage(int modalResult) {
    Answers.push_back({TKind::Message, modalResult, std::nullopt, nullptr});
}

void TScriptedInteraction::AnswerFile(std::optional<std::string> fileName) {
    // One kind serves open and save choosers alike; Next maps a save request to it.
    Answers.push_back({TKind::OpenChooser, mrNone, std::move(fileName), nullptr});
}

void TScriptedInteraction::AnswerFolder(std::optional<std::string> path) {
    Answers.push_back({TKind::Folder, mrNone, std::move(path), nullptr});
}

void TScriptedInteraction::AnswerForm(TFormAction action) {
    Answers.push_back({TKind::Form, mrNone, std::nullopt, std::move(action)});
}

void TScriptedInteraction::AnswerHelp(bool shown) {
    // The yes or no travels in Result, where OpenHelpFile compares it with mrOk.
    Answers.push_back({TKind::Help, shown ? mrOk : mrCancel, std::nullopt, nullptr});
}

std::vector<TMessageRequest> TScriptedInteraction::Messages() const {
    std::vector<TMessageRequest> messages;
    for (const TShown& shown : Record)
        if (shown.What == TKind::Message)
            messages.push_back(shown.Message);
    return messages;
}

std::optional<TScriptedInteraction::TAnswer> TScriptedInteraction::Next(TKind what) {
    if (Answers.empty())
        return std::nullopt;
    // Only the comparison is mapped: Record still tells a save chooser from an open one.
    const TKind expected = what == TKind::SaveChooser ? TKind::OpenChooser : what;
    if (Answers.front().What != expected)
        Fault("the next answer is for another kind of request");
    // Moved out before the pop, which destroys the queue's element.
    TAnswer answer = std::move(Answers.front());
    Answers.pop_front();
    return answer;
}

int TScriptedInteraction::ShowMessage(const TMessageRequest& request) {
    Record.push_back({TKind::Message, request, {}, "", ""});
    if (const auto answer = Next(TKind::Message))
        return answer->Result;
    // The order decides, not the bit values: mbYes | mbNo gives mrYes, while mbNo | mbCancel gives
    // mrCancel.
    const std::pair<unsigned, int> Defaults[] = {
        {mbOK, mrOk}, {mbYes, mrYes}, {mbCancel, mrCancel}, {mbNo, mrNo}};
    for (const auto& [button, result] : Defaults)
        if ((request.Buttons & button) != 0)
            return result;
    return mrCancel;
}

std::optional<std::string> TScriptedInteraction::ChooseFile(const TFileChooserRequest& request) {
    const TKind kind = request.Save ? TKind::SaveChooser : TKind::OpenChooser;
    Record.push_back({kind, {}, request, request.Title, ""});
    if (auto answer = Next(kind))
        return answer->Name;
    return std::nullopt;
}

std::optional<std::string> TScriptedInteraction::ChooseFolder(const std::string& title) {
    Record.push_back({TKind::Folder, {}, {}, title, ""});
    if (auto answer = Next(TKind::Folder))
        return answer->Name;
    return std::nullopt;
}

int TScriptedInteraction::ShowModal(TForm& form) {
    Record.push_back(
        {TKind::Form, {}, {}, form.windowTitle().toStdString(), form.objectName().toStdString()});
    // Taken before the form runs, so that a box or chooser the action brings up finds the next
    // answer in the queue, and an answer of the wrong kind aborts before the showing starts.
    std::optional<TAnswer> answer = Next(TKind::Form);
    return form.RunModal([&] {
        // Without an answer, or with an empty action, the callback returns at once and RunModal is
        // left to finish the showing.
        if (answer && answer->Action)
            answer->Action(form);
    });
}

bool TScriptedInteraction::OpenHelpFile(const std::string& path) {
    Record.push_back({TKind::Help, {}, {}, "", path});
    const auto answer = Next(TKind::Help);
    // No answer counts as shown, so only AnswerHelp(false) gives false.
    return !answer || answer->Result == mrOk;
}

void TypeInto(QWidget& form, const char* editName, const std::string& text) {
    const QString value = Shown(text);
    // Looked up as a plain QWidget because the three edit classes share no text setter; the casts
    // below pick the right one.
    QWidget* edit = Child<QWidget>(form, editName);
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        line->setText(value);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(edit))
        plain->setPlainText(value);
    else if (auto* rich = qobject_cast<QTextEdit*>(edit))
        rich->setPlainText(value);
    else
        Fault(std::string(editName) + " is no edit");
}

void Click(QWidget& form, const char* buttonName) {
    // click() acts as a user's press does: a disabled button ignores it.
    Child<QAbstractButton>(form, buttonName)->click();
}

void SetChecked(QWidget& form, const char* checkBoxName, bool checked) {
    Child<QCheckBox>(form, checkBoxName)->setChecked(checked);
}

} // namespace platform
