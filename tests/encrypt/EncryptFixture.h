// The main window and the password dialog of a fresh start in a temporary folder, with the
// scripted interaction acting on the dialog when it is shown.
#pragma once

#include <QList>
#include <QUrl>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MainWindowTest.h"
#include "dialogs/password.h"

class EncryptTest : public MainWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // What the user does in the dialog: types the two passwords (and the file name when
    // given), ticks or unticks the deletion box, then clicks a button (nullptr: none, so the
    // dialog is closed from its title bar).
    struct Entry {
        std::string Password;
        std::string Confirm;
        std::optional<std::string> FileName;
        bool Delete = false;
        const char* Button = "OKBtn";
    };
    void AnswerDialog(const Entry& entry);
    // The same, with both passwords alike.
    void AnswerDialog(const std::string& password, std::optional<std::string> fileName,
                      bool remove = false);

    // Runs a menu item as a click would.
    void Choose(QAction* item);

    // Drags the URLs onto a widget of the window and drops them there when the drag is
    // taken. True when the drop was taken as a copy and finished.
    bool DropOn(QWidget* target, const QList<QUrl>& urls);
    bool Drop(const QList<QUrl>& urls) { return DropOn(Window.get(), urls); }
    static QUrl FileUrl(const std::string& path);

    std::vector<std::string> PaneLines() const;
    // The log lines added since the start.
    std::vector<std::string> NewLogLines() const;
    std::vector<std::string> MessageTexts() const;
    int FormsShown() const;
    bool Exists(const std::string& name) const;

    std::unique_ptr<TPasswordDlg> Dialog;

private:
    int LogLinesAtStart = 0;
};

// A known password and its key text: the first 32 digits of SHA-1("abc").
inline constexpr const char* KnownPassword = "abc";
inline constexpr const char* KnownKey = "A9993E364706816ABA3E25717850C26C";
