#include "platform/QtInteraction.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QUrl>
#include <algorithm>
#include <initializer_list>
#include <map>

#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "platform/NameIconProvider.h"
#include "platform/QtText.h"

namespace platform {

namespace {

std::string Bytes(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

QMessageBox::Icon IconOf(TMsgDlgType type) {
    switch (type) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    case mtCustom:
        break;
    }
    return QMessageBox::NoIcon;
}

struct TButtonText {
    unsigned Button;
    const char* Text;
    int Result;
    QMessageBox::ButtonRole Role;
};

// In the order the boxes show them.
const TButtonText ButtonTexts[] = {
    {mbYes, "&Oui", mrYes, QMessageBox::YesRole},
    {mbNo, "&Non", mrNo, QMessageBox::NoRole},
    {mbOK, "OK", mrOk, QMessageBox::AcceptRole},
    {mbCancel, "Annuler", mrCancel, QMessageBox::RejectRole},
};

// The desktop draws a box's caption in its title bar, in a bold face, between the window icon
// and up to three buttons, and the toolkit leaves room for little more than the caption: a
// short text would cut "Avertissement" short. The box is made wide enough for all of it.
void WidenForCaption(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr)
        return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const QStyle* style = box.style();
    const int button = style->pixelMetric(QStyle::PM_TitleBarButtonSize, nullptr, &box) +
                       std::max(0, style->pixelMetric(QStyle::PM_LayoutHorizontalSpacing));
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 4 * button;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// The window the user works in: the active one or, while the desktop has not yet handed the
// keyboard back after a box or a chooser (a command that shows two in a row), the window it
// was given back to. Boxes and choosers belong to it.
QPointer<QWidget> KeyboardGivenBack;

QWidget* WorkingWindow() {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return KeyboardGivenBack && KeyboardGivenBack->isVisible() ? KeyboardGivenBack.data() : nullptr;
}

// Gives the keyboard back, once a box or a chooser has closed, to the window that was worked
// in before it, as a modal form does: not every desktop does it for the program.
class TKeyboardBack {
public:
    TKeyboardBack() : Previous(WorkingWindow()) {}
    TKeyboardBack(const TKeyboardBack&) = delete;
    TKeyboardBack& operator=(const TKeyboardBack&) = delete;
    ~TKeyboardBack() {
        if (!Previous || !Previous->isVisible())
            return;
        KeyboardGivenBack = Previous;
        Previous->activateWindow();
    }

private:
    QPointer<QWidget> Previous;
};

// What every chooser shares: Qt's own dialog, whose listing can be kept from opening files
// (a desktop's dialog cannot), with icons and types from the names alone.
void ListByNamesOnly(QFileDialog& dialog, TNameIconProvider& icons) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&icons);
    dialog.setOption(QFileDialog::DontUseCustomDirectoryIcons);
}

} // namespace

int TQtInteraction::ShowMessage(const TMessageRequest& request) {
    const TKeyboardBack keyboardBack;
    QMessageBox box(IconOf(request.Type), Shown(request.Caption), Shown(request.Text),
                    QMessageBox::NoButton, WorkingWindow());
    box.setTextFormat(Qt::PlainText); // a name is shown as it is, never as markup
    std::map<unsigned, QPushButton*> buttons;
    for (const TButtonText& text : ButtonTexts)
        if ((request.Buttons & text.Button) != 0)
            buttons[text.Button] = box.addButton(QString::fromUtf8(text.Text), text.Role);
    const auto first = [&buttons](std::initializer_list<unsigned> choices) -> QPushButton* {
        for (unsigned choice : choices)
            if (buttons.count(choice) != 0)
                return buttons[choice];
        return nullptr;
    };
    // As the component library chooses them: OK, else Yes, is the default button; Cancel,
    // else No, else OK answers Escape and the title-bar close.
    if (QPushButton* button = first({mbOK, mbYes}))
        box.setDefaultButton(button);
    if (QPushButton* button = first({mbCancel, mbNo, mbOK}))
        box.setEscapeButton(button);
    WidenForCaption(box);
    box.exec();
    for (const TButtonText& text : ButtonTexts)
        if (buttons.count(text.Button) != 0 && box.clickedButton() == buttons[text.Button])
            return text.Result;
    return mrCancel;
}

std::optional<std::string> TQtInteraction::ChooseFile(const TFileChooserRequest& request) {
    const TKeyboardBack keyboardBack;
    TNameIconProvider icons; // outlives the dialog
    QFileDialog dialog(WorkingWindow(), Shown(request.Title));
    ListByNamesOnly(dialog, icons);
    dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QString initialDir = QFile::decodeName(request.InitialDir.c_str());
    if (!initialDir.isEmpty() && QDir(initialDir).exists())
        dialog.setDirectory(initialDir);
    const QString filter = Shown(ToolkitFilter(request.Filter));
    if (!filter.isEmpty())
        dialog.setNameFilters(filter.split(";;"));
    if (!request.FileName.empty())
        dialog.selectFile(QFile::decodeName(request.FileName.c_str()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return Bytes(dialog.selectedFiles().front());
}

std::optional<std::string> TQtInteraction::ChooseFolder(const std::string& title) {
    const TKeyboardBack keyboardBack;
    TNameIconProvider icons; // outlives the dialog
    QFileDialog dialog(WorkingWindow(), Shown(title));
    ListByNamesOnly(dialog, icons);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return Bytes(dialog.selectedFiles().front());
}

int TQtInteraction::ShowModal(TForm& form) {
    return form.RunModal([&form] {
        QEventLoop loop;
        QObject::connect(&form, &TForm::ModalShowingEnded, &loop, &QEventLoop::quit);
        if (!form.ShowingEnded())
            loop.exec(QEventLoop::DialogExec);
    });
}

bool TQtInteraction::OpenHelpFile(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(path.c_str())));
}

} // namespace platform
