// The password dialog: its form, how the commands prepare it, the file chooser of Select and
// the state it keeps between uses.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "ChildWidget.h"
#include "EncryptFixture.h"

using TKind = platform::TScriptedInteraction::TKind;

class PasswordDialogTest : public EncryptTest {
protected:
    // Keeps the order of the record, so index 0 is the first chooser a test opened. Messages and
    // forms shown in between are skipped.
    std::vector<platform::TFileChooserRequest> Choosers() const {
        std::vector<platform::TFileChooserRequest> choosers;
        for (const auto& shown : Script.Record)
            if (shown.What == TKind::OpenChooser)
                choosers.push_back(shown.Chooser);
        return choosers;
    }

    // Shows the dialog from a menu item, lets `action` act on it, then cancels.
    void WhileShown(QAction* item, const std::function<void(TPasswordDlg&)>& action) {
        // The cancel click belongs to the same answer as the action, so the dialog still ends when
        // an EXPECT inside the action fails. The cast holds as long as the item passed in shows
        // the password dialog.
        Script.AnswerForm([action](platform::TForm& form) {
            action(static_cast<TPasswordDlg&>(form));
            platform::Click(form, "CancelBtn");
        });
        // Triggering the item runs the whole showing before it returns, which is why actions may
        // capture a test's local variables by reference.
        Choose(item);
    }
};

TEST_F(PasswordDialogTest, FormHoldsItsControlsWithTheirTextsAndPlaces) {
    EXPECT_EQ(Dialog->objectName(), "PasswordDlg");
    EXPECT_EQ(Dialog->size(), QSize(550, 187));
    EXPECT_EQ(Child<QLabel>(*Dialog, "Label1")->text(),
              "Please enter a password (not stored by QORB)");
    EXPECT_EQ(Child<QLabel>(*Dialog, "Label2")->text(), "Confirm password");
    EXPECT_EQ(Child<QLabel>(*Dialog, "Label3")->text(), "Please select a file");
    EXPECT_EQ(Child<QPushButton>(*Dialog, "Select")->text(), "Select");
    EXPECT_EQ(Child<QPushButton>(*Dialog, "OKBtn")->text(), "OK");
    EXPECT_EQ(Child<QPushButton>(*Dialog, "CancelBtn")->text(), "Cancel");
    EXPECT_EQ(Child<QCheckBox>(*Dialog, "Deletion")->text(), "Delete original file");
    EXPECT_FALSE(Child<QCheckBox>(*Dialog, "Deletion")->isChecked());
    EXPECT_TRUE(Child<QPushButton>(*Dialog, "OKBtn")->isDefault());
    EXPECT_EQ(platform::TForm::ButtonModalResult(Child<QPushButton>(*Dialog, "OKBtn")),
              platform::mrOk);
    EXPECT_EQ(platform::TForm::ButtonModalResult(Child<QPushButton>(*Dialog, "CancelBtn")),
              platform::mrCancel);
    // Select carries no modal result, in keeping with the dialog staying open after a file is
    // chosen; OK and Cancel each carry the result that ends the showing.
    EXPECT_EQ(platform::TForm::ButtonModalResult(Child<QPushButton>(*Dialog, "Select")),
              platform::mrNone);
    EXPECT_EQ(Child<QLineEdit>(*Dialog, "Password")->geometry(), QRect(8, 22, 529, 21));
    EXPECT_EQ(Child<QLineEdit>(*Dialog, "Confirm")->geometry(), QRect(8, 70, 529, 21));
    EXPECT_EQ(Child<QLineEdit>(*Dialog, "Edit")->geometry(), QRect(8, 120, 457, 21));
    EXPECT_EQ(Child<QPushButton>(*Dialog, "Select")->geometry(), QRect(472, 118, 73, 25));
    EXPECT_EQ(Child<QPushButton>(*Dialog, "OKBtn")->geometry(), QRect(230, 155, 75, 25));
    EXPECT_EQ(Child<QPushButton>(*Dialog, "CancelBtn")->geometry(), QRect(470, 155, 75, 25));
    EXPECT_EQ(Child<QCheckBox>(*Dialog, "Deletion")->geometry(), QRect(8, 157, 129, 25));
    EXPECT_EQ(Child<QLineEdit>(*Dialog, "Edit")->echoMode(), QLineEdit::Normal);
    // The tab order of the form, as the Tab key walks it.
    const std::vector<QWidget*> expected = {
        Child<QLineEdit>(*Dialog, "Password"), Child<QLineEdit>(*Dialog, "Confirm"),
        Child<QLineEdit>(*Dialog, "Edit"),     Child<QPushButton>(*Dialog, "Select"),
        Child<QPushButton>(*Dialog, "OKBtn"),  Child<QPushButton>(*Dialog, "CancelBtn"),
        Child<QCheckBox>(*Dialog, "Deletion")};
    std::vector<QWidget*> order;
    // The focus chain is a ring that also passes through widgets the Tab key skips, so the walk
    // takes just the dialog's direct children that accept Tab focus and stops after seven. With
    // fewer matching children it would go round and add some twice, and the comparison would fail.
    for (QWidget* widget = Child<QLineEdit>(*Dialog, "Password"); order.size() < expected.size();
         widget = widget->nextInFocusChain())
        if (widget->focusPolicy() & Qt::TabFocus && widget->parentWidget() == Dialog.get())
            order.push_back(widget);
    EXPECT_EQ(order, expected);
}

TEST_F(PasswordDialogTest, MenuItemsOpenItInTheirModeWithAnEmptyFileField) {
    // Starts as zeros, so a mode that was never read cannot pass for 'E' or 'D'.
    char modes[2] = {};
    WhileShown(Window->Encrypt, [&](TPasswordDlg& dialog) {
        modes[0] = dialog.CryptMode;
        EXPECT_TRUE(Child<QLineEdit>(dialog, "Edit")->text().isEmpty());
    });
    WhileShown(Window->Decrypt, [&](TPasswordDlg& dialog) { modes[1] = dialog.CryptMode; });
    EXPECT_EQ(modes[0], 'E');
    EXPECT_EQ(modes[1], 'D');
}

TEST_F(PasswordDialogTest, EveryCommandStartsWithEmptyPasswordsAndItsFileName) {
    // Puts text in both fields and sets the button's Cancel flag first, so the checks below show
    // that the command itself changes them.
    Child<QLineEdit>(*Dialog, "Password")->setText("left over");
    Child<QLineEdit>(*Dialog, "Confirm")->setText("left over");
    platform::TForm::SetCancel(Child<QPushButton>(*Dialog, "CancelBtn"), true);
    Script.AnswerForm([](platform::TForm& form) {
        auto& dialog = static_cast<TPasswordDlg&>(form);
        EXPECT_TRUE(Child<QLineEdit>(dialog, "Password")->text().isEmpty());
        EXPECT_TRUE(Child<QLineEdit>(dialog, "Confirm")->text().isEmpty());
        EXPECT_EQ(Child<QLineEdit>(dialog, "Edit")->text(), "/some/file.txt");
        // The flag is off while the dialog is shown and on again once the command has returned, as
        // the last line of the test checks.
        EXPECT_FALSE(platform::TForm::Cancel(Child<QPushButton>(dialog, "CancelBtn")));
        platform::Click(form, "CancelBtn");
    });
    // Called directly rather than through the menu, because the path passed here is what must
    // appear in the file field. The expectations above run during this call.
    Window->EncryptSelected("/some/file.txt");
    EXPECT_TRUE(platform::TForm::Cancel(Child<QPushButton>(*Dialog, "CancelBtn")));
}

TEST_F(PasswordDialogTest, SelectOpensTheChooserOfItsModeInTheLastFolder) {
    WhileShown(Window->Encrypt, [this](TPasswordDlg&) {
        // The file answer is queued inside the form's answer, just before the click that opens the
        // chooser and uses it up.
        Script.AnswerFile(PathOf("chosen.txt"));
        platform::Click(*Dialog, "Select");
        EXPECT_EQ(Child<QLineEdit>(*Dialog, "Edit")->text().toStdString(), PathOf("chosen.txt"));
        // Choosing a file must not end the dialog.
        EXPECT_FALSE(Dialog->ShowingEnded());
    });
    WhileShown(Window->Decrypt, [this](TPasswordDlg&) {
        Script.AnswerFile(PathOf("data"));
        platform::Click(*Dialog, "Select");
        // The chooser's default extension goes on a name chosen without one.
        EXPECT_EQ(Child<QLineEdit>(*Dialog, "Edit")->text().toStdString(), PathOf("data.wyb"));
    });

    // One chooser per showing. The first starts in "/", since nothing has been chosen yet; the
    // second starts in the folder of chosen.txt, though the mode has changed from encrypting to
    // decrypting.
    const auto choosers = Choosers();
    ASSERT_EQ(choosers.size(), 2u);
    EXPECT_FALSE(choosers[0].Save);
    EXPECT_EQ(choosers[0].Filter, "All files | *.*");
    EXPECT_EQ(choosers[0].DefaultExt, "*.*");
    EXPECT_EQ(choosers[0].FileName, "");
    EXPECT_EQ(choosers[0].InitialDir, "/");
    EXPECT_EQ(choosers[1].Filter, "All files | *.wyb");
    EXPECT_EQ(choosers[1].DefaultExt, "*.wyb");
    EXPECT_EQ(choosers[1].InitialDir, Folder + "/");
}

TEST_F(PasswordDialogTest, CancelledChooserEmptiesTheFileFieldAndTheLastFolder) {
    // Three clicks on Select: the first picks a file, the second opens in that file's folder and
    // is cancelled, and the third shows what the cancelling left behind, an empty initial folder
    // rather than "/".
    WhileShown(Window->Encrypt, [this](TPasswordDlg&) {
        Script.AnswerFile(PathOf("first.txt"));
        platform::Click(*Dialog, "Select");
        Script.AnswerFile(std::nullopt);
        platform::Click(*Dialog, "Select");
        EXPECT_TRUE(Child<QLineEdit>(*Dialog, "Edit")->text().isEmpty());
        Script.AnswerFile(std::nullopt);
        platform::Click(*Dialog, "Select");
    });
    const auto choosers = Choosers();
    ASSERT_EQ(choosers.size(), 3u);
    EXPECT_EQ(choosers[1].InitialDir, Folder + "/");
    EXPECT_EQ(choosers[2].InitialDir, "");
}

TEST_F(PasswordDialogTest, DeletionChoiceAndLastFolderOutlastTheCommand) {
    // WhileShown ends with Cancel, so the ticked box and the last folder are kept even though the
    // command was not carried out.
    WhileShown(Window->Encrypt, [this](TPasswordDlg& dialog) {
        platform::SetChecked(dialog, "Deletion", true);
        Script.AnswerFile(PathOf("kept.txt"));
        platform::Click(dialog, "Select");
    });
    WhileShown(Window->Decrypt, [this](TPasswordDlg& dialog) {
        EXPECT_TRUE(Child<QCheckBox>(dialog, "Deletion")->isChecked());
        // The chooser's answer does not matter here; the click is needed so that the initial
        // folder gets recorded.
        Script.AnswerFile(std::nullopt);
        platform::Click(dialog, "Select");
    });
    ASSERT_EQ(Choosers().size(), 2u);
    EXPECT_EQ(Choosers()[1].InitialDir, Folder + "/");
}

TEST_F(PasswordDialogTest, NameThatIsNotUtf8ComesBackByteForByte) {
    // The byte E9 followed by a dot is not valid UTF-8, so the text of the field alone could not
    // give the name back. The dot also ends the hex escape, which would otherwise take in further
    // hex digits.
    const std::string name = PathOf("caf\xE9.txt");
    Dialog->SetFileName(name);
    EXPECT_EQ(Dialog->FileName(), name);
    // Once the user edits the field, its text is what counts.
    Child<QLineEdit>(*Dialog, "Edit")->setText("/typed/n\u00e4me");
    // After the edit the name is the field's text in UTF-8, where the one character U+00E4 becomes
    // the two bytes C3 A4.
    EXPECT_EQ(Dialog->FileName(), "/typed/n\xC3\xA4me");
}

TEST_F(PasswordDialogTest, TakingASecretEmptiesTheEditAndItsHistory) {
    Child<QLineEdit>(*Dialog, "Password")->setText("sec");
    // Inserted rather than set, because setText clears the undo history while insert adds to it.
    // Without this step the undo check below would pass even if the history were left alone.
    Child<QLineEdit>(*Dialog, "Password")->insert("ret\u00e9");
    const TSecretText secret = TPasswordDlg::TakeSecret(Child<QLineEdit>(*Dialog, "Password"));
    EXPECT_STREQ(secret.c_str(), "secret\xC3\xA9");
    // Six letters of one byte each and two bytes for the accented one make 8: the size counts
    // UTF-8 bytes, not characters.
    EXPECT_EQ(secret.size(), 8u);
    EXPECT_TRUE(Child<QLineEdit>(*Dialog, "Password")->text().isEmpty());
    EXPECT_FALSE(Child<QLineEdit>(*Dialog, "Password")->isUndoAvailable());
}

TEST_F(PasswordDialogTest, EveryShowingStartsInThePasswordField) {
    // The showing before left the keyboard in the file field.
    WhileShown(Window->Encrypt, [](TPasswordDlg& dialog) {
        // Moves the focus away first; otherwise a dialog that merely kept its old focus would pass
        // as well.
        Child<QLineEdit>(dialog, "Edit")->setFocus();
        EXPECT_EQ(dialog.focusWidget(), Child<QLineEdit>(dialog, "Edit"));
    });
    const QWidget* focused = nullptr;
    // Read while the dialog is shown, and compared after the showing has ended.
    WhileShown(Window->Decrypt, [&](TPasswordDlg& dialog) { focused = dialog.focusWidget(); });
    EXPECT_EQ(focused, Child<QLineEdit>(*Dialog, "Password"));
}
