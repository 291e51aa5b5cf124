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

template <class Widget> Widget* Child(QWidget& form, const char* name) {
    auto* widget = form.findChild<Widget*>(QString::fromUtf8(name));
    if (widget == nullptr)
        Fault(std::string("no control named ") + name + " in " + form.objectName().toStdString());
    return widget;
}

} // namespace

void ScriptedInteraction::AnswerMessage(int modalResult) {
    Answers.push_back({Kind::Message, modalResult, std::nullopt, nullptr});
}

void ScriptedInteraction::AnswerFile(std::optional<std::string> fileName) {
    Answers.push_back({Kind::OpenChooser, mrNone, std::move(fileName), nullptr});
}

void ScriptedInteraction::AnswerFolder(std::optional<std::string> path) {
    Answers.push_back({Kind::Folder, mrNone, std::move(path), nullptr});
}

void ScriptedInteraction::AnswerForm(FormAction action) {
    Answers.push_back({Kind::Form, mrNone, std::nullopt, std::move(action)});
}

void ScriptedInteraction::AnswerHelp(bool shown) {
    Answers.push_back({Kind::Help, shown ? mrOk : mrCancel, std::nullopt, nullptr});
}

std::vector<MessageRequest> ScriptedInteraction::Messages() const {
    std::vector<MessageRequest> messages;
    for (const Shown& shown : Record)
        if (shown.What == Kind::Message)
            messages.push_back(shown.Message);
    return messages;
}

std::optional<ScriptedInteraction::Answer> ScriptedInteraction::Next(Kind what) {
    if (Answers.empty())
        return std::nullopt;
    const Kind expected = what == Kind::SaveChooser ? Kind::OpenChooser : what;
    if (Answers.front().What != expected)
        Fault("the next answer is for another kind of request");
    Answer answer = std::move(Answers.front());
    Answers.pop_front();
    return answer;
}

int ScriptedInteraction::ShowMessage(const MessageRequest& request) {
    Record.push_back({Kind::Message, request, {}, "", ""});
    if (const auto answer = Next(Kind::Message))
        return answer->Result;
    const std::pair<unsigned, int> defaults[] = {
        {mbOK, mrOk}, {mbYes, mrYes}, {mbCancel, mrCancel}, {mbNo, mrNo}};
    for (const auto& [button, result] : defaults)
        if ((request.Buttons & button) != 0)
            return result;
    return mrCancel;
}

std::optional<std::string> ScriptedInteraction::ChooseFile(const FileChooserRequest& request) {
    const Kind kind = request.Save ? Kind::SaveChooser : Kind::OpenChooser;
    Record.push_back({kind, {}, request, request.Title, ""});
    if (auto answer = Next(kind))
        return answer->Name;
    return std::nullopt;
}

std::optional<std::string> ScriptedInteraction::ChooseFolder(const std::string& title) {
    Record.push_back({Kind::Folder, {}, {}, title, ""});
    if (auto answer = Next(Kind::Folder))
        return answer->Name;
    return std::nullopt;
}

int ScriptedInteraction::ShowModal(TForm& form) {
    Record.push_back(
        {Kind::Form, {}, {}, form.windowTitle().toStdString(), form.objectName().toStdString()});
    std::optional<Answer> answer = Next(Kind::Form);
    return form.RunModal([&] {
        if (answer && answer->Action)
            answer->Action(form);
    });
}

bool ScriptedInteraction::OpenHelpFile(const std::string& path) {
    Record.push_back({Kind::Help, {}, {}, "", path});
    const auto answer = Next(Kind::Help);
    return !answer || answer->Result == mrOk;
}

void TypeInto(QWidget& form, const char* editName, const std::string& text) {
    const QString value = Shown(text);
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
    Child<QAbstractButton>(form, buttonName)->click();
}

void SetChecked(QWidget& form, const char* checkBoxName, bool checked) {
    Child<QCheckBox>(form, checkBoxName)->setChecked(checked);
}

} // namespace platform
