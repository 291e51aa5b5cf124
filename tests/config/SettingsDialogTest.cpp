// Selection > Settings and the settings dialog's window: its lists and buttons as the user
// works them, OK, Annuler and Save, and Selection > Save.
#include <gmock/gmock.h>

#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include "ConfigWindowTest.h"
#include "ChildWidget.h"
#include "scan/ScanContext.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using TKind = platform::TScriptedInteraction::TKind;
using Strings = std::vector<std::string>;

class SettingsDialogTest : public ConfigWindowTest {
protected:
    // Selection > Settings, the action running while the dialog is shown.
    void Settle(platform::TScriptedInteraction::TFormAction action) {
        // The dialog is modal: the action has to be queued first, as trigger returns only after
        // the dialog has closed.
        Script.AnswerForm(std::move(action));
        Window->SelectDirectory->trigger();
    }
    // The cast is unchecked, so this may be used only on the form that the Settings command shows.
    TPagesDlg& Dialog(platform::TForm& form) { return static_cast<TPagesDlg&>(form); }
};

TEST_F(SettingsDialogTest, FirstOpeningShowsTheFilesTabAndEveryExtensionOffered) {
    // The checks inside the action would be skipped silently if the dialog never opened; this flag
    // makes that a failure.
    bool seen = false;
    Settle([&](platform::TForm& form) {
        TPagesDlg& dialog = Dialog(form);
        seen = true;
        EXPECT_EQ(dialog.windowTitle().toStdString(), "QORB Settings");
        EXPECT_EQ(dialog.size(), QSize(427, 300));
        // The Files tab is in front although Directories comes first in the tab order.
        EXPECT_EQ(Child<QTabWidget>(dialog, "PageControl")->currentWidget(),
                  Child<QWidget>(dialog, "TabSheet3"));
        EXPECT_EQ(Child<QTabWidget>(dialog, "PageControl")->tabText(0).toStdString(),
                  "Directories");
        EXPECT_EQ(Child<QTabWidget>(dialog, "PageControl")->tabText(1).toStdString(), "Files");
        EXPECT_EQ(Child<QListWidget>(dialog, "SrcList")->count(), 186);
        EXPECT_EQ(Child<QListWidget>(dialog, "SrcList")->item(0)->text().toStdString(), "*.*");
        EXPECT_EQ(Child<QListWidget>(dialog, "SrcList")->selectedItems().size(), 0);
        EXPECT_EQ(Child<QListWidget>(dialog, "DstList")->count(), 0);
        EXPECT_EQ(Child<QListWidget>(dialog, "DirList")->count(), 0);
        EXPECT_TRUE(Child<QToolButton>(dialog, "IncludeBtn")->isEnabled());
        EXPECT_TRUE(Child<QToolButton>(dialog, "IncAllBtn")->isEnabled());
        EXPECT_FALSE(Child<QToolButton>(dialog, "ExcludeBtn")->isEnabled());
        EXPECT_FALSE(Child<QToolButton>(dialog, "ExAllBtn")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(dialog, "Save")->isEnabled());
        EXPECT_TRUE(Child<QPushButton>(dialog, "Remove")->isEnabled());
        // The four boxes cannot be changed by the user; Content is nevertheless checked.
        for (QCheckBox* box :
             {Child<QCheckBox>(dialog, "Content"), Child<QCheckBox>(dialog, "Access"),
              Child<QCheckBox>(dialog, "Touch"), Child<QCheckBox>(dialog, "Full")})
            EXPECT_FALSE(box->isEnabled());
        EXPECT_TRUE(Child<QCheckBox>(dialog, "Content")->isChecked());
        EXPECT_EQ(Child<QPushButton>(dialog, "CancelBtn")->text().toStdString(), "Annuler");
        EXPECT_EQ(Child<QPushButton>(dialog, "HelpBtn")->text().toStdString(), "&Aide");
        platform::Click(form, "HelpBtn");
        EXPECT_FALSE(form.ShowingEnded()); // Help does nothing
        platform::Click(form, "CancelBtn");
    });
    EXPECT_TRUE(seen);
    EXPECT_EQ(Script.Record[0].Name, "PagesDlg");
}

TEST_F(SettingsDialogTest, OkAppliesWhatTheUserChoseInTheWidgets) {
    Settle([&](platform::TForm& form) {
        TPagesDlg& dialog = Dialog(form);
        Script.AnswerFolder(PathOf(""));
        platform::Click(form, "Directory");
        // The three are moved from the bottom of the list upwards, each being added at the end of
        // the other list, so they arrive in reverse order: ZIP, BAK, AIF.
        Select(Child<QListWidget>(dialog, "SrcList"), {"AIF", "BAK", "ZIP"});
        platform::Click(form, "IncludeBtn");
        EXPECT_THAT(Items(Child<QListWidget>(dialog, "DstList")),
                    ElementsAre("ZIP", "BAK", "AIF"));
        // After the move one remaining item, ANI, is selected, so the arrow has something to work
        // on at the next click.
        const auto selected = Child<QListWidget>(dialog, "SrcList")->selectedItems();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected[0]->text().toStdString(), "ANI");
        EXPECT_TRUE(Child<QPushButton>(dialog, "Save")->isEnabled());
        EXPECT_TRUE(Window->Save->isEnabled());
        platform::Click(form, "OKBtn");
    });
    EXPECT_THAT(Lines(*ScanContext.Directories), ElementsAre(PathOf("")));
    // OK puts "*." before each extension, so ZIP is stored as "*.ZIP", and keeps the order of the
    // dialog's list.
    EXPECT_THAT(Lines(*ScanContext.Patterns), ElementsAre("*.ZIP", "*.BAK", "*.AIF"));
    EXPECT_TRUE(Window->Output->isEnabled());
    // Entry 0 is the dialog itself; the folder chooser opened from inside it comes second.
    EXPECT_EQ(Script.Record[1].What, TKind::Folder);
    EXPECT_EQ(Script.Record[1].Title, "Select a directory");
}

TEST_F(SettingsDialogTest, OpeningLoadsTheScanRecordAndDisablesSave) {
    // The directories are out of alphabetical order on purpose: the dialog must show them as
    // stored, unsorted.
    ScanContext.Directories->Add("/b");
    ScanContext.Directories->Add("/a");
    ScanContext.Patterns->Add("*.doc");
    ScanContext.Patterns->Add("*.DOC");
    Window->Save->setEnabled(true);
    Settle([&](platform::TForm& form) {
        TPagesDlg& dialog = Dialog(form);
        EXPECT_THAT(Items(Child<QListWidget>(dialog, "DirList")), ElementsAre("/b", "/a"));
        // Loading strips "*." and turns letters to upper case, so "*.doc" and "*.DOC" both become
        // DOC. The duplicate is kept, and DOC is no longer offered in the source list.
        EXPECT_THAT(Items(Child<QListWidget>(dialog, "DstList")), ElementsAre("DOC", "DOC"));
        EXPECT_EQ(
            Child<QListWidget>(dialog, "SrcList")->findItems("DOC", Qt::MatchExactly).size(),
            0);
        EXPECT_TRUE(Child<QToolButton>(dialog, "ExcludeBtn")->isEnabled());
        EXPECT_TRUE(Child<QToolButton>(dialog, "ExAllBtn")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(dialog, "Save")->isEnabled());
        EXPECT_FALSE(Window->Save->isEnabled());
        platform::Click(form, "OKBtn");
    });
    // OK writes back what the dialog shows, so the lower-case pattern comes out in upper case.
    EXPECT_THAT(Lines(*ScanContext.Patterns), ElementsAre("*.DOC", "*.DOC"));
}

TEST_F(SettingsDialogTest, AnnulerAppliesNothingAndTheNextOpeningKeepsTheChanges) {
    Settle([&](platform::TForm& form) {
        Choose({"/data"}, {"TXT"});
        EXPECT_TRUE(Child<QPushButton>(Dialog(form), "Save")->isEnabled());
        // Escape acts like Annuler: it ends the dialog without applying its lists.
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_TRUE(form.ShowingEnded());
    });
    EXPECT_THAT(Lines(*ScanContext.Directories), IsEmpty());
    EXPECT_THAT(Lines(*ScanContext.Patterns), IsEmpty());
    EXPECT_FALSE(Window->Output->isEnabled());
    // The dialog object lives on between openings. The scan record is still empty, and an empty
    // record does not overwrite the lists, so the abandoned choice is shown again. Save is off
    // nevertheless.
    Settle([&](platform::TForm& form) {
        EXPECT_THAT(Items(Child<QListWidget>(Dialog(form), "DirList")), ElementsAre("/data"));
        EXPECT_THAT(Items(Child<QListWidget>(Dialog(form), "DstList")), ElementsAre("TXT"));
        EXPECT_FALSE(Child<QPushButton>(Dialog(form), "Save")->isEnabled());
    }); // closed from the title bar
    EXPECT_THAT(Lines(*ScanContext.Patterns), IsEmpty());
}

TEST_F(SettingsDialogTest, TheArrowsAndRemoveWorkOnTheWidgetsSelection) {
    Settle([&](platform::TForm& form) {
        TPagesDlg& dialog = Dialog(form);
        platform::Click(form, "IncAllBtn");
        EXPECT_EQ(Child<QListWidget>(dialog, "SrcList")->count(), 0);
        EXPECT_FALSE(Child<QToolButton>(dialog, "IncludeBtn")->isEnabled());
        // The two go back into the emptied source list and keep their relative order.
        Select(Child<QListWidget>(dialog, "DstList"), {"*.*", "PP?"});
        platform::Click(form, "ExcludeBtn");
        EXPECT_THAT(Items(Child<QListWidget>(dialog, "SrcList")), ElementsAre("*.*", "PP?"));
        platform::Click(form, "ExAllBtn");
        // All 186 are back, so nothing was lost or doubled by moving two of them first and the
        // rest later.
        EXPECT_EQ(Child<QListWidget>(dialog, "SrcList")->count(), 186);
        EXPECT_FALSE(Child<QToolButton>(dialog, "ExcludeBtn")->isEnabled());

        for (const char* directory : {"/a", "/b", "/c"}) {
            Script.AnswerFolder(directory);
            platform::Click(form, "Directory");
        }
        Script.AnswerFolder("/a"); // already listed
        platform::Click(form, "Directory");
        // A cancelled folder chooser adds no entry, just as a directory that is already listed
        // adds none.
        Script.AnswerFolder(std::nullopt);
        platform::Click(form, "Directory");
        Select(Child<QListWidget>(dialog, "DirList"), {"/a", "/b"});
        platform::Click(form, "Remove");
        EXPECT_THAT(Items(Child<QListWidget>(dialog, "DirList")), ElementsAre("/c"));
        // The remaining directory is selected after the removal, so Remove can be clicked again at
        // once.
        EXPECT_TRUE(Child<QListWidget>(dialog, "DirList")->item(0)->isSelected());
        platform::Click(form, "OKBtn");
    });
    EXPECT_THAT(Lines(*ScanContext.Directories), ElementsAre("/c"));
    // ExAllBtn emptied the chosen extensions, and OK applies the empty list without putting a
    // default in its place.
    EXPECT_THAT(Lines(*ScanContext.Patterns), IsEmpty());
}

TEST_F(SettingsDialogTest, FullGivesAccessAndTouchItsState) {
    // The dialog keeps this box disabled and a disabled box ignores clicks, so the test enables it
    // to reach the handler.
    Child<QCheckBox>(*Settings, "Full")->setEnabled(true);
    Child<QCheckBox>(*Settings, "Full")->setTristate(true);
    // Qt steps a three-state box from unchecked to partly checked to checked. Starting in the
    // middle makes one click end at checked.
    Child<QCheckBox>(*Settings, "Full")->setCheckState(Qt::PartiallyChecked);
    platform::Click(*Settings, "Full"); // a click moves it on to checked
    EXPECT_EQ(Child<QCheckBox>(*Settings, "Access")->checkState(),
              Child<QCheckBox>(*Settings, "Full")->checkState());
    EXPECT_EQ(Child<QCheckBox>(*Settings, "Touch")->checkState(),
              Child<QCheckBox>(*Settings, "Full")->checkState());
    EXPECT_EQ(Child<QCheckBox>(*Settings, "Content")->checkState(), Qt::Checked);
}

class SaveTest : public SettingsDialogTest {
protected:
    // The whole text of a configuration file as the writer lays it out, with CR LF after every
    // line. Patterns are given with their "*." and in the order written, the reverse of the order
    // in which Choose names them.
    std::string Expected(const Strings& directories, const Strings& patterns,
                         const std::string& output) const {
        std::string text = "# QORB configuration file version 0.6\r\n$ DIRS\r\n";
        for (const std::string& directory : directories)
            text += directory + "\r\n";
        text += "$ ENDDIRS\r\n$ FILES\r\n";
        for (const std::string& pattern : patterns)
            text += pattern + "\r\n";
        return text + "$ ENDFILES\r\n$ OPTIONS=C\r\n$ OUTPUT=" + output + "\r\n";
    }
};

TEST_F(SaveTest, SaveAsksForTheOutputThenTheFileWritesItAndCloses) {
    bool ended = false;
    Settle([&](platform::TForm& form) {
        Choose({"/data", "/home"}, {"DOC", "XL?"});
        // No output file is known yet, so Save asks for it first. Answers are taken in the order
        // queued: the first goes to the output chooser, the second to the file chooser.
        Script.AnswerFile(PathOf("out"));
        Script.AnswerFile(PathOf("mine"));
        platform::Click(form, "Save");
        ended = form.ShowingEnded();
    });
    EXPECT_TRUE(ended);
    // Both names were answered without an extension and received their chooser's default one.
    EXPECT_EQ(ReadFile(PathOf("mine.cfg")),
              Expected({"/data", "/home"}, {"*.XL?", "*.DOC"}, PathOf("out.kdh")));
    ASSERT_EQ(Script.Record.size(), 5u); // form, two folders, two choosers
    const auto& output = Script.Record[3].Chooser;
    // The output file is asked for with an open chooser, the configuration file with a save
    // chooser.
    EXPECT_FALSE(output.Save);
    EXPECT_EQ(output.DefaultExt, "kdh");
    EXPECT_EQ(output.FileName, "qorb.kdh");
    EXPECT_EQ(output.Filter, "QORB Files and Hashes|*.kdh");
    EXPECT_EQ(output.InitialDir, Folder);
    const auto& file = Script.Record[4].Chooser;
    EXPECT_TRUE(file.Save);
    EXPECT_EQ(file.DefaultExt, "cfg");
    EXPECT_EQ(file.Filter, "QORB files (*.cfg)|*.cfg");
    EXPECT_EQ(file.InitialDir, "/qorb");
    EXPECT_EQ(file.FileName, "");

    EXPECT_EQ(Window->OutputFile, PathOf("out.kdh"));
    EXPECT_TRUE(Window->Output->isEnabled());
    // What is on disk now matches the dialog, so both Save commands go off until something is
    // chosen again.
    EXPECT_FALSE(Window->Save->isEnabled());
    EXPECT_TRUE(Window->Configuration->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(*Settings, "Save")->isEnabled());
}

TEST_F(SaveTest, AWrittenFileReadsBackAsTheSameConfiguration) {
    Settle([&](platform::TForm& form) {
        // "*.*" already covers TXT, so only "*.*" is stored, as the patterns read back below show.
        Choose({"/data"}, {"*.*", "TXT"});
        Script.AnswerFile(PathOf("out.kdh"));
        Script.AnswerFile(PathOf("round.cfg"));
        platform::Click(form, "Save");
    });
    // Reset empties everything first, so the values checked afterwards can only come from the
    // file.
    Window->Reset->trigger();
    const Strings fields = Input(PathOf("round.cfg"));
    EXPECT_THAT(Lines(*ScanContext.Directories), ElementsAre("/data"));
    EXPECT_THAT(Lines(*ScanContext.Patterns), ElementsAre("*.*"));
    EXPECT_EQ(Window->Options, "C");
    EXPECT_EQ(Window->OutputFile, PathOf("out.kdh"));
    EXPECT_EQ(fields[6], "C");
}

TEST_F(SaveTest, CancellingTheFileChooserKeepsTheDialogOpen) {
    bool open = false;
    Settle([&](platform::TForm& form) {
        Choose({"/data"}, {"TXT"});
        Script.AnswerFile(PathOf("out.kdh"));
        Script.AnswerFile(std::nullopt);
        platform::Click(form, "Save");
        // The dialog has neither ended nor received a result, so the user can try again. It is
        // closed here by a separate click.
        open = !form.ShowingEnded() && form.ModalResult == platform::mrNone;
        platform::Click(form, "CancelBtn");
    });
    EXPECT_TRUE(open);
    EXPECT_FALSE(std::filesystem::exists(PathOf("qorb.cfg")));
    // The choice and the output file took effect before the cancel.
    EXPECT_THAT(Lines(*ScanContext.Patterns), ElementsAre("*.TXT"));
    EXPECT_EQ(Window->OutputFile, PathOf("out.kdh"));
    EXPECT_TRUE(Window->Configuration->isEnabled());
}

TEST_F(SaveTest, CancellingTheOutputChooserSavesNothingAndCloses) {
    bool ended = false;
    Settle([&](platform::TForm& form) {
        Choose({"/data"}, {"TXT"});
        Script.AnswerFile(std::nullopt);
        platform::Click(form, "Save");
        ended = form.ShowingEnded();
    });
    EXPECT_TRUE(ended);
    // The file chooser never opened: without an output file there is nothing to save, and the
    // dialog closes instead of staying open.
    EXPECT_EQ(Script.Record.size(), 3u); // form, folder, output chooser
    EXPECT_THAT(Lines(*ScanContext.Directories), ElementsAre("/data"));
    EXPECT_THAT(Lines(*ScanContext.Patterns), ElementsAre("*.TXT"));
    EXPECT_TRUE(Window->Output->isEnabled());
    // The lists were applied before the chooser came up, but Configuration also needs an output
    // file, which is still missing.
    EXPECT_FALSE(Window->Configuration->isEnabled());
}

TEST_F(SaveTest, AnOverwriteAnsweredOtherThanYesLeavesTheFileAndCloses) {
    for (const int answer : {platform::mrNo, platform::mrCancel}) {
        WriteFile(PathOf("old.cfg"), "old");
        // Empties the lists left by the previous round; otherwise TXT would no longer be in the
        // source list to choose.
        Window->Reset->trigger();
        // With an output file known, Save asks only for the configuration file, so one file answer
        // is enough.
        Window->OutputFile = "/o.kdh";
        // The messages are counted per round, so those of the round before have to go.
        Script.Record.clear();
        bool ended = false;
        Settle([&](platform::TForm& form) {
            Choose({"/data"}, {"TXT"});
            Script.AnswerFile(PathOf("old.cfg"));
            Script.AnswerMessage(answer);
            platform::Click(form, "Save");
            ended = form.ShowingEnded();
        });
        EXPECT_TRUE(ended);
        EXPECT_EQ(ReadFile(PathOf("old.cfg")), "old");
        const auto messages = Script.Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].Text, "Overwrite " + PathOf("old.cfg"));
        EXPECT_EQ(messages[0].Type, platform::mtConfirmation);
        EXPECT_EQ(messages[0].Caption, "Confirmation");
        EXPECT_EQ(messages[0].Buttons, platform::mbYes | platform::mbNo | platform::mbCancel);
        // Refusing the overwrite keeps the old file but does not take back the choice, which was
        // applied first.
        EXPECT_THAT(Lines(*ScanContext.Patterns), ElementsAre("*.TXT"));
    }
}

TEST_F(SaveTest, AnOverwriteAnsweredYesReplacesTheFile) {
    WriteFile(PathOf("old.cfg"), "old");
    Window->OutputFile = "/o.kdh";
    Settle([&](platform::TForm& form) {
        Choose({"/data"}, {"TXT"});
        Script.AnswerFile(PathOf("old.cfg"));
        Script.AnswerMessage(platform::mrYes);
        platform::Click(form, "Save");
    });
    // The old content is replaced completely, not added to.
    EXPECT_EQ(ReadFile(PathOf("old.cfg")), Expected({"/data"}, {"*.TXT"}, "/o.kdh"));
}

TEST_F(SaveTest, TheMenuItemRunsTheWriterOnTheDialogsLists) {
    Window->OutputFile = "/o.kdh";
    // The dialog is never shown here. Its buttons work all the same, and their handlers switch on
    // the commands of the main window.
    Choose({"/data"}, {"TXT"});
    EXPECT_TRUE(Window->Save->isEnabled());
    EXPECT_TRUE(Window->Configuration->isEnabled());
    Script.AnswerFile(PathOf("menu.cfg"));
    Window->Save->trigger();
    EXPECT_EQ(ReadFile(PathOf("menu.cfg")), Expected({"/data"}, {"*.TXT"}, "/o.kdh"));
    EXPECT_FALSE(Window->Save->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(*Settings, "Save")->isEnabled());
    EXPECT_TRUE(Window->Output->isEnabled());
}

TEST_F(SaveTest, AFileThatCannotBeCreatedIsReportedAndTheStatesStay) {
    Window->OutputFile = "/o.kdh";
    Choose({"/data"}, {"TXT"});
    // A directory of that name makes creating the file fail. The single message checked below also
    // shows that no overwrite question came first.
    std::filesystem::create_directory(PathOf("folder.cfg"));
    Script.AnswerFile(PathOf("folder.cfg"));
    Window->Save->trigger();
    ASSERT_EQ(Script.Messages().size(), 1u);
    EXPECT_EQ(Script.Messages()[0].Text, "Impossible de créer le fichier " + PathOf("folder.cfg"));
    // Both Save commands stay on, so the user can try again under another name.
    EXPECT_TRUE(Window->Save->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(*Settings, "Save")->isEnabled());
    EXPECT_TRUE(Window->Output->isEnabled()); // the choice was applied first
}

TEST_F(SaveTest, ANameHoldingALineBreakIsRefusedAndNothingIsWritten) {
    Window->OutputFile = "/o.kdh";
    // A file name may hold a line break. Written as it is, the second half would be read back as
    // an OUTPUT line of its own and would change the output file to /victim.
    Choose({"/data\n$ OUTPUT=/victim"}, {"TXT"});
    Script.AnswerFile(PathOf("x.cfg"));
    Window->Save->trigger();
    ASSERT_EQ(Script.Messages().size(), 1u);
    EXPECT_EQ(Script.Messages()[0].Type, platform::mtError);
    EXPECT_NE(Script.Messages()[0].Text.find("line break"), std::string::npos);
    // The check comes before the file is created, so not even an empty or half-written file is
    // left.
    EXPECT_FALSE(std::filesystem::exists(PathOf("x.cfg")));
    EXPECT_TRUE(Window->Save->isEnabled());
}

} // namespace
