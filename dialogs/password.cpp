#include "dialogs/password.h"

#include <QByteArray>
#include <QCloseEvent>
#include <QShowEvent>

#include "platform/QtText.h"

TPasswordDlg* PasswordDlg = nullptr;

TPasswordDlg::TPasswordDlg(QWidget* owner) : platform::TForm(owner) {
    Form.setupUi(this);
    InitForm();
    OnClick(Form.Select, [this] { SelectClick(); });
    OnClick(Form.CancelBtn, [this] { CancelBtnClick(); });
}

void TPasswordDlg::CancelBtnClick() {
    SetCancel(Form.CancelBtn, true);
}

void TPasswordDlg::Prepare(char cryptMode, const std::string& fileName) {
    Form.Password->setText(QString());
    Form.Confirm->setText(QString());
    SetFileName(fileName);
    SetCancel(Form.CancelBtn, false);
    CryptMode = cryptMode;
}

TSecretText TPasswordDlg::TakePassword() {
    return TakeSecret(Form.Password);
}

TSecretText TPasswordDlg::TakeConfirmation() {
    return TakeSecret(Form.Confirm);
}

bool TPasswordDlg::Cancelled() const {
    return Cancel(Form.CancelBtn);
}

bool TPasswordDlg::DeletionChosen() const {
    return Form.Deletion->isChecked();
}

void TPasswordDlg::SelectClick() {
    if (CryptMode == 'E') {
        OpenDialog.DefaultExt = "*.*";
        OpenDialog.Filter = "All files | *.*";
    } else {
        OpenDialog.DefaultExt = "*.wyb";
        OpenDialog.Filter = "All files | *.wyb";
    }
    OpenDialog.FileName.clear();
    OpenDialog.InitialDir = LastDir;
    OpenDialog.Execute();
    // A cancelled chooser leaves the name empty, and the field and the folder with it.
    SetFileName(OpenDialog.FileName);
    const auto slash = OpenDialog.FileName.rfind('/');
    LastDir = slash == std::string::npos ? "" : OpenDialog.FileName.substr(0, slash + 1);
}

void TPasswordDlg::SetFileName(const std::string& fileName) {
    FileNameBytes = fileName;
    FileNameShown = platform::Shown(fileName);
    Form.Edit->setText(FileNameShown);
}

std::string TPasswordDlg::FileName() const {
    const QString text = Form.Edit->text();
    if (text == FileNameShown)
        return FileNameBytes;
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

TSecretText TPasswordDlg::TakeSecret(QLineEdit* edit) {
    QString text = edit->text();
    // Setting the text (unlike clearing it) also drops the undo history, which holds every
    // character typed. Then this copy is the last one and can be wiped in place.
    edit->setText(QString());
    QByteArray bytes = text.toUtf8();
    TSecretText secret(bytes.constData(), std::size_t(bytes.size()));
    if (!text.isEmpty())
        WipeBytes(text.data(), std::size_t(text.size()) * sizeof(QChar));
    if (!bytes.isEmpty())
        WipeBytes(bytes.data(), std::size_t(bytes.size()));
    return secret;
}

void TPasswordDlg::closeEvent(QCloseEvent* event) {
    if (Modal() && !ShowingEnded())
        SetCancel(Form.CancelBtn, true);
    platform::TForm::closeEvent(event);
}

void TPasswordDlg::showEvent(QShowEvent* event) {
    if (!event->spontaneous())
        Form.Password->setFocus();
    platform::TForm::showEvent(event);
}
