// Action > Process > Configuration: the hash file of the configuration in the scan record, its
// log lines, and the catch-all that reports a failure.
#include "ProcessFixture.h"
#include "Sha1sum.h"
#include "WalkOrder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// These tests run Process > Configuration on small folders and compare the hash file, the log, the
// pane and the status bar with expected values. Configure puts folders and patterns into the
// shared ScanContext and the output name into the window, and ProcessConfiguration then works from
// that state. The expected hash lines are built separately, from ExpectedWalk and HashLinesOf. The
// lists keep their entries after a run, so a test that goes through several cases has to clear
// them before each.
class ProcessConfigurationTest : public ProcessTest {
protected:
    // Adds to the lists and does not replace them: a second call without a Clear would leave the
    // earlier folders and patterns in place.
    void Configure(const std::vector<std::string>& folders,
                   const std::vector<std::string>& patterns, const std::string& output) {
        for (const std::string& folder : folders)
            ScanContext.Directories->Add(folder);
        for (const std::string& pattern : patterns)
            ScanContext.Patterns->Add(pattern);
        Window->OutputFile = output;
    }
    void SetUp() override {
        // The base class must go first, since Write puts its files below the temporary folder made
        // there.
        ProcessTest::SetUp();
        // Five files in all, three in A and two in B. The extensions mix upper and lower case, and
        // "readme" has none.
        Write("A/report.doc", "report");
        Write("A/notes.TXT", "notes");
        Write("A/picture.png", "picture");
        Write("B/sub/letter.DOC", "letter");
        Write("B/readme", "readme");
    }
};

TEST_F(ProcessConfigurationTest, TwoFoldersAndTwoPatterns) {
    const std::string output = PathOf("out.kdh");
    Configure({PathOf("A"), PathOf("B")}, {"*.DOC", "*.TXT"}, output);
    // Log lines are counted from here, so anything written while the window was being set up does
    // not matter.
    const int before = Window->Log->Count();
    ProcessConfiguration();

    const std::vector<std::string> lines = LinesOfFile(output);
    // Three header lines, three hash lines and the closing count. It is an ASSERT because fixed
    // indexes are read below.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "# BEGINQORB - 0.6");
    EXPECT_EQ(lines[1], "$ DIRS - " + PathOf("A") + ";" + PathOf("B") + ";");
    EXPECT_EQ(lines[2], "$ FILES - *.DOC;*.TXT;");
    // The expected choice is report.doc, notes.TXT and letter.DOC, with A's files before B's as
    // configured. As "*.DOC" must also select report.doc, this shows that patterns ignore case.
    std::vector<std::string> selected;
    for (const std::string& folder : {PathOf("A"), PathOf("B")})
        for (const std::string& path : ExpectedWalk(folder, folder))
            if (path.ends_with(".doc") || path.ends_with(".TXT") || path.ends_with(".DOC"))
                selected.push_back(path);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end() - 1), HashLinesOf(selected));
    EXPECT_EQ(lines[6], "# ENDQORB - 3");

    EXPECT_THAT(LogSince(before), ElementsAre("PROCESS - " + output, "PROCESS - 3 FILES"));
    EXPECT_EQ(FileLines(), lines);
    EXPECT_EQ(ScanContext.FileCount, 3);
    // The pane counts the three files hashed, whereas the status bar counts all five that the walk
    // passed, matching or not.
    EXPECT_EQ(Pane(), "3 files hashed");
    EXPECT_EQ(Status(), "5 files processed"); // the walk's last text stays
    EXPECT_EQ(ScanContext.Directories->Count(), 2);
    EXPECT_EQ(ScanContext.Patterns->Count(), 2);
    EXPECT_TRUE(Window->Configuration->isEnabled());
    EXPECT_THAT(Script.Record, IsEmpty());
}

TEST_F(ProcessConfigurationTest, AnEmptyListWritesItsHeaderLineAlone) {
    struct Case {
        const char* Name;
        std::vector<std::string> Folders;
        std::vector<std::string> Patterns;
        std::string Dirs;
        std::string Files;
        int Count;
    };
    // Without a folder there is nothing to walk, so the count is 0. Without a pattern every file
    // is taken, so A gives 3, as it would with "*.*".
    const Case cases[] = {
        {"no folder", {}, {"*.*"}, "$ DIRS - ", "$ FILES - *.*;", 0},
        {"no pattern", {PathOf("A")}, {}, "$ DIRS - " + PathOf("A") + ";", "$ FILES - ", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ScanContext.Directories->Clear();
        ScanContext.Patterns->Clear();
        Configure(c.Folders, c.Patterns, PathOf("out.kdh"));
        ProcessConfiguration();
        const std::vector<std::string> lines = LinesOfFile(PathOf("out.kdh"));
        // The three header lines and the closing line are there even with no file: 4 lines for the
        // first case, 7 for the second.
        ASSERT_EQ(lines.size(), 4u + c.Count);
        EXPECT_EQ(lines[1], c.Dirs);
        EXPECT_EQ(lines[2], c.Files);
        EXPECT_EQ(lines.back(), "# ENDQORB - " + std::to_string(c.Count));
        EXPECT_EQ(Pane(), std::to_string(c.Count) + " files hashed");
    }
}

TEST_F(ProcessConfigurationTest, ReplacesAnExistingFileAndCanRunAgain) {
    const std::string output = PathOf("out.kdh");
    WriteFile(output, "an older hash file\r\n");
    Configure({PathOf("A")}, {"*.*"}, output);
    ProcessConfiguration();
    const std::string first = ReadFile(output);
    EXPECT_EQ(LinesOfFile(output).size(), 3u + 3u + 1u);
    // The second run needs no new Configure because the lists survive the first. Equal contents
    // show that the file is rewritten and not appended to. The output lies outside A, so it is not
    // hashed itself.
    ProcessConfiguration();
    EXPECT_EQ(ReadFile(output), first);
    EXPECT_THAT(Script.Record, IsEmpty());
}

// The output file's name goes into the log and every folder into the hash file: a name holding
// CR or LF would write lines of its own there.
TEST_F(ProcessConfigurationTest, ANameHoldingALineBreakIsRefusedBeforeAnythingIsWritten) {
    // The folder really exists and holds a file, so only its name can be the cause of the refusal.
    Write("C\r\nPROCESS - 0 FILES/a.doc", "a");
    struct Case {
        const char* Name;
        std::vector<std::string> Folders;
        std::string Output;
        std::string Refused;
    };
    const std::string forgedOutput = PathOf("out\nPROCESS - 0 FILES.kdh");
    const std::string forgedFolder = PathOf("C\r\nPROCESS - 0 FILES");
    // The first case uses LF alone and the second CR LF. The bad folder stands second in its list,
    // so checking just the first folder would not be enough.
    const Case cases[] = {
        {"output file", {PathOf("A")}, forgedOutput, forgedOutput},
        {"folder", {PathOf("A"), forgedFolder}, PathOf("out.kdh"), forgedFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ScanContext.Directories->Clear();
        ScanContext.Patterns->Clear();
        Configure(c.Folders, {"*.*"}, c.Output);
        // The record grows from case to case, and exactly one message is expected of each.
        Script.Record.clear();
        const int before = Window->Log->Count();
        ProcessConfiguration();
        ASSERT_EQ(Script.Messages().size(), 1u);
        EXPECT_EQ(Script.Messages()[0].Type, platform::mtError);
        EXPECT_EQ(Script.Messages()[0].Text,
                  "QORB cannot store a name holding a line break: " + c.Refused);
        EXPECT_THAT(LogSince(before), IsEmpty());
        EXPECT_FALSE(std::filesystem::exists(c.Output));
        EXPECT_THAT(FileLines(), IsEmpty());
        // A refusal is shown in a message box and does not pass for a failed run in the status
        // bar.
        EXPECT_NE(Status(), "PROCESS - FAILURE");
    }
}

TEST_F(ProcessConfigurationTest, AFailedSaveIsReportedInTheStatusBarAndTheLog) {
    struct Case {
        const char* Name;
        std::string Output;
    };
    // Neither path can be opened for writing: the first lacks its parent folder, the second is
    // itself a folder.
    const Case cases[] = {
        {"folder that does not exist", PathOf("missing/out.kdh")},
        {"name of a folder", MakeFolder("a folder")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ScanContext.Directories->Clear();
        ScanContext.Patterns->Clear();
        Configure({PathOf("A"), PathOf("B")}, {"*.*"}, c.Output);
        const int before = Window->Log->Count();
        ProcessConfiguration();
        // The file count comes before the failure, so all 5 files were hashed by the time the save
        // went wrong.
        EXPECT_THAT(LogSince(before),
                    ElementsAre("PROCESS - " + c.Output, "PROCESS - 5 FILES", "PROCESS - FAILURE"));
        EXPECT_EQ(Status(), "PROCESS - FAILURE");
        // Asks for a regular file and not just for existence, because in the second case the path
        // does exist, as a folder.
        EXPECT_FALSE(std::filesystem::is_regular_file(c.Output));
        EXPECT_THAT(Script.Record, IsEmpty());
        // What was built before the save stays.
        EXPECT_EQ(FileLines().size(), 3u + 5u + 1u);
    }
}

} // namespace
