// Action > Process > Directory: the choosers, the hash file of one folder, the progress and the
// state it leaves.
#include <sys/stat.h>

#include "ProcessFixture.h"
#include "Sha1sum.h"
#include "WalkOrder.h"

namespace {

using TKind = platform::TScriptedInteraction::TKind;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// These tests run Process > Directory from its two choosers to the saved hash file. The
// ProcessDirectory helper takes the answers for the folder and for the hash file, where nullopt
// cancels, and Script.Record then shows what was asked. Files are compared with Expected, which
// builds the same lines from the walk, and Events holds the pane texts, status texts and digests
// in the order they happened. LoadConfiguration plants an earlier configuration, so that a test
// can tell whether a run leaves it whole or replaces it.
class ProcessDirectoryTest : public ProcessTest {
protected:
    // A configuration loaded before, with Process > Configuration enabled.
    void LoadConfiguration() {
        // These values differ from what a directory run sets ("*.*" and the chosen output), so any
        // change to them shows. The lists are added to, so a repeated call needs them cleared
        // first.
        ScanContext.Directories->Add(MakeFolder("configured"));
        ScanContext.Patterns->Add("*.DOC");
        Window->OutputFile = PathOf("configured.kdh");
        Window->Configuration->setEnabled(true);
    }

    // The file a folder of `folder` gives, built from the walk's own order.
    static std::vector<std::string> Expected(const std::string& folder) {
        // The folder heads the file exactly as it was chosen, with a trailing slash if it had one,
        // while the paths below come from the walk.
        const std::vector<std::string> walk = ExpectedWalk(folder, folder);
        std::vector<std::string> lines = {"# BEGINQORB - 0.6", "$ DIRS - " + folder + ";",
                                          "$ FILES - *.*;"};
        for (const std::string& line : HashLinesOf(walk))
            lines.push_back(line);
        // The count is that of the whole walk, so this fits only folders in which every file can
        // be hashed. The tests with a pipe or an unreadable file build their expectation
        // themselves.
        lines.push_back("# ENDQORB - " + std::to_string(walk.size()));
        return lines;
    }
};

TEST_F(ProcessDirectoryTest, PreparesTheChoosersAndSuggestsTheFolderName) {
    // A nested folder shows that only the last part of the path goes into the suggestion:
    // "Photos/2004" gives "2004.kdh".
    MakeFolder("Photos/2004");
    ProcessDirectory(PathOf("Photos/2004"), std::nullopt);
    ASSERT_EQ(Script.Record.size(), 2u);
    EXPECT_EQ(Script.Record[0].What, TKind::Folder);
    EXPECT_EQ(Script.Record[0].Title, "Select a directory");
    ASSERT_EQ(Script.Record[1].What, TKind::OpenChooser);
    const platform::TFileChooserRequest& chooser = Script.Record[1].Chooser;
    EXPECT_EQ(chooser.DefaultExt, "kdh");
    EXPECT_EQ(chooser.Filter, "QORB Files and Hashes|*.kdh");
    EXPECT_EQ(chooser.FileName, "2004.kdh");
    EXPECT_EQ(chooser.InitialDir, Window->InstallDir);
    // Fixes what the line above compares with: the install directory is the test's temporary
    // folder here, so the two are not merely both empty.
    EXPECT_EQ(Window->InstallDir, Folder);
}

TEST_F(ProcessDirectoryTest, TheRootSuggestsTheExtensionAlone) {
    // Nothing follows the last slash of "/", so the suggested name is the extension alone.
    // Cancelling the second chooser matters here, as going on would walk the whole file system.
    ProcessDirectory("/", std::nullopt);
    ASSERT_EQ(Script.Record.size(), 2u);
    EXPECT_EQ(Script.Record[1].Chooser.FileName, ".kdh");
}

TEST_F(ProcessDirectoryTest, CancellingEitherChooserChangesNothingButThePane) {
    for (const bool atFolder : {true, false}) {
        SCOPED_TRACE(atFolder ? "folder chooser" : "open chooser");
        LoadConfiguration();
        const std::string folder = WriteFiles("tree", 3);
        // The pane is given some text first, since an empty pane afterwards would otherwise prove
        // nothing.
        Window->AppendPaneLine("earlier text");
        if (atFolder) {
            Script.AnswerFolder(std::nullopt);
            Window->Directory->trigger();
        } else {
            ProcessDirectory(folder, std::nullopt);
        }
        EXPECT_EQ(Pane(), "");
        EXPECT_EQ(Window->OutputFile, PathOf("configured.kdh"));
        // The one folder and one pattern are those of LoadConfiguration: a cancelled run neither
        // adds to the lists nor empties them.
        EXPECT_EQ(ScanContext.Directories->Count(), 1);
        EXPECT_EQ(ScanContext.Patterns->Count(), 1);
        EXPECT_TRUE(Window->Configuration->isEnabled());
        EXPECT_FALSE(std::filesystem::exists(PathOf("tree.kdh")));
        EXPECT_THAT(Script.Messages(), IsEmpty());
        Script.Record.clear();
        // LoadConfiguration adds its entries again in the second round, so without this the counts
        // would be 2.
        ScanContext.Directories->Clear();
        ScanContext.Patterns->Clear();
    }
}

TEST_F(ProcessDirectoryTest, WritesTheHeaderTheHashLinesInWalkOrderAndTheCount) {
    const std::string folder = WriteFiles("Data", 3);
    // A file in a subfolder and a hidden one are both part of the walk, which brings the three
    // files to five.
    Write("Data/sub/deeper.txt", "deeper");
    Write("Data/.hidden", "hidden");
    ProcessDirectory(folder, PathOf("data.kdh"));
    const std::vector<std::string> lines = LinesOfFile(PathOf("data.kdh"));
    EXPECT_THAT(lines, ElementsAreArray(Expected(folder)));
    // Expected relies on ExpectedWalk, so this number, worked out by hand, would catch a file that
    // both walks missed.
    EXPECT_EQ(lines.size(), 3u + 5u + 1u);
    EXPECT_EQ(FileLines(), lines);
    EXPECT_EQ(ScanContext.FileCount, 5);
    EXPECT_EQ(Pane(), "");
    EXPECT_EQ(Status(), "5 files hashed in " + folder);
    EXPECT_THAT(Script.Messages(), IsEmpty());
}

TEST_F(ProcessDirectoryTest, AFolderEndingInASlashGivesNoDoubledSlash) {
    WriteFiles("tree", 2);
    Write("tree/sub/c.txt", "c");
    const std::string folder = PathOf("tree/");
    ProcessDirectory(folder, PathOf("out.kdh"));
    // The part after the last slash is empty, so the suggestion is ".kdh", as for the root.
    EXPECT_EQ(Script.Record[1].Chooser.FileName, ".kdh");
    const std::vector<std::string> lines = LinesOfFile(PathOf("out.kdh"));
    EXPECT_THAT(lines, ElementsAreArray(Expected(folder)));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[1], "$ DIRS - " + folder + ";");
    for (std::size_t i = 3; i < 6; ++i)
        EXPECT_EQ(lines[i].find("//"), std::string::npos) << lines[i];
}

TEST_F(ProcessDirectoryTest, AnEmptyFolderGivesFourLines) {
    // The folder holds only a subfolder, which must not count as a file.
    const std::string folder = MakeFolder("empty/sub");
    ProcessDirectory(PathOf("empty"), PathOf("empty.kdh"));
    // Comparing the whole content also fixes the CR LF line ends, including the one after the last
    // line.
    EXPECT_EQ(ReadFile(PathOf("empty.kdh")), "# BEGINQORB - 0.6\r\n$ DIRS - " + PathOf("empty") +
                                                 ";\r\n$ FILES - *.*;\r\n# ENDQORB - 0\r\n");
    EXPECT_EQ(Status(), "No file found in selected directory");
    EXPECT_EQ(Pane(), "");
    EXPECT_EQ(ScanContext.FileCount, 0);
}

// What the window shows while Process > Directory walks a folder of 25 files: the emptied pane,
// the walk's counts and the number found.
std::vector<std::string> WalkOfTwentyFive() {
    // The walk reports each tenth file and then the final total, so 25 files give 10, 20 and 25
    // before the number found.
    return {"pane: ", "status: 10 files processed", "status: 20 files processed",
            "status: 25 files processed", "status: 25 files found"};
}

// `count` files hashed, each noted as it is digested.
void AddDigests(std::vector<std::string>& events, int count) {
    events.insert(events.end(), count, "digest");
}

TEST_F(ProcessDirectoryTest, TwentyFiveFilesShowTheirPositionsAndASummary) {
    const std::string folder = WriteFiles("many", 25);
    ProcessDirectory(folder, PathOf("many.kdh"));
    std::vector<std::string> expected = WalkOfTwentyFive();
    // Positions start at 3 for the first file, so position 10 is the 8th file and position 20 the
    // 18th. That splits the 25 digests into 8, 10 and 7.
    AddDigests(expected, 8);
    expected.push_back("pane: 10 files processed");
    AddDigests(expected, 10);
    expected.push_back("pane: 20 files processed");
    AddDigests(expected, 7);
    // The last position is wiped from the pane before the summary goes to the status bar.
    expected.push_back("pane: ");
    expected.push_back("status: 25 files hashed in " + folder);
    EXPECT_THAT(Events, ElementsAreArray(expected));
    EXPECT_THAT(LinesOfFile(PathOf("many.kdh")), ElementsAreArray(Expected(folder)));
}

TEST_F(ProcessDirectoryTest, AFileThatCannotBeOpenedHasNoLineAndIsNotCounted) {
    const std::string folder = WriteFiles("many", 24);
    const std::string pipe = PathOf("many/pipe");
    // The walk lists a named pipe like any other entry, so 25 files are found, but only 24 can be
    // hashed.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ProcessDirectory(folder, PathOf("many.kdh"));
    const std::vector<std::string> lines = LinesOfFile(PathOf("many.kdh"));
    // Three header lines, 24 hash lines and the closing count: the pipe leaves no blank line
    // behind.
    ASSERT_EQ(lines.size(), 28u);
    EXPECT_EQ(lines.back(), "# ENDQORB - 24");
    std::vector<std::string> hashed = ExpectedWalk(folder, folder);
    // The pipe is taken out of the walk wherever it stands, and the other files keep their order.
    std::erase(hashed, pipe);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end() - 1), HashLinesOf(hashed));
    EXPECT_EQ(ScanContext.FileCount, 24);
    EXPECT_EQ(Status(), "24 files hashed in " + folder);
    EXPECT_THAT(Script.Messages(), IsEmpty());

    // Positions stay those of the walk: the files after the pipe show no shifted count.
    std::vector<std::string> expected = WalkOfTwentyFive();
    // The first file's position equals the index of its line in the hash file, as long as no file
    // before it is skipped.
    int position = 3;
    for (const std::string& path : ExpectedWalk(folder, folder)) {
        // The pipe gives no digest and no pane text, even if its own position is a multiple of
        // ten.
        if (path != pipe) {
            expected.push_back("digest");
            if (position % 10 == 0)
                expected.push_back("pane: " + std::to_string(position) + " files processed");
        }
        // Counted for the pipe too. Moving this into the branch above would shift the position of
        // each file after it by one.
        ++position;
    }
    expected.push_back("pane: ");
    expected.push_back("status: 24 files hashed in " + folder);
    EXPECT_THAT(Events, ElementsAreArray(expected));
}

TEST_F(ProcessDirectoryTest, AFileThatCannotBeReadLeavesTheLaterPositionsAsTheWalkGaveThem) {
    const std::string folder = WriteFiles("many", 25);
    const std::vector<std::string> walk = ExpectedWalk(folder, folder);
    // Has to be set before the run, and to a path spelled as the walk gives it. The file is still
    // found and takes up position 4, but gives no digest.
    Unreadable = walk[1]; // at position 4
    ProcessDirectory(folder, PathOf("many.kdh"));
    std::vector<std::string> expected = WalkOfTwentyFive();
    AddDigests(expected, 7); // the 8th file found, at position 10, is the 7th read to its end
    expected.push_back("pane: 10 files processed");
    // Positions 11 to 20 and 21 to 27 lie after the unreadable file and are complete, so the
    // digests come to 7 + 10 + 7 = 24.
    AddDigests(expected, 10);
    expected.push_back("pane: 20 files processed");
    AddDigests(expected, 7);
    expected.push_back("pane: ");
    expected.push_back("status: 24 files hashed in " + folder);
    EXPECT_THAT(Events, ElementsAreArray(expected));
    const std::vector<std::string> lines = LinesOfFile(PathOf("many.kdh"));
    ASSERT_EQ(lines.size(), 28u);
    EXPECT_EQ(lines.back(), "# ENDQORB - 24");
    // The first and third files stand on neighbouring lines: the second leaves neither a gap nor a
    // partial line.
    EXPECT_EQ(lines[3], HashLinesOf({walk[0]})[0]);
    EXPECT_EQ(lines[4], HashLinesOf({walk[2]})[0]);
}

TEST_F(ProcessDirectoryTest, ReplacesTheConfigurationAndDisablesProcessConfiguration) {
    LoadConfiguration();
    // This file matches the old "*.DOC" in the old folder, so a run that still used the loaded
    // configuration would pick it up.
    Write("configured/report.doc", "configured");
    const std::string folder = WriteFiles("tree", 2);
    // The name is given without an extension, so that the one added to it can be seen below.
    ProcessDirectory(folder, PathOf("tree"));
    EXPECT_EQ(Window->OutputFile, PathOf("tree.kdh")); // the chooser's default extension
    EXPECT_THAT(FileLines(), ElementsAreArray(Expected(folder)));
    EXPECT_EQ(ScanContext.Directories->Count(), 0);
    // An ASSERT, because the next line reads the first pattern.
    ASSERT_EQ(ScanContext.Patterns->Count(), 1);
    EXPECT_EQ((*ScanContext.Patterns)[0], "*.*");
    EXPECT_FALSE(Window->Configuration->isEnabled());

    // Process > Configuration cannot now write a hash file without folders over this one.
    const std::string written = ReadFile(PathOf("tree.kdh"));
    // A disabled QAction ignores trigger(), so the file must stay byte for byte the same.
    Window->Configuration->trigger();
    EXPECT_EQ(ReadFile(PathOf("tree.kdh")), written);
}

TEST_F(ProcessDirectoryTest, ReplacesAnExistingHashFileWithoutAQuestion) {
    const std::string folder = WriteFiles("tree", 2);
    // The old content must be gone entirely, and no message box may ask before it goes.
    WriteFile(PathOf("tree.kdh"), "an older hash file\r\n");
    ProcessDirectory(folder, PathOf("tree.kdh"));
    EXPECT_THAT(LinesOfFile(PathOf("tree.kdh")), ElementsAreArray(Expected(folder)));
    EXPECT_THAT(Script.Messages(), IsEmpty());
}

TEST_F(ProcessDirectoryTest, AFailedSaveIsReportedByTheErrorHandler) {
    const std::string folder = WriteFiles("tree", 2);
    const std::string output = PathOf("missing/tree.kdh");
    ProcessDirectory(folder, output);
    // Unlike Process > Configuration, which notes a failed save in the log and the status bar,
    // this command shows one message box naming the full path.
    ASSERT_EQ(Script.Messages().size(), 1u);
    EXPECT_EQ(Script.Messages()[0].Text, "Impossible de créer le fichier " + output);
    // The output name and the lines in the window are set before the save, so they remain when it
    // fails.
    EXPECT_EQ(Window->OutputFile, output);
    EXPECT_THAT(FileLines(), ElementsAreArray(Expected(folder)));
    EXPECT_FALSE(std::filesystem::exists(output));
}

// The folder's name heads the hash file and every hash line: one holding CR or LF would split
// them, and Verify would then refuse the file.
TEST_F(ProcessDirectoryTest, AFolderWhoseNameHoldsALineBreakIsRefusedBeforeAnythingIsAsked) {
    // Loading once is enough for all three names, because a refusal must leave the configuration
    // as it was.
    LoadConfiguration();
    // LF alone, CR alone, and CR LF followed by text that would read as a header line of its own.
    for (const char* name : {"tree\nx", "tree\ry", "tree\r\n$ FILES - *.*;"}) {
        SCOPED_TRACE(name);
        const std::string folder = WriteFiles(name, 2);
        // Two records are expected for each name, so those of the previous one have to go.
        Script.Record.clear();
        const int before = Window->Log->Count();
        // Only the folder chooser gets an answer, because the refusal has to come before the
        // second chooser.
        Script.AnswerFolder(folder);
        Window->Directory->trigger();
        // The folder chooser, then the box: the hash file is never asked for.
        ASSERT_EQ(Script.Record.size(), 2u);
        ASSERT_EQ(Script.Record[1].What, TKind::Message);
        EXPECT_EQ(Script.Record[1].Message.Type, platform::mtError);
        EXPECT_EQ(Script.Record[1].Message.Text,
                  "QORB cannot store a name holding a line break: " + folder);
        EXPECT_THAT(LogSince(before), IsEmpty());
        EXPECT_THAT(FileLines(), IsEmpty());
        // The configuration loaded before stays whole.
        EXPECT_EQ(Window->OutputFile, PathOf("configured.kdh"));
        EXPECT_TRUE(Window->Configuration->isEnabled());
        EXPECT_EQ((*ScanContext.Patterns)[0], "*.DOC");
    }
}

TEST_F(ProcessDirectoryTest, WritesNoLogLine) {
    // Process > Configuration logs its output name and file count, whereas a successful directory
    // run must leave the log as it was.
    const int before = Window->Log->Count();
    ProcessDirectory(WriteFiles("tree", 2), PathOf("tree.kdh"));
    EXPECT_THAT(LogSince(before), IsEmpty());
}

} // namespace
