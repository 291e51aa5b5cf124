#include "main/QorbMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <cerrno>
#include <cstring>

#include "QorbVersion.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/CurrentDirectory.h"
#include "platform/Exceptions.h"
#include "platform/FileRead.h"
#include "platform/ProgressPainting.h"
#include "platform/Text.h"
#include "scan/ScanContext.h"
#include "scan/Scanner.h"

TLogoAppForm* LogoAppForm = nullptr;

namespace {

TSelfTestRoutine StartUpSelfTest = SelfTest;

} // namespace

void SetSelfTestForTests(TSelfTestRoutine routine) {
    StartUpSelfTest = routine != nullptr ? routine : SelfTest;
}

TLogoAppForm::TLogoAppForm(QWidget* owner) : QMainWindow(owner) {
    setupUi(this);
    move(574, 127); // where the window opens; the form gives its size
    FollowMenuHints();
    // The selection stays shown when the pane loses the focus.
    QPalette paneColours = RichEdit->palette();
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        paneColours.setColor(QPalette::Inactive, role, paneColours.color(QPalette::Active, role));
    RichEdit->setPalette(paneColours);
    // The menu's keys work from every window that no modal one holds off, the result window
    // included, and the menu has the first look at them (eventFilter).
    for (QMenu* menu : QORBMenu->findChildren<QMenu*>())
        for (QAction* item : menu->actions())
            item->setShortcutContext(Qt::ApplicationShortcut);
    qApp->installEventFilter(this);

    platform::OnClick(Verify, [this] { FileExecute(); });
    platform::OnClick(Configuration, [this] { ProcessConfiguration(); });
    platform::OnClick(Directory, [this] { ProcessDirectory(); });
    platform::OnClick(SnapShot, [this] { TakeSnapshot(); });
    platform::OnClick(Compare, [this] { CompareAllFiles(); });
    platform::OnClick(Encrypt, [this] { EncryptClick(); });
    platform::OnClick(Decrypt, [this] { DecryptClick(); });
    platform::OnClick(ViewLogFile, [this] { ViewLogExecute(); });
    platform::OnClick(ExitItem, [this] { FileExitExecute(); });
    platform::OnClick(HelpIndex, [this] { HelpIndexClick(); });
    platform::OnClick(HelpAboutItem, [this] { HelpAboutExecute(); });
    BindConfigurationCommands();

    OpenDialog.DefaultExt = "kdh";
    OpenDialog.FileName = "qorb.kdh";
    OpenDialog.Filter = "QORB Files and Hashes|*.kdh";
    OpenDialog.InitialDir = "/vorpt";
    SaveDialog.DefaultExt = "cfg";
    SaveDialog.Filter = "QORB files (*.cfg)|*.cfg";
    SaveDialog.InitialDir = "/qorb";

    StartUp();
}

TLogoAppForm::~TLogoAppForm() {
    if (CurrentScanProgressSink() == this)
        SetScanProgressSink(nullptr);
}

void TLogoAppForm::StartUp() {
    // The log and every file the commands make by default lie in the current directory: a
    // program that cannot name it ends before it writes anything, the registry included.
    std::string currentDirectory;
    if (!platform::CurrentDirectory(currentDirectory)) {
        NoCurrentDirectory(errno);
        return;
    }
    // Files dropped on the pane reach the window.
    setAcceptDrops(true);
    RichEdit->setAcceptDrops(false);
    RegistryUpdate();
    ScanContext.Patterns = std::make_unique<platform::TStringList>();
    ScanContext.Directories = std::make_unique<platform::TStringList>();
    ScanContext.FileLines = std::make_unique<platform::TStringList>();
    ScanContext.Scratch = std::make_unique<platform::TStringList>();
    Log = std::make_unique<platform::TStringList>();
    SetScanProgressSink(this);
    ClearPane();
    InstallDir = currentDirectory;
    LogFile = platform::JoinPath(InstallDir, "qorb.log");
    Version = QorbVersion;
    LoadLog();
    Log->Add("OPENED: " + platform::DateTimeStamp());
    FindDrives();
    if (StartUpSelfTest(&Sha1Engine) == 1)
        AppendPaneLine("SHA engine verified");
    else
        FailedStartUp();
}

void TLogoAppForm::NoCurrentDirectory(int error) {
    platform::MessageDlg(std::string("QORB cannot determine its current directory: ") +
                             std::strerror(error),
                         platform::mtError, platform::mbOK);
    Closed = true; // no log was opened: closing has nothing to add or save
    platform::Application.Terminate();
}

void TLogoAppForm::FailedStartUp() {
    AppendPaneLine("ERROR: - SHA ENGINE CORRUPT");
    platform::MessageDlg("SHA Engine Corrupt", platform::mtError, platform::mbOK);
    Log->Add("SHA Engine Corrupt" + platform::DateTimeStamp());
    close();
}

void TLogoAppForm::closeEvent(QCloseEvent* event) {
    // A close asked for while a command lets pending events through waits for the command:
    // the close would free the lists the command works on.
    if (platform::LettingEventsThrough()) {
        event->ignore();
        return;
    }
    if (!Closed) {
        Closed = true;
        platform::Application.Guard([this] { FormClose(); });
        platform::Application.Terminate();
    }
    event->accept();
}

void TLogoAppForm::FormClose() {
    Log->Add("CLOSED: " + platform::DateTimeStamp());
    // The lists go whether or not the log could be saved.
    struct TRelease {
        TLogoAppForm& Form;
        ~TRelease() {
            ScanContext.Patterns.reset();
            ScanContext.Directories.reset();
            ScanContext.FileLines.reset();
            ScanContext.Scratch.reset();
            Form.Log.reset();
        }
    } release{*this};
    SaveLog();
}

void TLogoAppForm::LoadLog() {
    if (!platform::FileExists(LogFile))
        return;
    try {
        Log->LoadFromFile(LogFile);
    } catch (const platform::EFOpenError& error) {
        LogSavable = false;
        platform::Application.ShowException(error);
    }
}

void TLogoAppForm::SaveLog() const {
    if (LogSavable)
        Log->SaveToFile(LogFile);
}

bool TLogoAppForm::eventFilter(QObject* watched, QEvent* event) {
    // A key that a widget would claim for itself (cut, paste, select all in the results pane or
    // a field of the result window) runs the menu item that has it as its shortcut: the widget
    // does not see the override request. A modal window keeps every key, and an open menu
    // keeps the menu's keys from running anything.
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType() ||
        QApplication::activeModalWidget() != nullptr ||
        !IsMenuShortcut(static_cast<QKeyEvent*>(event)->keyCombination()))
        return QMainWindow::eventFilter(watched, event);
    if (QApplication::activePopupWidget() != nullptr)
        event->accept();
    return true;
}

bool TLogoAppForm::IsMenuShortcut(const QKeyCombination& key) const {
    const QKeySequence pressed(key);
    for (const QMenu* menu : QORBMenu->findChildren<QMenu*>())
        for (const QAction* item : menu->actions())
            if (item->isEnabled() && item->shortcut() == pressed)
                return true;
    return false;
}
