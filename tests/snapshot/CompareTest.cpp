// Action > Compare: the names found again against the stored snapshot, shown modally in the
// result window with the Modified tab hidden.
#include <filesystem>
#include <sys/stat.h>

#include "ChildWidget.h"
#include "SnapshotWindowTest.h"
#include "platform/Interaction.h"
#include "scan/ScanContext.h"

namespace {

using CompareTest = SnapshotWindowTest;
using Lines = std::vector<std::string>;

// What the comparison leaves behind on every way out of the showing.
void ExpectTidiedUp(const ResultView& after) {
    // A comparison hides this tab for its showing, so finding it visible here proves that the tab
    // was restored afterwards.
    EXPECT_TRUE(after.ModifiedTabVisible);
    EXPECT_EQ(after.Status, "");
    // ScanContext lies outside the fixture, so paths left in either list would still be there for
    // the next command.
    EXPECT_EQ(ScanContext.FileLines->Count(), 0);
    EXPECT_EQ(ScanContext.Scratch->Count(), 0);
}

// One file is removed, one renamed, one recased and one created. Of the 5 stored paths 3 are gone,
// and the walk finds 5 files: the 2 kept, the 2 with new names and the added one.
TEST_F(CompareTest, ShowsDeletedPathsInSnapshotOrderAndAddedOnesInWalkOrder) {
    const std::string gone = Make("c/gone.txt");
    const std::string renamed = Make("c/old-name.txt");
    const std::string recased = Make("c/sub/Case.txt");
    Make("c/kept.txt");
    Make("d/kept.dat");
    TakeSnapshot();
    // Read before the folders change, since the stored order is needed below to work out the
    // expected deletions.
    const Lines stored = SnapshotLines();
    ASSERT_EQ(stored.size(), 5u);

    std::filesystem::remove(gone);
    std::filesystem::rename(renamed, PathOf("c/new-name.txt"));
    std::filesystem::rename(recased, PathOf("c/sub/CASE.TXT"));
    const std::string added = Make("d/added.dat");
    // Text in these two boxes must not survive the comparison: the first has to end empty and the
    // second has to hold the deleted paths alone.
    Child<QPlainTextEdit>(*Results, "RichEdit1")->setPlainText("from an earlier verification");
    Child<QPlainTextEdit>(*Results, "RichEdit2")->setPlainText("from an earlier verification");
    Window->AppendPaneLine("pane before");

    const ResultView view = CompareAndLook();

    // A change of letter case alone names another file.
    Lines deleted;
    // Picks the expected paths out of the stored lines instead of writing them in a fixed order,
    // because the order within a folder depends on the file system.
    for (const auto& line : stored)
        if (line == gone || line == renamed || line == recased)
            deleted.push_back(line);
    EXPECT_EQ(view.Deleted, deleted);
    // This order can be fixed, as each folder gains just one file: the walk gives the files of c,
    // then those of its subfolder, then drive D.
    EXPECT_EQ(view.Added, (Lines{PathOf("c/new-name.txt"), PathOf("c/sub/CASE.TXT"), added}));
    EXPECT_FALSE(view.ModifiedTabVisible);
    EXPECT_EQ(view.CurrentTab, Child<QWidget>(*Results, "TabSheet2"));
    EXPECT_EQ(view.DeletedCaption, "Deleted files: 3");
    EXPECT_EQ(view.AddedCaption, "Added files: 3");
    EXPECT_EQ(view.Edit1, "5 files found");
    EXPECT_EQ(view.Edit2, "Search Terminated");
    EXPECT_EQ(view.Status, "Search Terminated");
    EXPECT_EQ(Child<QPlainTextEdit>(*Results, "RichEdit1")->toPlainText(), "");
    EXPECT_EQ(Window->RichEdit->toPlainText(), "");
    // Looks a second time, after the window has closed; the first view was taken while it was
    // still open and the Modified tab hidden.
    ExpectTidiedUp(Look());
    EXPECT_FALSE(Results->isVisible());

    // The snapshot is only read: a second comparison gives the same.
    const ResultView again = CompareAndLook();
    EXPECT_EQ(again.Deleted, view.Deleted);
    EXPECT_EQ(again.Added, view.Added);
}

TEST_F(CompareTest, NothingChangedShowsTheAddedTabWithTwoZeroCounts) {
    Make("c/a.txt");
    Make("d/b/c.txt");
    TakeSnapshot();

    const ResultView view = CompareAndLook();

    EXPECT_TRUE(view.Deleted.empty());
    EXPECT_TRUE(view.Added.empty());
    // With no deletion the Added tab comes to the front, even though it is empty too; the test
    // above, with deletions, expects TabSheet2.
    EXPECT_EQ(view.CurrentTab, Child<QWidget>(*Results, "TabSheet3"));
    EXPECT_EQ(view.DeletedCaption, "Deleted files: 0");
    EXPECT_EQ(view.AddedCaption, "Added files: 0");
    EXPECT_EQ(view.Edit1, "2 files found");
    ExpectTidiedUp(Look());
}

// Lines of a snapshot written by hand (LF ends, a repeated path, an empty line): every line
// answers for at most one path found.
TEST_F(CompareTest, EachStoredLineAnswersForOnePathFound) {
    const std::string file = Make("c/a.txt");
    // The file holds four lines: the path, an empty one, the path again and /not/there. The walk
    // finds the path once, which uses up its first line, so the other three are left as deleted,
    // in their stored order. Lines ending in LF and in CR LF are both understood.
    WriteFile(SnapshotFile(), file + "\n\n" + file + "\r\n/not/there\r\n");

    const ResultView view = CompareAndLook();

    EXPECT_EQ(view.Deleted, (Lines{"", file, "/not/there"}));
    EXPECT_EQ(view.DeletedCaption, "Deleted files: 3");
    EXPECT_TRUE(view.Added.empty());
    EXPECT_EQ(view.CurrentTab, Child<QWidget>(*Results, "TabSheet2"));
}

// With an empty drive table nothing is walked, so no stored line finds its match and the whole
// snapshot is reported in its own order.
TEST_F(CompareTest, WithoutOtherDrivesEveryStoredPathIsDeleted) {
    Make("c/a.txt");
    Make("d/b.txt");
    TakeSnapshot();
    const Lines stored = SnapshotLines();
    UseDrives({});

    const ResultView view = CompareAndLook();

    EXPECT_EQ(view.Deleted, stored);
    EXPECT_EQ(view.Edit1, "0 files found");
    EXPECT_EQ(view.AddedCaption, "Added files: 0");
}

TEST_F(CompareTest, WithoutASnapshotNamesTheFileAndShowsNothingElse) {
    Make("c/a.txt");
    Window->SetStatusText("status before");

    Window->Compare->trigger();

    // The record counts showings of windows as well as messages, so a size of 1 together with one
    // message means that no form was shown.
    ASSERT_EQ(Script.Record.size(), 1u);
    const auto messages = Script.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text, "Cannot open file" + SnapshotFile());
    EXPECT_EQ(messages[0].Type, platform::mtError);
    EXPECT_EQ(messages[0].Buttons, platform::mbOK);
    EXPECT_EQ(Status(), "status before");
    EXPECT_FALSE(Results->isVisible());
}

// No snapshot exists here, so the error message reveals the path that was built: a single slash
// between folder and file name.
TEST_F(CompareTest, AnInstallationFolderEndingInASlashNamesTheSameFile) {
    Window->InstallDir = Folder + "/";

    Window->Compare->trigger();

    ASSERT_EQ(Script.Messages().size(), 1u);
    EXPECT_EQ(Script.Messages()[0].Text, "Cannot open file" + Folder + "/AllFiles.txt");
}

TEST_F(CompareTest, ASnapshotThatCannotBeReadEndsTheCommandWithTheOpenError) {
    // A FIFO occupies the name without being a regular file. The command therefore gets past the
    // missing-file case tested above and fails on opening, with a different message.
    ASSERT_EQ(mkfifo(SnapshotFile().c_str(), 0600), 0);
    ScanContext.Scratch->Add("left from before");
    Window->SetStatusText("status before");

    Window->Compare->trigger();

    const auto messages = Script.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text, "Impossible d'ouvrir le fichier " + SnapshotFile());
    EXPECT_EQ(Status(), "status before");
    // The line put there beforehand is still present: a failed open leaves the list as it was,
    // unlike a finished comparison, which empties it.
    EXPECT_EQ(ScanContext.Scratch->Count(), 1);
    EXPECT_FALSE(Results->isVisible());
    ScanContext.Scratch->Clear();
}

TEST_F(CompareTest, ComparesOnlyItsOwnWalkAndLeavesTheRestOfTheRecord) {
    const std::string file = Make("c/a.txt");
    TakeSnapshot();
    // If either leftover took part in the comparison, it would turn up as an added or a deleted
    // path; both results must be empty and the count must be 1.
    ScanContext.FileLines->Add("/left/by/an/earlier/command");
    ScanContext.Scratch->Add("/left/in/scratch");
    ScanContext.Directories->Add("/data");
    ScanContext.Patterns->Add("*.DOC");
    ScanContext.ModifiedCount = 7;

    const ResultView view = CompareAndLook();

    EXPECT_TRUE(view.Added.empty());
    EXPECT_TRUE(view.Deleted.empty());
    EXPECT_EQ(view.Edit1, "1 files found");
    ASSERT_EQ(ScanContext.Directories->Count(), 1);
    EXPECT_EQ((*ScanContext.Directories)[0], "/data");
    ASSERT_EQ(ScanContext.Patterns->Count(), 1);
    EXPECT_EQ((*ScanContext.Patterns)[0], "*.DOC");
    EXPECT_EQ(ScanContext.ModifiedCount, 7);
    // The command keeps these two lists, as just checked, so the test has to empty them itself.
    ScanContext.Directories->Clear();
    ScanContext.Patterns->Clear();
}

// A verification leaves the result window open: it cannot then be shown modally, but it
// shows the comparison and everything is tidied up all the same.
TEST_F(CompareTest, AWindowLeftOpenShowsTheComparisonAndReportsTheModalError) {
    const std::string gone = Make("c/gone.txt");
    TakeSnapshot();
    std::filesystem::remove(gone);
    // Shown without being modal, which is the state that makes the modal showing inside Compare
    // fail.
    Results->show();

    Window->Compare->trigger();

    const auto messages = Script.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text, "Impossible de rendre modale une fenêtre visible");
    EXPECT_EQ(messages[0].Type, platform::mtError);
    EXPECT_TRUE(Results->isVisible());
    // No form answer runs in this case, so the view is read after the command; the results are in
    // the window although the modal showing failed.
    const ResultView view = Look();
    EXPECT_EQ(view.Deleted, Lines{gone});
    EXPECT_EQ(view.DeletedCaption, "Deleted files: 1");
    EXPECT_EQ(view.Edit2, "Search Terminated");
    ExpectTidiedUp(view);
    Results->hide();
}

TEST_F(CompareTest, ClosingTheWindowFromItsTitleBarTidiesUpAsOkDoes) {
    Make("c/a.txt");
    TakeSnapshot();
    // The answer returns without clicking OKBtn, which stands for closing the window by its title
    // bar.
    Script.AnswerForm([](platform::TForm&) {});

    Window->Compare->trigger();

    ASSERT_EQ(Script.Record.size(), 1u);
    EXPECT_EQ(Script.Record[0].What, platform::TScriptedInteraction::TKind::Form);
    EXPECT_EQ(Script.Record[0].Title, "File operations");
    ExpectTidiedUp(Look());
    EXPECT_FALSE(Results->isVisible());
}

} // namespace
