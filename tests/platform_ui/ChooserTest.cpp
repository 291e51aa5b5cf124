// The file and folder choosers: the translated filters and default extensions, the request
// the commands make, and the Qt dialog's settings.
#include <QApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QTimer>
#include <filesystem>

#include "WindowTest.h"
#include "platform/Dialogs.h"
#include "platform/QtInteraction.h"

namespace {

using TKind = platform::TScriptedInteraction::TKind;

// Checks the choosers at three levels: the plain translation of filters and extensions, the dialog
// objects against scripted answers, and the real Qt dialog. In the scripted tests an answer is
// queued before the call, and the recorded request is read after it. In the Qt tests the call
// blocks in a modal dialog, so a timer callback checks the settings from inside and then accepts
// or rejects the dialog to let the call return.
class ChooserTest : public WindowTest {};

TEST_F(ChooserTest, FiltersAreTranslated) {
    // A filter is a row of description and mask pairs split at '|'. In "Texts|*.txt;*.log|All|*.*"
    // the semicolon becomes a space, the two pairs are joined by ";;", and *.* becomes *, because
    // as a plain wildcard it would miss names without a dot. A mask already in the description is
    // not shown twice.
    const std::pair<const char*, const char*> cases[] = {
        {"QORB Files and Hashes|*.kdh", "QORB Files and Hashes (*.kdh)"},
        {"QORB files (*.cfg)|*.cfg", "QORB files (*.cfg)"},
        {"All files | *.*", "All files (*)"},
        {"All files | *.wyb", "All files (*.wyb)"},
        {"Texts|*.txt;*.log|All|*.*", "Texts (*.txt *.log);;All (*)"},
        {"", ""},
    };
    for (const auto& [filter, expected] : cases)
        EXPECT_EQ(platform::ToolkitFilter(filter), expected) << filter;
}

TEST_F(ChooserTest, DefaultExtensions) {
    // The extension is added only to a name that has none: "/d/a.txt" keeps its own, while
    // "/d.x/a" becomes "/d.x/a.cfg" because a dot in the folder does not count. The default may be
    // written as a mask, but *.* adds nothing.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        // default extension, chosen name, resulting name
        {"kdh", "/d/qorb", "/d/qorb.kdh"}, {"*.wyb", "/d/a", "/d/a.wyb"},
        {"*.*", "/d/a", "/d/a"},           {"", "/d/a", "/d/a"},
        {"cfg", "/d/a.txt", "/d/a.txt"},   {"cfg", "/d.x/a", "/d.x/a.cfg"},
    };
    for (const auto& [defaultExt, chosen, expected] : cases)
        EXPECT_EQ(platform::WithDefaultExt(chosen, defaultExt), expected) << defaultExt << chosen;
    EXPECT_EQ(platform::DefaultSuffix("*.wyb"), "wyb");
    EXPECT_EQ(platform::DefaultSuffix("*.*"), "");
}

TEST_F(ChooserTest, ExecuteHandsTheSettingsOnAndTakesTheChosenName) {
    platform::TOpenDialog open;
    open.DefaultExt = "kdh";
    // FileName works both ways: it is the proposed name going in and the chosen name coming out.
    open.FileName = "qorb.kdh";
    open.Filter = "QORB Files and Hashes|*.kdh";
    open.InitialDir = "/vorpt";
    // The answer has no extension, so the name that comes back, "/data/new.kdh", shows DefaultExt
    // at work.
    Script.AnswerFile("/data/new");
    ASSERT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName, "/data/new.kdh");
    ASSERT_EQ(Script.Record.size(), 1u);
    const platform::TFileChooserRequest& request = Script.Record[0].Chooser;
    EXPECT_EQ(Script.Record[0].What, TKind::OpenChooser);
    EXPECT_EQ(request.DefaultExt, "kdh");
    EXPECT_EQ(request.FileName, "qorb.kdh");
    // The request still carries the untranslated filter; turning it into the toolkit's form is
    // left to the interaction that shows the dialog.
    EXPECT_EQ(request.Filter, "QORB Files and Hashes|*.kdh");
    EXPECT_EQ(request.InitialDir, "/vorpt");

    platform::TSaveDialog save;
    save.FileName = "kept";
    EXPECT_FALSE(save.Execute()); // no answer: cancelled
    EXPECT_EQ(save.FileName, "kept");
    // A cancelled chooser is recorded like an answered one, here as the second entry.
    EXPECT_EQ(Script.Record[1].What, TKind::SaveChooser);
}

TEST_F(ChooserTest, FolderChooserGivesThePathOrNothing) {
    // Starts with a text of its own, so that a cancelled call that wrote to it would be noticed.
    std::string path = "unchanged";
    Script.AnswerFolder(std::nullopt);
    EXPECT_FALSE(platform::BrowseForFolder("Select a directory", path));
    EXPECT_EQ(path, "unchanged");
    Script.AnswerFolder("/srv/data");
    EXPECT_TRUE(platform::BrowseForFolder("Select a directory", path));
    EXPECT_EQ(path, "/srv/data");
    EXPECT_EQ(Script.Record[0].Title, "Select a directory");
}

// Runs `run` with the Qt interaction; `act` works on the file dialog once it is up.
template <class Run> auto WithQtDialog(Run run, const std::function<void(QFileDialog&)>& act) {
    // A timer of zero fires only when an event loop runs. The first loop to run is the one the
    // dialog starts inside `run`, so the timer must be set before that call.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            ADD_FAILURE() << "no file dialog";
            return;
        }
        act(*dialog);
    });
    // Called directly and not installed as the current interaction, so the script plays no part in
    // these tests.
    platform::TQtInteraction qt;
    return run(qt);
}

TEST_F(ChooserTest, QtOpenChooserAcceptsANewNameAndKeepsTheSettings) {
    std::filesystem::create_directory(PathOf("start"));
    // The leading flag tells saving from opening: false gives AcceptOpen here, and true gives
    // AcceptSave in the next test.
    const platform::TFileChooserRequest request{false, "",         "QORB Files and Hashes|*.kdh",
                                                "kdh", "qorb.kdh", PathOf("start")};
    const auto chosen = WithQtDialog(
        [&](platform::TQtInteraction& qt) { return qt.ChooseFile(request); },
        [&](QFileDialog& dialog) {
            EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
            // AnyFile lets the open chooser return a name that does not exist yet, such as
            // start/new.kdh; ExistingFile would refuse it.
            EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
            EXPECT_EQ(dialog.nameFilters(), QStringList{"QORB Files and Hashes (*.kdh)"});
            EXPECT_EQ(dialog.directory().absolutePath().toStdString(), PathOf("start"));
            dialog.selectFile(QString::fromStdString(PathOf("start/new.kdh")));
            // QFileDialog makes accept protected. Through the base class it can be called, and
            // being virtual it still runs the file dialog's own version.
            static_cast<QDialog&>(dialog).accept();
        });
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, PathOf("start/new.kdh"));
}

TEST_F(ChooserTest, QtSaveChooserDoesNotAskAboutOverwriting) {
    // The file must exist, or there would be no overwriting to ask about. A question would open a
    // second box and leave the accept waiting for an answer.
    WriteFile(PathOf("old.cfg"), "x");
    // The start folder does not exist, which must not keep the chooser from opening. The name
    // selected below is a full path and does not depend on it.
    const platform::TFileChooserRequest request{true,  "", "QORB files (*.cfg)|*.cfg",
                                                "cfg", "", "/no/such/folder"};
    const auto chosen =
        WithQtDialog([&](platform::TQtInteraction& qt) { return qt.ChooseFile(request); },
                     [&](QFileDialog& dialog) {
                         EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
                         EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
                         dialog.selectFile(QString::fromStdString(PathOf("old.cfg")));
                         static_cast<QDialog&>(dialog).accept();
                     });
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, PathOf("old.cfg"));
}

TEST_F(ChooserTest, QtChoosersGiveNothingWhenCancelled) {
    const auto file = WithQtDialog([](platform::TQtInteraction& qt) { return qt.ChooseFile({}); },
                                   [](QFileDialog& dialog) { dialog.reject(); });
    // Dismissing the dialog gives an empty optional, not an empty name.
    EXPECT_FALSE(file.has_value());
    const auto folder = WithQtDialog(
        [](platform::TQtInteraction& qt) { return qt.ChooseFolder("Select a directory"); },
        [](QFileDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Select a directory");
            EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
            dialog.reject();
        });
    EXPECT_FALSE(folder.has_value());
}

// A listing that opened files to tell their type would hang on a special file that stat calls
// regular (/proc/kmsg waits for the kernel): both choosers use Qt's own dialog, told to tell
// files by their names alone.
TEST_F(ChooserTest, QtChoosersTellFilesByTheirNamesAlone) {
    // A name that says nothing over a content that says PDF.
    const QFileInfo sniffed(QString::fromStdString(Write("notes", "%PDF-1.4\n%\n")));
    const QString byContent = QFileIconProvider().type(sniffed);
    // A precondition for the check below: unless the stock provider recognises the content, not
    // finding "PDF" there would prove nothing.
    ASSERT_TRUE(byContent.contains("PDF")) << "the toolkit's own provider reads the file";
    const QFileInfo named(QString::fromStdString(Write("a.pdf", "plain text")));
    // Shared by the file and the folder chooser, so both are held to the same settings.
    const auto check = [&](QFileDialog& dialog) {
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseCustomDirectoryIcons));
        const QAbstractFileIconProvider* icons = dialog.iconProvider();
        ASSERT_NE(icons, nullptr);
        EXPECT_TRUE(icons->options() & QAbstractFileIconProvider::DontUseCustomDirectoryIcons);
        const QString type = icons->type(sniffed);
        EXPECT_FALSE(type.contains("PDF")) << type.toStdString();
        // A name that does say PDF is told by it, whatever the content.
        EXPECT_TRUE(icons->type(named).contains("PDF")) << icons->type(named).toStdString();
        // Only files are told by name; a folder keeps the type text of the stock provider.
        EXPECT_EQ(icons->type(QFileInfo(QString::fromStdString(Folder))),
                  QFileIconProvider().type(QFileInfo(QString::fromStdString(Folder))));
        // Ends the modal loop, without which the chooser call would not return.
        dialog.reject();
    };
    WithQtDialog([](platform::TQtInteraction& qt) { return qt.ChooseFile({}); }, check);
    WithQtDialog([](platform::TQtInteraction& qt) { return qt.ChooseFolder("Select a directory"); },
                 check);
}

} // namespace
