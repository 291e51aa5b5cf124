/*
 * Shows the windows, runs the Qt loop and turns a handler's std::exception into an error box.
 * CreateForm fills Forms and References in step and DestroyForms empties them in step, so both
 * must stay the same length. OnClick sends each menu action through Guard.
 */
#include "platform/Application.h"

#include <QAction>
#include <QApplication>

#include "platform/Dialogs.h"
#include "platform/FileRead.h"
#include "platform/Interaction.h"
#include "platform/ProgramFile.h"
#include "platform/ProgressPainting.h"

namespace platform {

TApplication Application;

std::string TApplication::DisplayTitle() const {
    if (!Title.empty())
        return Title;
    const std::string program = ProgramFileName();
    // Without a slash, rfind gives npos and npos + 1 wraps to 0, which keeps the whole name.
    return program.substr(program.rfind('/') + 1);
}

void TApplication::Run() {
    if (Ended || Forms.empty())
        return;
    Forms.front()->show();
    QApplication::exec();
}

void TApplication::Terminate() {
    // Run tests this flag, since a quit issued before exec would not stop a loop started later.
    Ended = true;
    QCoreApplication::quit();
}

void TApplication::DestroyForms() {
    while (!Forms.empty()) {
        // The window's destructor runs first, while its global reference is still set; the
        // reference is emptied afterwards.
        Forms.pop_back();
        References.back()();
        References.pop_back();
    }
}

void TApplication::ShowException(const std::exception& error) {
    CurrentInteraction().ShowMessage({mtError, DisplayTitle(), error.what(), mbOK});
}

void TApplication::Guard(const std::function<void()>& handler) {
    if (LettingEventsThrough())
        return; // a command is running: no other starts inside it
    try {
        handler();
    } catch (const std::exception& error) {
        ShowException(error);
    }
}

void TApplication::HelpContents() {
    if (!FileExists(HelpFile)) {
        MessageDlg("Cannot find the help file " + HelpFile, mtError, mbOK);
        return;
    }
    if (!CurrentInteraction().OpenHelpFile(HelpFile))
        MessageDlg("Cannot display the help file " + HelpFile, mtError, mbOK);
}

void OnClick(QAction* item, std::function<void()> handler) {
    QObject::connect(item, &QAction::triggered, item,
                     [handler = std::move(handler)] { Application.Guard(handler); });
}

} // namespace platform
