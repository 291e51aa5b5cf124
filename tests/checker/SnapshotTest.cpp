// Snapshot and Compare without their windows: the snapshot file, the question before it is
// replaced, the refusals of a comparison and what a comparison finds and reports on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "FileLines.h"
#include "ScanRecord.h"
#include "TempFolder.h"
#include "checker/Snapshot.h"
#include "platform/Drives.h"
#include "platform/Exceptions.h"

namespace {

using Lines = std::vector<std::string>;

// Every report of a command, in order, as one text each; the question answered as told.
class RecordingSink : public TSnapshotSink, public TComparisonSink {
public:
    // The question goes into the same list as the other reports, so a test can see that it comes
    // before the walk. The answer is whatever the test has put in Replace.
    bool MayReplace(const std::string& snapshotFile) override {
        Events.push_back("replace " + snapshotFile + "?");
        return Replace;
    }
    void WalkStarts() override { Events.push_back("walk"); }
    void WalkDone(const std::string& foundText) override { Events.push_back(foundText); }
    void Checking(const std::string& path) override { Events.push_back(CheckingText(path)); }

    bool Replace = true;
    Lines Events;
};

// Binary mode keeps the carriage returns that the tests compare. A file that cannot be opened also
// gives an empty text, so a test that expects an empty file must check separately that it exists.
std::string Content(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Drives C and D are folders of the temporary folder, drive F a root that does not exist;
// the installation folder is the temporary folder itself, on no drive.
class SnapshotCommand : public testing::Test {
protected:
    // The drive table is shared by the whole process, so each test sets its own and TearDown
    // restores the normal one. Otherwise later tests would see drives whose folders are gone.
    void SetUp() override {
        platform::SetDrivesForTests({{'C', Folder.MakeFolder("c"), platform::DRIVE_FIXED},
                                     {'D', Folder.MakeFolder("d"), platform::DRIVE_REMOTE},
                                     {'F', Folder.Join("no-disc"), platform::DRIVE_CDROM}});
    }
    void TearDown() override { platform::ResetDrivesForTests(); }

    std::string Snapshot() const { return Folder.Join("AllFiles.txt"); }
    // By default all three drives are walked, including F, whose root is missing; it adds no path
    // and causes no error.
    TSnapshotResult Write(const char* drives = "CDF") {
        return WriteSnapshot(&Context, Folder.Path(), drives, Sink);
    }
    TComparisonResult Compare(const char* drives = "CDF") {
        return CompareSnapshot(&Context, Folder.Path(), drives, Sink);
    }

    TempFolder Folder;
    ScanRecord Context;
    RecordingSink Sink;
};

TEST_F(SnapshotCommand, WritesEveryPathOfTheDrivesInDriveOrderWithCrLf) {
    // The file on D is created first, so the expected order, C before D, can come only from the
    // drives and not from the time of creation.
    const std::string onD = Folder.Write("d/x.dat");
    const std::string onC = Folder.Write("c/sub/a.txt");
    // Remains of an earlier command must not reach the file or the count: the result is 2 and not
    // 11.
    Context.FileLines->Add("left from before");
    Context.FileCount = 9;

    const TSnapshotResult result = Write();

    EXPECT_EQ(result.Outcome, TSnapshotOutcome::Written);
    EXPECT_EQ(result.Found, 2);
    EXPECT_EQ(Content(Snapshot()), onC + "\r\n" + onD + "\r\n");
    EXPECT_EQ(Sink.Events, (Lines{"walk", "2 files found"})) << "no question for a new file";
    // The paths are released once they are written, while the count stays behind.
    EXPECT_EQ(Context.FileLines->Count(), 0);
    EXPECT_EQ(Context.FileCount, 2);
}

TEST_F(SnapshotCommand, NoDriveWritesAnEmptyFile) {
    Folder.Write("c/a.txt");

    EXPECT_EQ(Write("").Found, 0);

    // Needed next to the content check, because Content gives an empty text for a missing file
    // too.
    EXPECT_TRUE(std::filesystem::exists(Snapshot()));
    EXPECT_EQ(Content(Snapshot()), "");
    EXPECT_EQ(Sink.Events, (Lines{"walk", "0 files found"}));
}

TEST_F(SnapshotCommand, AnExistingFileIsReplacedOnlyWhenTheSinkAllows) {
    const std::string file = Folder.Write("c/a.txt");
    // The snapshot file lies beside the drive folders and not inside one, so the walk does not
    // list it: one file is found, not two.
    Folder.Write("AllFiles.txt", "/old\r\n");
    Sink.Replace = false;

    // The question comes before any work, so a refusal costs no walk and leaves the old content as
    // it was.
    EXPECT_EQ(Write().Outcome, TSnapshotOutcome::Kept);
    EXPECT_EQ(Content(Snapshot()), "/old\r\n");
    EXPECT_EQ(Sink.Events, Lines{"replace " + Snapshot() + "?"}) << "no walk";

    Sink.Replace = true;
    Sink.Events.clear();
    EXPECT_EQ(Write().Outcome, TSnapshotOutcome::Written);
    EXPECT_EQ(Content(Snapshot()), file + "\r\n");
    EXPECT_EQ(Sink.Events, (Lines{"replace " + Snapshot() + "?", "walk", "1 files found"}));
}

TEST_F(SnapshotCommand, AFileThatCannotBeCreatedThrowsAndLeavesThePaths) {
    Folder.Write("c/a.txt");
    // The sink is not asked, because a folder under that name does not count as an existing
    // snapshot. The failure shows only when the file is created, after the walk, and so before the
    // paths would have been emptied.
    Folder.MakeFolder("AllFiles.txt/inside"); // a folder in the way: no file exists there

    EXPECT_THROW(Write(), platform::EFCreateError);

    EXPECT_EQ(Sink.Events, (Lines{"walk", "1 files found"}));
    EXPECT_EQ(Context.FileLines->Count(), 1);
}

TEST_F(SnapshotCommand, ComparisonReportsEachPathItLooksUpAndGivesWhatItFound) {
    const std::string kept = Folder.Write("c/kept.txt");
    const std::string added = Folder.Write("d/added.dat");
    // The snapshot holds three lines: a path that no longer exists, one that does, and an empty
    // one. The empty line counts as a path like any other and is therefore reported as deleted.
    Folder.Write("AllFiles.txt", "/gone\r\n" + kept + "\r\n\r\n");
    Context.FileLines->Add("left from before");

    const TComparisonResult result = Compare();

    EXPECT_EQ(result.Outcome, TComparisonOutcome::Compared);
    EXPECT_EQ(result.Refusal, "");
    EXPECT_EQ(result.Found, 2);
    EXPECT_EQ(result.Deleted, (Lines{"/gone", ""}));
    EXPECT_EQ(result.Added, Lines{added});
    EXPECT_EQ(result.Status, "Search Terminated");
    // Only current paths are looked up and reported, in walk order. Deleted ones are what remains
    // of the snapshot afterwards, so "/gone" has no report of its own.
    EXPECT_EQ(Sink.Events,
              (Lines{"walk", "2 files found", "Checking " + kept, "Checking " + added}));
    // Left for the caller to empty once it has shown them.
    EXPECT_EQ(LinesOf(*Context.FileLines), (Lines{kept, added}));
    EXPECT_EQ(LinesOf(*Context.Scratch), (Lines{"/gone", ""}));
}

// The refusal comes before the walk, so neither the sink nor the current paths of an earlier
// command are touched.
TEST_F(SnapshotCommand, ComparisonWithoutASnapshotFileIsRefusedWithItsName) {
    Context.FileLines->Add("left from before");

    const TComparisonResult result = Compare();

    EXPECT_EQ(result.Outcome, TComparisonOutcome::CannotOpen);
    EXPECT_EQ(result.Refusal, "Cannot open file" + Snapshot());
    EXPECT_TRUE(Sink.Events.empty());
    EXPECT_EQ(LinesOf(*Context.FileLines), Lines{"left from before"});
}

TEST_F(SnapshotCommand, ComparisonWithAnEmptySnapshotIsRefused) {
    Folder.Write("AllFiles.txt");
    // The snapshot is read into Scratch before it is found to be empty, so the old line is gone
    // although the comparison is refused.
    Context.Scratch->Add("left from before");

    const TComparisonResult result = Compare();

    EXPECT_EQ(result.Outcome, TComparisonOutcome::Empty);
    EXPECT_EQ(result.Refusal, "File empty");
    EXPECT_TRUE(Sink.Events.empty());
    EXPECT_EQ(Context.Scratch->Count(), 0);
}

TEST_F(SnapshotCommand, ASnapshotThatCannotBeReadThrowsBeforeAnythingChanged) {
    // A named pipe exists under the snapshot's name and its mode lets the owner read it, but it is
    // not a regular file. This separates a missing file, which is refused with a text, from one
    // that is there but cannot be read, which throws.
    ASSERT_EQ(mkfifo(Snapshot().c_str(), 0600), 0);
    Context.Scratch->Add("left from before");

    EXPECT_THROW(Compare(), platform::EFOpenError);

    EXPECT_TRUE(Sink.Events.empty());
    // Unlike the empty snapshot, this failure leaves Scratch with its earlier content.
    EXPECT_EQ(LinesOf(*Context.Scratch), Lines{"left from before"});
}

} // namespace
