#include "dialogs/password.h"
#include "platform/QtText.h"

#include <QByteArray>
#include <QCloseEvent>
#include <QShowEvent>

TPasswordDlg* PasswordDlg = nullptr;

namespace {} // namespace

TPasswordDlg::TPasswordDlg(QWidget* owner) : platform::TForm(owner) {
    setupUi(this);
    InitForm();
    OnClick(Select, [this] { SelectClick(); });
    OnClick(CancelBtn, [this] { CancelBtnClick(); });
}

void TPasswordDlg::CancelBtnClick() {
    SetCancel(CancelBtn, true);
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
    Edit->setText(FileNameShown);
}

std::string TPasswordDlg::FileName() const {
    const QString text = Edit->text();
    if (text == FileNameShown)
        return FileNameBytes;
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

SecretText TPasswordDlg::TakeSecret(QLineEdit* edit) {
    QString text = edit->text();
    // Setting the text (unlike clearing it) also drops the undo history, which holds every
    // character typed. Then this copy is the last one and can be wiped in place.
    edit->setText(QString());
    QByteArray bytes = text.toUtf8();
    SecretText secret(bytes.constData(), std::size_t(bytes.size()));
    if (!text.isEmpty())
        WipeBytes(text.data(), std::size_t(text.size()) * sizeof(QChar));
    if (!bytes.isEmpty())
        WipeBytes(bytes.data(), std::size_t(bytes.size()));
    return secret;
}

void TPasswordDlg::closeEvent(QCloseEvent* event) {
    if (Modal() && !ShowingEnded())
        SetCancel(CancelBtn, true);
    platform::TForm::closeEvent(event);
}

void TPasswordDlg::showEvent(QShowEvent* event) {
    if (!event->spontaneous())
        Password->setFocus();
    platform::TForm::showEvent(event);
}
