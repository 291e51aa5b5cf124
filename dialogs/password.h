// The password dialog: the password and its confirmation, the file to encrypt or decrypt with a
// chooser for it, and the choice of deleting the original afterwards.
#pragma once

#include <QString>
#include <string>

#include "dialogs/SecretText.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "ui_PasswordDlg.h"

class TPasswordDlg : public platform::TForm {
    Q_OBJECT

public:
    // Builds the dialog from its form; the chooser first opens at the root folder.
    explicit TPasswordDlg(QWidget* owner = nullptr);

    platform::TOpenDialog OpenDialog; // set up by SelectClick before each use

    // 'E' to encrypt, 'D' to decrypt: set by the command before the dialog is shown.
    char CryptMode = 'E';

    // The cancel button marks the dialog as cancelled in its Cancel flag.
    void CancelBtnClick();
    // Chooses the file with the chooser, in the folder of the file chosen last.
    void SelectClick();

    // Before a showing: both password fields empty, the file field holding `fileName`, the
    // dialog not cancelled, and the direction `cryptMode`.
    void Prepare(char cryptMode, const std::string& fileName);

    // After a showing: the password and its confirmation, each taken out of its field as
    // TakeSecret does; whether the showing was cancelled; whether the original is to go.
    TSecretText TakePassword();
    TSecretText TakeConfirmation();
    bool Cancelled() const;
    bool DeletionChosen() const;

    // The file field. A name put there comes back byte for byte while the user leaves the
    // field as it is shown, so that names that are not valid UTF-8 survive the field.
    void SetFileName(const std::string& fileName);
    std::string FileName() const;

    // Takes the text out of a password edit as its UTF-8 bytes and empties the edit (and its
    // undo history), wiping the intermediate copies.
    static TSecretText TakeSecret(QLineEdit* edit);

protected:
    // A close from the title bar counts as a cancel.
    void closeEvent(QCloseEvent* event) override;
    // Every showing starts in the password field, wherever the keyboard was left the last
    // time: a password typed at once must never land in the file field, in clear.
    void showEvent(QShowEvent* event) override;

private:
    Ui::PasswordDlg Form;
    std::string LastDir = "/";
    std::string FileNameBytes; // the name last put in the field
    QString FileNameShown;     // the same name as the field shows it
};

extern TPasswordDlg* PasswordDlg;
