// The commands of file encryption: Encrypt and Decrypt from the menu, and a file dropped on the
// window, each through the password dialog into the encrypted-file container.
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <cstdint>
#include <optional>

#include "cipher/EncryptedContainer.h"
#include "dialogs/SecretText.h"
#include "dialogs/password.h"
#include "main/QorbMain.h"
#include "platform/Application.h"
#include "platform/FileRead.h"
#include "platform/LineBreaks.h"
#include "sha/Sha1.h"

namespace {

// What tells the two directions apart.
struct TCryptDirection {
    char Mode;
    const char* Mismatch;
    const char* Failure;
    const char* Done;
    const char* LogPrefix;
};

constexpr TCryptDirection Encryption{'E', "Passwords don't match: encryption cancelled",
                                     "QORB encountered an error during encryption",
                                     " correctly encrypted with the AES", "ENCRYPT - "};
constexpr TCryptDirection Decryption{'D', "Passwords don't match: decryption cancelled",
                                     "QORB encountered an error during decryption",
                                     " correctly decrypted with the AES", "DECRYPT - "};

// The digest digits that make the key: 16 bytes of AES-128.
constexpr std::size_t KeyDigits = 32;

void ErrorBox(const std::string& text) {
    platform::MessageDlg(text, platform::mtError, platform::mbOK);
}

// The key text of a password: the first 32 digits of the SHA-1 digest of its bytes. They are
// taken out of the shared digest text at once, and the digest text is wiped after them.
std::optional<TSecretText> KeyOfPassword(const TSecretText& password) {
    const int digested = DigestText(&Sha1Engine, password.c_str());
    std::optional<TSecretText> key;
    if (digested == 1)
        key.emplace(Sha1Engine.Digest, KeyDigits);
    WipeBytes(Sha1Engine.Digest, sizeof Sha1Engine.Digest);
    return key;
}

void CryptSelected(TLogoAppForm& window, const TCryptDirection& direction,
                   const std::string& fileName) {
    // The name goes into the results pane and the log: a dropped one is refused before any
    // password is asked for, a chosen or typed one before anything is written.
    platform::CheckStorable(fileName);
    TPasswordDlg& dialog = *PasswordDlg;
    dialog.Prepare(direction.Mode, fileName);
    dialog.ShowModal();

    // The passwords leave the dialog at once, whatever follows.
    TSecretText password = dialog.TakePassword();
    TSecretText confirmation = dialog.TakeConfirmation();
    if (dialog.Cancelled())
        return;
    const std::string source = dialog.FileName();
    if (password.empty() || source.empty()) {
        ErrorBox("QORB cannot proceed because of a missing parameter");
        return;
    }
    platform::CheckStorable(source);
    if (!(confirmation == password)) {
        ErrorBox(direction.Mismatch);
        return;
    }
    confirmation.Wipe();
    std::optional<TSecretText> key = KeyOfPassword(password);
    password.Wipe();
    if (!key) {
        ErrorBox("QORB cannot generate any key because of a password hashing failure");
        return;
    }

    const int32_t result = CryptFile(source, key->c_str(), dialog.CryptMode);
    key.reset();
    // Every result but 0 is a failure, and the source then stays whatever was asked.
    if (result != 0) {
        ErrorBox(direction.Failure);
        return;
    }
    const std::string line = source + direction.Done;
    window.AppendPaneLine(line);
    window.Log->Add(direction.LogPrefix + line);
    if (dialog.DeletionChosen() && !platform::DeleteFile(source))
        ErrorBox("Cannot delete " + source);
}

// The full name of the first local file of a drop, its bytes as the URL's percent-encoding
// gives them; nothing when the drop holds no local file. A file URL naming another host
// names no file here.
std::optional<std::string> FirstDroppedFile(const QMimeData* data) {
    if (data == nullptr)
        return std::nullopt;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile() || !(url.host().isEmpty() || url.host() == "localhost"))
            continue;
        const QByteArray name =
            QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        if (!name.isEmpty())
            return std::string(name.constData(), std::size_t(name.size()));
    }
    return std::nullopt;
}

// The drop is taken as a copy: the file stays where it is for the program that gave it.
bool TakeAsCopy(QDropEvent* drop) {
    if (!(drop->possibleActions() & Qt::CopyAction))
        return false;
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    return true;
}

} // namespace

void TLogoAppForm::EncryptClick() {
    EncryptSelected("");
}

void TLogoAppForm::DecryptClick() {
    DecryptSelected("");
}

void TLogoAppForm::EncryptSelected(const std::string& fileName) {
    CryptSelected(*this, Encryption, fileName);
}

void TLogoAppForm::DecryptSelected(const std::string& fileName) {
    CryptSelected(*this, Decryption, fileName);
}

void TLogoAppForm::WMDropFiles(const std::string& fileName) {
    if (!platform::FileExists(fileName))
        return;
    if (fileName.size() <= 4)
        platform::MessageDlg("Incorrect filename", platform::mtError, platform::mbYes);
    else if (fileName.ends_with(".wyb"))
        DecryptSelected(fileName);
    else
        EncryptSelected(fileName);
}

bool TLogoAppForm::event(QEvent* message) {
    return Dispatch(message);
}

bool TLogoAppForm::Dispatch(QEvent* message) {
    switch (message->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(message);
        if (!FirstDroppedFile(drag->mimeData()) || !TakeAsCopy(drag))
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(message);
        const std::optional<std::string> fileName = FirstDroppedFile(drop->mimeData());
        if (fileName)
            platform::Application.Guard([&] { WMDropFiles(*fileName); });
        // The drop is finished in every case, once the command has ended.
        if (!TakeAsCopy(drop))
            drop->ignore();
        return true;
    }
    default:
        return QMainWindow::event(message);
    }
}
