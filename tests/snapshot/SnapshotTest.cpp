// Action > Snapshot: every file name of the other drives, in drive order, into AllFiles.txt.
#include <filesystem>

#include "SnapshotWindowTest.h"
#include "platform/FileRead.h"
#include "platform/Interaction.h"
#include "scan/ScanContext.h"

namespace {

using SnapshotTest = SnapshotWindowTest;
using platform::TScriptedInteraction;

// Drive C gives 4 files, one of them hidden, and D gives 2, hence 6 lines. The file on the
// removable drive and the empty folder must leave no line.
TEST_F(SnapshotTest, ListsEveryFileOfTheOtherDrivesInDriveOrder) {
    const std::vector<std::string> onC = {Make("c/a.txt"), Make("c/.hidden"),
                                          Make("c/sub/deeper/b.txt"), Make("c/sub/b2")};
    const std::vector<std::string> onD = {Make("d/x.dat"), Make("d/y/z")};
    Make("e/removable.txt");
    std::filesystem::create_directory(Root('C') + "/empty-folder");
    Window->AppendPaneLine("left from before");

    TakeSnapshot();

    EXPECT_TRUE(Script.Record.empty()) << "no question without an earlier snapshot";
    const auto lines = SnapshotLines();
    ASSERT_EQ(lines.size(), onC.size() + onD.size());
    // Cutting the list after the 4 files of C proves that the drives come in order. Each part is
    // compared sorted, since the order inside a drive depends on the file system.
    const std::vector<std::string> firstLines(lines.begin(), lines.begin() + onC.size());
    const std::vector<std::string> lastLines(lines.begin() + onC.size(), lines.end());
    EXPECT_EQ(Sorted(firstLines), Sorted(onC));
    EXPECT_EQ(Sorted(lastLines), Sorted(onD));
    EXPECT_EQ(Status(), "6 files found");
    EXPECT_EQ(Window->RichEdit->toPlainText(), "");
    // The list of paths is emptied once the file is written, while the count stays available.
    EXPECT_EQ(ScanContext.FileLines->Count(), 0);
    EXPECT_EQ(ScanContext.FileCount, 6);
}

TEST_F(SnapshotTest, NoDriveGivesAnEmptyFileAndCompareThenFindsItEmpty) {
    Make("c/a.txt");
    UseDrives({{'E', Root('E'), platform::DRIVE_REMOVABLE}});
    // Guards the premise: a removable drive alone leaves no drive to walk.
    ASSERT_STREQ(Window->OtherDrives, "");

    TakeSnapshot();
    ASSERT_TRUE(platform::FileExists(SnapshotFile()));
    EXPECT_EQ(ReadFile(SnapshotFile()), "");
    EXPECT_EQ(Status(), "0 files found");

    // An empty snapshot is a case of its own: Compare reports it with another message than a
    // missing file and does not show the result window.
    Window->Compare->trigger();
    const auto messages = Script.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text, "File empty");
    EXPECT_EQ(messages[0].Type, platform::mtError);
    EXPECT_EQ(messages[0].Buttons, platform::mbOK);
    EXPECT_EQ(ScanContext.Scratch->Count(), 0);
    EXPECT_FALSE(Results->isVisible());
}

TEST_F(SnapshotTest, CancelKeepsTheEarlierSnapshotAndTheWindowAsTheyWere) {
    Make("c/a.txt");
    // The blank line and the CR LF ends make any rewriting of the file visible, as the content is
    // compared whole below.
    const std::string earlier = "/somewhere/else\r\n\r\nsecond line\r\n";
    WriteFile(SnapshotFile(), earlier);
    Window->SetStatusText("status before");
    Window->AppendPaneLine("pane before");
    const QString pane = Window->RichEdit->toPlainText();
    // The answer has to be queued before the command starts, because the question is asked while
    // the command runs.
    Script.AnswerMessage(platform::mrCancel);

    TakeSnapshot();

    const auto messages = Script.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text, "File exists. Replace?");
    EXPECT_EQ(messages[0].Type, platform::mtWarning);
    EXPECT_EQ(messages[0].Buttons, platform::mbOK | platform::mbCancel);
    EXPECT_EQ(ReadFile(SnapshotFile()), earlier);
    EXPECT_EQ(Status(), "status before");
    EXPECT_EQ(Window->RichEdit->toPlainText(), pane);
}

TEST_F(SnapshotTest, OkReplacesTheEarlierSnapshot) {
    const std::string file = Make("c/a.txt");
    WriteFile(SnapshotFile(), "/old/path\r\n");
    Script.AnswerMessage(platform::mrOk);

    TakeSnapshot();

    ASSERT_EQ(Script.Messages().size(), 1u);
    // The new path alone is expected, so the old content is replaced and not added to.
    EXPECT_EQ(SnapshotLines(), std::vector<std::string>{file});
    EXPECT_EQ(Status(), "1 files found");
}

// In the installation folder on drive C: a first snapshot does not list itself, so the next
// comparison finds it added; a snapshot over it lists it, and it is no longer reported.
TEST_F(SnapshotTest, TheSnapshotFileListsItselfOnlyWhenItExistedBefore) {
    // The folder lies below the root of C, so the walk comes across the snapshot file itself.
    const std::string installDir = Root('C') + "/qorb";
    Make("c/qorb/qorb.log");
    Window->InstallDir = installDir;
    const std::string snapshot = installDir + "/AllFiles.txt";

    TakeSnapshot();
    ASSERT_TRUE(platform::FileExists(snapshot));
    EXPECT_EQ(ReadFile(snapshot), PathOf("c/qorb/qorb.log") + "\r\n");

    ResultView view = CompareAndLook();
    // The comparison walks again, now with the snapshot on disk, and finds a path that its own
    // lines do not hold.
    EXPECT_EQ(view.Added, std::vector<std::string>{snapshot});
    EXPECT_EQ(view.AddedCaption, "Added files: 1");

    // The file exists by now, so the second snapshot asks before replacing it and needs an answer.
    Script.AnswerMessage(platform::mrOk);
    TakeSnapshot();
    EXPECT_EQ(Sorted(FileLines(snapshot)), Sorted({PathOf("c/qorb/qorb.log"), snapshot}));
    view = CompareAndLook();
    EXPECT_TRUE(view.Added.empty());
    EXPECT_EQ(view.AddedCaption, "Added files: 0");
}

TEST_F(SnapshotTest, AFileThatCannotBeCreatedIsReportedAndThePathsStay) {
    Make("c/a.txt");
    Make("c/b.txt");
    // A folder in the way: no file of that name exists, and none can be written there.
    std::filesystem::create_directory(SnapshotFile());

    TakeSnapshot();

    const auto messages = Script.Messages();
    // The one message is the creation error: a folder of that name does not bring up the question
    // about replacing.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text, "Impossible de créer le fichier " + SnapshotFile());
    EXPECT_EQ(messages[0].Type, platform::mtError);
    EXPECT_EQ(Status(), "2 files found");
    // A successful snapshot empties this list; after a failed write the 2 paths found are still in
    // it, and the status shows their count.
    EXPECT_EQ(ScanContext.FileLines->Count(), 2);
    EXPECT_TRUE(std::filesystem::is_directory(SnapshotFile()));
}

TEST_F(SnapshotTest, AnInstallationFolderEndingInASlashIsJoinedWithoutAnother) {
    Make("c/a.txt");
    Window->InstallDir = Folder + "/";

    TakeSnapshot();

    EXPECT_TRUE(platform::FileExists(Folder + "/AllFiles.txt"));
    // SnapshotLines reads the path joined from the temporary folder, so it also confirms that the
    // file lies where the other tests expect it.
    EXPECT_EQ(SnapshotLines().size(), 1u);
}

} // namespace
