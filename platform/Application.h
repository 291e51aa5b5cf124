// The application object: title, help file, the windows it owns, the message loop and the
// error handler that every menu, button and drop handler runs under.
#pragma once

#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;

namespace platform {

class TApplication {
public:
    std::string Title;    // empty: the program file's name
    std::string HelpFile; // the file Help Index hands to the viewer

    // The title error boxes are captioned with.
    std::string DisplayTitle() const;

    // Creates a window into its global reference; the first becomes the main window. The
    // application owns the windows until DestroyForms.
    template <class T> void CreateForm(T*& reference) {
        if (Forms.empty())
            Ended = false;
        auto form = std::make_unique<T>();
        reference = form.get();
        References.push_back([&reference] { reference = nullptr; });
        Forms.push_back(std::move(form));
    }

    // Shows the main window and runs the message loop until the main window has closed;
    // returns at once when it closed already (a failed start-up).
    void Run();

    // The main window has closed: the loop ends and the program with it.
    void Terminate();
    bool Terminated() const { return Ended; }

    // Destroys the windows, the last created first, and empties their references.
    void DestroyForms();

    // Shows an exception's text in an error box captioned with the title.
    void ShowException(const std::exception& error);

    // Runs a handler; an exception that escapes it is shown and ends the handler there.
    void Guard(const std::function<void()>& handler);

    // Shows the contents of HelpFile in the desktop's viewer; a missing file gets the error
    // box "Cannot find the help file " + HelpFile, a file the desktop has no way to show
    // "Cannot display the help file " + HelpFile.
    void HelpContents();

private:
    std::vector<std::unique_ptr<QWidget>> Forms;
    std::vector<std::function<void()>> References;
    bool Ended = false;
};

extern TApplication Application;

// Binds a menu item's handler, run under the application error handler.
void OnClick(QAction* item, std::function<void()> handler);

} // namespace platform
