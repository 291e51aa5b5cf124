/*
 * Scripts the password dialog for the encryption tests and turns what the window did into plain
 * values to compare. SetUp starts the window, creates the dialog the commands will show and notes
 * the length of the log. A test then queues an answer with AnswerDialog before it calls Choose or
 * DropOn, because the answer is used while the dialog is being shown. Afterwards the readers copy
 * out the pane, the new log lines and the script's record.
 */
#include "EncryptFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>

#include "platform/FileRead.h"

void EncryptTest::SetUp() {
    MainWindowTest::SetUp();
    Start();
    Dialog = std::make_unique<TPasswordDlg>();
    PasswordDlg = Dialog.get();
    // Counted after Start(), so the lines written while starting stay below this index and out of
    // NewLogLines().
    LogLinesAtStart = Window->Log->Count();
}

void EncryptTest::TearDown() {
    // Cleared before the dialog is destroyed, so the pointer does not dangle while the base class
    // tears the window down.
    PasswordDlg = nullptr;
    Dialog.reset();
    MainWindowTest::TearDown();
    EXPECT_FALSE(Script.Pending()) << "an answer was left unused";
}

void EncryptTest::AnswerDialog(const Entry& entry) {
    // The lambda keeps its own copy of entry: it runs when the dialog is shown, after a temporary
    // such as the one built by the overload below is gone.
    Script.AnswerForm([entry](platform::TForm& form) {
        platform::TypeInto(form, "Password", entry.Password);
        platform::TypeInto(form, "Confirm", entry.Confirm);
        // Without a name the field keeps what the command put there.
        if (entry.FileName)
            platform::TypeInto(form, "Edit", *entry.FileName);
        platform::SetChecked(form, "Deletion", entry.Delete);
        if (entry.Button != nullptr)
            platform::Click(form, entry.Button);
    });
}

void EncryptTest::AnswerDialog(const std::string& password, std::optional<std::string> fileName,
                               bool remove) {
    AnswerDialog(Entry{password, password, std::move(fileName), remove});
}

void EncryptTest::Choose(QAction* item) {
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
}

bool EncryptTest::DropOn(QWidget* target, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(QPoint(10, 10), actions, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setDropAction(Qt::MoveAction);
    // The event starts ignored and proposes a move, so an accepted copy afterwards must come from
    // the receiving side.
    enter.ignore();
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    QDropEvent drop(QPointF(10, 10), actions, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(Qt::MoveAction);
    drop.ignore();
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
}

QUrl EncryptTest::FileUrl(const std::string& path) {
    const QByteArray bytes(path.data(), qsizetype(path.size()));
    // Encodes the raw bytes without passing through QString, so a name that is not UTF-8 survives:
    // the byte E9 becomes %E9, while slashes stay as they are.
    return QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"));
}

std::vector<std::string> EncryptTest::PaneLines() const {
    std::vector<std::string> lines;
    // An empty pane gives one empty line, not an empty list.
    for (const QString& line : Window->RichEdit->toPlainText().split('\n'))
        lines.push_back(line.toStdString());
    return lines;
}

std::vector<std::string> EncryptTest::NewLogLines() const {
    std::vector<std::string> lines;
    for (int index = LogLinesAtStart; index < Window->Log->Count(); ++index)
        lines.push_back((*Window->Log)[index]);
    return lines;
}

std::vector<std::string> EncryptTest::MessageTexts() const {
    std::vector<std::string> texts;
    for (const platform::TMessageRequest& message : Script.Messages())
        texts.push_back(message.Text);
    return texts;
}

int EncryptTest::FormsShown() const {
    int count = 0;
    for (const auto& shown : Script.Record)
        count += shown.What == platform::TScriptedInteraction::TKind::Form;
    return count;
}

bool EncryptTest::Exists(const std::string& name) const {
    return platform::FileExists(PathOf(name));
}
