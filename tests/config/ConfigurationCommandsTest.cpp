// Selection > Input, Output, Show and Reset, and the configuration view.
#include <gmock/gmock.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <sys/stat.h>

#include "ConfigWindowTest.h"
#include "ChildWidget.h"
#include "scan/ScanContext.h"

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using TKind = platform::TScriptedInteraction::TKind;
using Strings = std::vector<std::string>;

class ConfigurationCommandsTest : public ConfigWindowTest {};

// Ends with a line break, so that a test can append its sections directly.
const std::string Header = "# QORB configuration file version 0.6\r\n";

// Output, Save and Configuration are off until there is a configuration to work on; the other
// commands can be used at once.
TEST_F(ConfigurationCommandsTest, MenuItemsStartAsTheFormGivesThem) {
    EXPECT_TRUE(Window->Input->isEnabled());
    EXPECT_FALSE(Window->Output->isEnabled());
    EXPECT_TRUE(Window->SelectDirectory->isEnabled());
    EXPECT_FALSE(Window->Save->isEnabled());
    EXPECT_TRUE(Window->Reset->isEnabled());
    EXPECT_TRUE(Window->Show->isEnabled());
    EXPECT_FALSE(Window->Configuration->isEnabled());
}

TEST_F(ConfigurationCommandsTest, InputLoadsTheFileShowsItAndEnablesOutputAndConfiguration) {
    WriteFile(PathOf("a.cfg"), Header + "$ DIRS\r\n/data\r\n/home\r\n$ ENDDIRS\r\n$ FILES\r\n"
                                        "*.DOC\r\n*.TXT\r\n$ ENDFILES\r\n$ OPTIONS=C\r\n"
                                        "$ OUTPUT=/out/x.kdh\r\n");
    // Gives the pane something to lose, so that the empty pane checked below proves it was
    // cleared.
    Window->AppendPaneLine("before");
    const Strings fields = Input(PathOf("a.cfg"));
    // The fields are the installation folder, input, output and log file, then both lists joined
    // with semicolons, then the options. The log file is not named in the configuration; it lies
    // in the installation folder.
    EXPECT_THAT(fields, ElementsAre(Folder, PathOf("a.cfg"), "/out/x.kdh", PathOf("qorb.log"),
                                    "/data;/home", "*.DOC;*.TXT", "C"));
    // The record keeps the order of events: entry 0 is the file chooser and entry 1 the view that
    // follows it.
    const auto& chooser = Script.Record[0].Chooser;
    EXPECT_EQ(Script.Record[0].What, TKind::OpenChooser);
    EXPECT_EQ(chooser.DefaultExt, "cfg");
    EXPECT_EQ(chooser.FileName, "qorb.cfg");
    EXPECT_EQ(chooser.Filter, "QORB Configuration File|*.cfg");
    EXPECT_EQ(chooser.InitialDir, Folder);
    EXPECT_EQ(Script.Record[1].Name, "OKBottomDlg");
    EXPECT_EQ(Script.Record[1].Title, "QORB configuration");
    EXPECT_EQ(Pane(), "");
    EXPECT_TRUE(Window->Output->isEnabled());
    EXPECT_TRUE(Window->Configuration->isEnabled());
    EXPECT_FALSE(Window->Save->isEnabled());
    EXPECT_EQ(Window->InputFile, PathOf("a.cfg"));
    EXPECT_EQ(Window->OutputFile, "/out/x.kdh");
    EXPECT_EQ(Window->Options, "C");
}

TEST_F(ConfigurationCommandsTest, AHeaderAloneGivesTheDefaults) {
    // The version differs from the one in Header and the line has no line break at its end; both
    // are accepted.
    WriteFile(PathOf("h.cfg"), "# QORB configuration file version 1.2");
    // Results of an earlier scan belong to the old configuration, so loading a new one has to drop
    // them.
    ScanContext.FileLines->Add("stale");
    ScanContext.FileCount = 5;
    Input(PathOf("h.cfg"));
    // A missing section gets a default: every file, from the root directory down, with the hashes
    // going to qorb.kdh in the installation folder.
    EXPECT_THAT(Lines(*ScanContext.Patterns), ElementsAre("*.*"));
    EXPECT_THAT(Lines(*ScanContext.Directories), ElementsAre("/"));
    EXPECT_EQ(Window->OutputFile, PathOf("qorb.kdh"));
    EXPECT_THAT(Lines(*ScanContext.FileLines), IsEmpty());
    EXPECT_EQ(ScanContext.FileCount, 0);
}

TEST_F(ConfigurationCommandsTest, TheDefaultOutputInTheRootDirectoryHasNoDoubledSlash) {
    WriteFile(PathOf("h.cfg"), Header);
    // The directory already ends in a slash, so simple joining with another one would give
    // "//qorb.kdh".
    Window->InstallDir = "/";
    Input(PathOf("h.cfg"));
    EXPECT_EQ(Window->OutputFile, "/qorb.kdh");
}

TEST_F(ConfigurationCommandsTest, AFileWithoutOutputKeepsTheOutputLoadedBefore) {
    WriteFile(PathOf("a.cfg"), Header + "$ OUTPUT=/first.kdh\r\n$ OPTIONS=ABC\r\n");
    // An OUTPUT line with an empty value counts like no line at all, and OPTIONS is absent. Both
    // settings therefore survive from a.cfg, while the lists are replaced: DIRS by /b, and the
    // absent FILES by its default.
    WriteFile(PathOf("b.cfg"), Header + "$ OUTPUT=\r\n$ DIRS\r\n/b\r\n$ ENDDIRS\r\n");
    Input(PathOf("a.cfg"));
    Input(PathOf("b.cfg"));
    EXPECT_EQ(Window->OutputFile, "/first.kdh");
    EXPECT_EQ(Window->Options, "ABC");
    EXPECT_THAT(Lines(*ScanContext.Directories), ElementsAre("/b"));
    EXPECT_THAT(Lines(*ScanContext.Patterns), ElementsAre("*.*"));
}

// Process > Configuration goes off with the configuration the reader emptied: hashing an empty
// scan record would write a hash file of no folder over the output file.
TEST_F(ConfigurationCommandsTest, ARefusedFileIsOnlyLoggedAndLeavesTheScanRecordEmpty) {
    // Empty content means that the file is not created, and "-" that it is created with no bytes.
    // The third file differs from a good one only in the letter case of "qorb".
    const std::pair<std::string, std::string> cases[] = {
        {"missing.cfg", ""},
        {"empty.cfg", "-"},
        {"other.cfg", "# qorb configuration file version 0.6\r\n$ DIRS\r\n/x\r\n$ ENDDIRS\r\n"},
    };
    for (const auto& [name, content] : cases) {
        if (!content.empty())
            WriteFile(PathOf(name), content == "-" ? "" : content);
        // Every value is set before the attempt, so that each check below tells a value that was
        // cleared from one that was never there.
        ScanContext.Directories->Add("/before");
        Window->OutputFile = "/kept.kdh";
        Window->Options = "K";
        Window->AppendPaneLine("pane kept");
        Window->Output->setEnabled(true);
        Window->Configuration->setEnabled(true);
        // The count before the attempt is also the index of the line that the attempt adds.
        const int logLines = Window->Log->Count();
        Script.AnswerFile(PathOf(name));
        Window->Input->trigger();
        EXPECT_EQ(Window->Log->Count(), logLines + 1) << name;
        EXPECT_EQ((*Window->Log)[logLines], "INIT: Can't initialise QORB, configuration error");
        EXPECT_EQ(Script.Record.size(), 1u) << name; // the chooser, no view, no box
        // The next round expects exactly one entry again.
        Script.Record.clear();
        EXPECT_THAT(Lines(*ScanContext.Directories), IsEmpty());
        // The name is taken over even though the content was refused, while output file and
        // options keep their old values.
        EXPECT_EQ(Window->InputFile, PathOf(name));
        EXPECT_EQ(Window->OutputFile, "/kept.kdh");
        EXPECT_EQ(Window->Options, "K");
        EXPECT_TRUE(Window->Output->isEnabled());
        EXPECT_FALSE(Window->Configuration->isEnabled());
        EXPECT_NE(Pane().find("pane kept"), std::string::npos);
    }
}

TEST_F(ConfigurationCommandsTest, AMissingFileShowsItsNameAndNothingSelected) {
    Script.AnswerFile(PathOf("missing.cfg"));
    Window->Input->trigger();
    // The view still opens after a refused file. Its second row names the file that was tried, and
    // the two emptied lists are marked.
    const Strings fields = Show();
    EXPECT_EQ(fields[1], PathOf("missing.cfg"));
    EXPECT_EQ(fields[4], "[not selected]");
    EXPECT_EQ(fields[5], "[not selected]");
}

TEST_F(ConfigurationCommandsTest, AFileThatCannotBeReadGetsTheOpenErrorAndNoLogLine) {
    // A named pipe exists but is no regular file, and a plain open for reading would wait for a
    // writer. The command has to report an error instead of hanging.
    ASSERT_EQ(mkfifo(PathOf("fifo.cfg").c_str(), 0600), 0);
    ScanContext.Patterns->Add("*.OLD");
    Window->Configuration->setEnabled(true);
    const int logLines = Window->Log->Count();
    Script.AnswerFile(PathOf("fifo.cfg"));
    Window->Input->trigger();
    // Unlike a file with a wrong header, this one brings up a message box and adds nothing to the
    // log. The lists are emptied in both cases.
    ASSERT_EQ(Script.Messages().size(), 1u);
    EXPECT_EQ(Script.Messages()[0].Text, "Impossible d'ouvrir le fichier " + PathOf("fifo.cfg"));
    EXPECT_EQ(Window->Log->Count(), logLines);
    EXPECT_THAT(Lines(*ScanContext.Patterns), IsEmpty());
    EXPECT_EQ(Window->InputFile, PathOf("fifo.cfg"));
    EXPECT_FALSE(Window->Output->isEnabled());
    EXPECT_FALSE(Window->Configuration->isEnabled());
}

TEST_F(ConfigurationCommandsTest, CancellingTheInputChooserChangesNothing) {
    ScanContext.Directories->Add("/kept");
    Window->AppendPaneLine("pane kept");
    Script.AnswerFile(std::nullopt);
    Window->Input->trigger();
    EXPECT_THAT(Lines(*ScanContext.Directories), ElementsAre("/kept"));
    EXPECT_EQ(Window->InputFile, "");
    // The first line was written when the window started; both lines survive because a cancelled
    // Input stops before it clears anything.
    EXPECT_EQ(Pane(), "SHA engine verified\npane kept");
}

TEST_F(ConfigurationCommandsTest, OutputChoosesTheHashFileAndClearsThePaneEvenWhenCancelled) {
    Window->Output->setEnabled(true);
    Script.AnswerFile(std::nullopt);
    Window->Output->trigger();
    EXPECT_EQ(Pane(), "");
    EXPECT_EQ(Window->OutputFile, "");
    // This refers into the record, so it is read before the second trigger adds another entry.
    const auto& chooser = Script.Record[0].Chooser;
    EXPECT_EQ(chooser.DefaultExt, "kdh");
    EXPECT_EQ(chooser.FileName, "qorb.kdh");
    EXPECT_EQ(chooser.Filter, "QORB Files and Hashes|*.kdh");
    EXPECT_EQ(chooser.InitialDir, Folder);

    Script.AnswerFile(PathOf("new"));
    Window->Output->trigger();
    // The name was answered without an extension, and the chooser's default one was added: "new"
    // becomes "new.kdh".
    EXPECT_EQ(Window->OutputFile, PathOf("new.kdh"));
    EXPECT_FALSE(Window->Configuration->isEnabled()); // no configuration yet
}

TEST_F(ConfigurationCommandsTest, OutputWithAConfigurationEnablesConfigurationAndUpdatesSave) {
    ScanContext.Directories->Add("/data");
    ScanContext.Patterns->Add("*.*");
    Window->Output->setEnabled(true);
    // Save is switched on by hand, against the state of the dialog, to show that Output works the
    // state out anew.
    Window->Save->setEnabled(true);
    Script.AnswerFile(PathOf("out.kdh"));
    Window->Output->trigger();
    EXPECT_TRUE(Window->Configuration->isEnabled());
    // The settings dialog holds no directory: Save goes off.
    EXPECT_FALSE(Window->Save->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(*Settings, "Save")->isEnabled());

    // Now the dialog holds a directory and an extension. The menu item is switched off again by
    // hand, so that Output itself has to switch it on.
    Choose({"/data"}, {"TXT"});
    Window->Save->setEnabled(false);
    Script.AnswerFile(PathOf("out.kdh"));
    Window->Output->trigger();
    EXPECT_TRUE(Window->Save->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(*Settings, "Save")->isEnabled());
}

TEST_F(ConfigurationCommandsTest, ShowJoinsTheListsAndMarksWhatIsNotSelected) {
    for (const char* directory : {"/a", "/b b", "/c"})
        ScanContext.Directories->Add(directory);
    ScanContext.Patterns->Add("*.*");
    Window->OutputFile = "/o.kdh";
    Window->AppendPaneLine("pane");
    // No file was loaded and no options were set, so those two rows carry the mark. The blank
    // inside "/b b" is kept, since only the semicolon separates entries.
    EXPECT_THAT(Show(), ElementsAre(Folder, "[not selected]", "/o.kdh", PathOf("qorb.log"),
                                    "/a;/b b;/c", "*.*", "[not selected]"));
    EXPECT_EQ(Pane(), "");
    EXPECT_EQ(Script.Record[0].Name, "OKBottomDlg");
}

TEST_F(ConfigurationCommandsTest, ShowMarksOnlyAnEmptyListAsNotSelected) {
    // A section of one empty line is a list of one empty entry.
    WriteFile(PathOf("a.cfg"), Header + "$ DIRS\r\n\r\n$ ENDDIRS\r\n$ FILES\r\n\r\n$ ENDFILES\r\n");
    const Strings fields = Input(PathOf("a.cfg"));
    // The count is 1, not 0, which is why the row stays blank instead of showing "[not selected]".
    ASSERT_EQ(ScanContext.Directories->Count(), 1);
    ASSERT_EQ(ScanContext.Patterns->Count(), 1);
    ASSERT_EQ(fields.size(), 7u);
    EXPECT_EQ(fields[4], "");
    EXPECT_EQ(fields[5], "");

    ScanContext.Directories->Add("/b");
    // The empty first entry still gets its separator: "" + ";" + "/b" is ";/b".
    EXPECT_EQ(Show()[4], ";/b");
}

TEST_F(ConfigurationCommandsTest, ShowHoldsLongRowsWholeFromTheirFirstCharacter) {
    std::string joined;
    for (int i = 0; i < 2000; ++i) {
        const std::string directory = "/data/folder-" + std::to_string(i);
        ScanContext.Directories->Add(directory);
        joined += (i == 0 ? "" : ";") + directory;
    }
    // A QLineEdit cuts its text at 32767 characters unless told otherwise. The 2000 names have
    // 32890 characters and the 1999 semicolons bring the row to 34889, so a view with the default
    // limit would lose its end.
    ASSERT_GT(joined.size(), 32767u);
    Window->InstallDir = "/" + std::string(300, 'i');
    ScanContext.Patterns->Add("*.*");
    Window->OutputFile = "/" + std::string(40000, 'o') + ".kdh";

    // Shown as the desktop shows it: active, the focus where the view puts it.
    std::vector<int> cursors;
    Script.AnswerForm([&](platform::TForm& form) {
        const auto& view = static_cast<TOKBottomDlg&>(form);
        // Focus can move a field's cursor, so the positions are read only once the window is
        // active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7"})
            cursors.push_back(Child<QLineEdit>(view, name)->cursorPosition());
        EXPECT_EQ(Child<QLineEdit>(view, "Edit5")->text().toStdString(), joined);
        EXPECT_EQ(Child<QLineEdit>(view, "Edit3")->text().toStdString(), Window->OutputFile);
        platform::Click(form, "OKBtn");
    });
    Window->Show->trigger();
    // With the cursor at 0 a field shows the start of a long text; at the end it would show only
    // the tail.
    EXPECT_THAT(cursors, Each(0));
}

TEST_F(ConfigurationCommandsTest, ResetClearsTheConfigurationEverywhere) {
    WriteFile(PathOf("a.cfg"), Header + "$ DIRS\r\n/data\r\n$ ENDDIRS\r\n$ FILES\r\n*.TXT\r\n"
                                        "$ ENDFILES\r\n$ OPTIONS=C\r\n$ OUTPUT=/o.kdh\r\n");
    Input(PathOf("a.cfg"));
    // Both places that hold a configuration are filled, the scan record by Input and the dialog's
    // lists by Choose, so that Reset has to clear each of them.
    Choose({"/data"}, {"DOC"});
    Window->Save->setEnabled(true);
    ScanContext.FileLines->Add("kept");
    ScanContext.FileCount = 3;
    Window->Reset->trigger();

    EXPECT_FALSE(Window->Output->isEnabled());
    EXPECT_FALSE(Window->Save->isEnabled());
    EXPECT_FALSE(Window->Configuration->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(*Settings, "Save")->isEnabled());
    EXPECT_EQ(Child<QListWidget>(*Settings, "DirList")->count(), 0);
    EXPECT_EQ(Child<QListWidget>(*Settings, "DstList")->count(), 0);
    // DOC had moved to the other list; the full count shows that it came back.
    EXPECT_EQ(Child<QListWidget>(*Settings, "SrcList")->count(), 186);
    EXPECT_FALSE(Child<QToolButton>(*Settings, "ExcludeBtn")->isEnabled());
    EXPECT_FALSE(Child<QToolButton>(*Settings, "ExAllBtn")->isEnabled());
    // Reset drops the configuration but not the results of a scan, whereas Input drops both.
    EXPECT_THAT(Lines(*ScanContext.FileLines), ElementsAre("kept"));
    EXPECT_EQ(ScanContext.FileCount, 3);
    EXPECT_EQ(Pane(), "");
    EXPECT_THAT(Show(), ElementsAre(Folder, "[not selected]", "[not selected]", PathOf("qorb.log"),
                                    "[not selected]", "[not selected]", "[not selected]"));
}

TEST_F(ConfigurationCommandsTest, TheConfigurationViewIsAFixedDialogWithSevenRows) {
    EXPECT_EQ(View->windowTitle().toStdString(), "QORB configuration");
    EXPECT_EQ(View->size(), QSize(501, 186));
    const Strings captions = {"Installation directory",
                              "Input file",
                              "Output file",
                              "Log file",
                              "Directories",
                              "Files",
                              "Options"};
    const char* labels[] = {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7"};
    // Pairs each label with its caption by row, so a swapped caption fails even if all seven texts
    // are present.
    for (std::size_t row = 0; row < captions.size(); ++row) {
        const QLabel* label = Child<QLabel>(*View, labels[row]);
        EXPECT_EQ(label->text().toStdString(), captions[row]);
        EXPECT_TRUE(label->font().bold());
    }
    EXPECT_EQ(Child<QLineEdit>(*View, "Edit1")->width(), 351);
    QPushButton* ok = Child<QPushButton>(*View, "OKBtn");
    // The default button is what Enter presses, and its modal result is what closes the view.
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(platform::TForm::ButtonModalResult(ok), platform::mrOk);
}

TEST_F(ConfigurationCommandsTest, TheViewClosesWithEnterAndIgnoresWhatWasTyped) {
    ScanContext.Directories->Add("/a");
    Script.AnswerForm([](platform::TForm& form) {
        platform::TypeInto(form, "Edit5", "/typed");
        // The key goes to the form, whose default button answers it. What was typed is never
        // carried back to the scan record, so the view only displays.
        QTest::keyClick(&form, Qt::Key_Return);
    });
    Window->Show->trigger();
    EXPECT_FALSE(View->isVisible());
    EXPECT_THAT(Lines(*ScanContext.Directories), ElementsAre("/a"));
}

} // namespace
