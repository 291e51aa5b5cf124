// Hash files the reader refuses, and the ways Verify ends before the reader runs.
#include <QPlainTextEdit>
#include <sys/stat.h>

#include "ChildWidget.h"
#include "VerifyFixture.h"
#include "scan/ScanContext.h"

namespace {

// Base text of the format refusals; some table rows append " - directories" or " - extensions" to
// it, and messages are compared whole, so the suffix counts.
const std::string Format = "QORB cannot proceed because of an incorrect file format";
// Besides being an expected message, this constant decides at the end of the table test whether
// the result window should have been closed.
const std::string TooOld = "KDH file too old - Use QORB version 0.3 or less";

struct HeaderCase {
    // Becomes the last part of the generated test name, so it must be unique in the table and hold
    // only letters, digits or underscores.
    const char* Name;
    std::vector<std::string> Lines; // "@" stands for the data folder
    std::string Message;            // empty: the file is read
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name on failure,
// where it would otherwise dump the raw bytes of the struct.
void PrintTo(const HeaderCase& test, std::ostream* out) {
    *out << test.Name;
}

class HeaderTable : public VerifyTest, public ::testing::WithParamInterface<HeaderCase> {};

// Replaces only the first "@"; a line without one comes back unchanged. The folder is known only
// once the fixture runs, so the static table has to carry the placeholder.
std::string Filled(std::string line, const std::string& folder) {
    if (const auto at = line.find('@'); at != std::string::npos)
        line.replace(at, 1, folder);
    return line;
}

TEST_P(HeaderTable, RefusesOrReadsAsTheHeaderSays) {
    const HeaderCase& test = GetParam();
    Start();
    const std::string file = Write("data/a.txt", "abc");
    std::vector<std::string> lines;
    for (const std::string& line : test.Lines)
        lines.push_back(Filled(line, PathOf("data")));
    if (lines.size() > 3)
        lines.insert(lines.begin() + 3, HashLine(file));
    const std::string hashFile = WriteHashFile("check.kdh", lines);
    // The result window is open from an earlier use.
    Results->show();
    Child<QPlainTextEdit>(*Results, "RichEdit1")->setPlainText("earlier");

    Verify(hashFile);

    EXPECT_TRUE(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit1"))
                    .empty()); // emptied by the reset in every case
    if (test.Message.empty()) {
        EXPECT_TRUE(MessageTexts().empty());
        EXPECT_EQ(Status(), "No modified file");
        EXPECT_EQ(LogSinceStart(),
                  (std::vector<std::string>{"CHECK: " + hashFile, "CHECK: NO MODIFIED FILE"}));
        EXPECT_EQ(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit3")),
                  std::vector<std::string>{});
        EXPECT_EQ(Child<QLineEdit>(*Results, "Edit1")->text().toStdString(), "Verified files: 1");
        EXPECT_TRUE(Results->isVisible());
        return;
    }
    EXPECT_EQ(TabCaption(0), "Modified files: ");
    EXPECT_EQ(TabCaption(1), "Deleted files: ");
    EXPECT_EQ(TabCaption(2), "Added files: ");
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{test.Message});
    EXPECT_EQ(Seam.Messages().at(0).Type, platform::mtError);
    EXPECT_EQ(Seam.Messages().at(0).Buttons, platform::mbOK);
    EXPECT_EQ(Status(), "VERIFICATION FAILED");
    EXPECT_TRUE(Pane().empty());
    EXPECT_EQ(LogSinceStart(),
              (std::vector<std::string>{"CHECK: " + hashFile, "VERIFICATION FAILED"}));
    // A refused version closes the window; a refused format leaves it as it was.
    EXPECT_EQ(Results->isVisible(), test.Message != TooOld);
}

const std::vector<std::string> Rest = {"$ DIRS - @;", "$ FILES - *.*;", "# ENDQORB - 1"};

// Takes rest by value, so inserting the header never alters the shared Rest. With("# BEGINQORB -
// 0.6") gives four lines, while passing {"$ DIRS - @;"} as rest gives two.
std::vector<std::string> With(std::string first, std::vector<std::string> rest = Rest) {
    rest.insert(rest.begin(), std::move(first));
    return rest;
}

// The version rows show a comparison as text, not as a number: "0.10" is refused because '1' sorts
// before '3', and a missing version sorts before everything. The later rows keep a good version
// and break one line at a time. An empty $ FILES value is refused with the plain format message,
// yet a lone semicolon is read.
INSTANTIATE_TEST_SUITE_P(
    Verify, HeaderTable,
    ::testing::Values(
        HeaderCase{"NoLine", {}, Format},
        HeaderCase{"LowerCaseHeader", With("# beginqorb - 0.6"), Format},
        HeaderCase{"ShortHeader", With("# BEGINQOR"), Format},
        HeaderCase{"Version02", With("# BEGINQORB - 0.2"), TooOld},
        HeaderCase{"Version010", With("# BEGINQORB - 0.10"), TooOld},
        HeaderCase{"BareHeader", With("# BEGINQORB"), TooOld},
        HeaderCase{"NoVersion", With("# BEGINQORB - "), TooOld},
        HeaderCase{"Version03", With("# BEGINQORB - 0.3"), ""},
        HeaderCase{"Version06", With("# BEGINQORB - 0.6"), ""},
        HeaderCase{"Version10", With("# BEGINQORB - 1.0"), ""},
        // Bytes above 127 sort after every digit.
        HeaderCase{"VersionHighByte", With("# BEGINQORB - \xe9"), ""},
        HeaderCase{"HeaderLineOnly", {"# BEGINQORB - 0.6"}, Format},
        HeaderCase{"DirsWithoutBlank", With("# BEGINQORB - 0.6", {"$ DIRS -@;"}), Format},
        HeaderCase{"TwoLines", With("# BEGINQORB - 0.6", {"$ DIRS - @;"}),
                   Format + " - extensions"},
        HeaderCase{"EmptyDirs",
                   With("# BEGINQORB - 0.6", {"$ DIRS - ", "$ FILES - *.*;", "# ENDQORB - 1"}),
                   Format + " - directories"},
        HeaderCase{"DirsWithoutSemicolon",
                   With("# BEGINQORB - 0.6", {"$ DIRS - @", "$ FILES - *.*;", "# ENDQORB - 1"}),
                   Format + " - directories"},
        HeaderCase{"LowerCaseFiles",
                   With("# BEGINQORB - 0.6", {"$ DIRS - @;", "$ files - *.*;", "# ENDQORB - 1"}),
                   Format + " - extensions"},
        HeaderCase{"EmptyFiles",
                   With("# BEGINQORB - 0.6", {"$ DIRS - @;", "$ FILES - ", "# ENDQORB - 1"}),
                   Format},
        HeaderCase{"LoneSemicolon",
                   With("# BEGINQORB - 0.6", {"$ DIRS - @;", "$ FILES - ;", "# ENDQORB - 1"}), ""}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.Name); });

// Compares two moments: the pane as recorded while the message box was up, and the pane after
// Verify has returned, when the line is gone.
TEST_F(VerifyTest, TheTooOldLineStandsInThePaneOnlyWhileItsBoxIsOpen) {
    Start();
    const std::string hashFile = WriteHashFile("old.kdh", With("# BEGINQORB - 0.2"));
    Results->show();
    Verify(hashFile);
    // An assertion that stops the test, since the next line indexes the first element.
    ASSERT_EQ(Seam.AtMessages.size(), 1u);
    EXPECT_EQ(Seam.AtMessages[0].Pane,
              std::vector<std::string>{"ERROR: FILE GENERATED WITH AN OLD VERSION OF QORB"});
    EXPECT_FALSE(Results->isVisible());
    EXPECT_TRUE(Pane().empty());
    EXPECT_EQ(Status(), "VERIFICATION FAILED");
}

TEST_F(VerifyTest, AMissingOrFolderChoiceIsOnlyLogged) {
    Start();
    MakeFolder("folder.kdh");
    ScanContext.Directories->Add("/kept");
    Child<QLineEdit>(*Results, "Edit2")->setText("earlier");
    Form->Configuration->setEnabled(true);
    Form->SetStatusText("before");
    for (const std::string& name : {PathOf("missing.kdh"), PathOf("folder.kdh")}) {
        Verify(name);
        EXPECT_EQ(LogSinceStart().back(), "CHECK: FAILURE - " + name + " does not exist");
    }
    EXPECT_EQ(LogSinceStart().size(), 2u);
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_TRUE(Pane().empty());
    EXPECT_EQ(Status(), "before");
    EXPECT_EQ(Child<QLineEdit>(*Results, "Edit2")->text().toStdString(), "earlier");
    EXPECT_EQ(ScanContext.Directories->Count(), 1); // the scan record is not emptied
    EXPECT_TRUE(Form->Configuration->isEnabled());
}

// The hash file's name goes into the log: one holding CR or LF would write lines of its own.
TEST_F(VerifyTest, AHashFileWhoseNameHoldsALineBreakIsRefusedAndNothingIsLogged) {
    Start();
    const std::string existing =
        WriteHashFile("old\r\nCHECK: NO MODIFIED FILE.kdh", Header(MakeFolder("data")));
    for (const std::string& name : {existing, PathOf("missing\n.kdh")}) {
        SCOPED_TRACE(name);
        Seam.Record.clear();
        Verify(name);
        EXPECT_EQ(MessageTexts(), std::vector<std::string>{
                                      "QORB cannot store a name holding a line break: " + name});
        EXPECT_TRUE(LogSinceStart().empty());
        EXPECT_FALSE(Results->isVisible());
    }
}

TEST_F(VerifyTest, AHashFileThatCannotBeOpenedGetsTheOpenErrorAndEndsTheCommand) {
    Start();
    const std::string fifo = PathOf("pipe.kdh");
    // The FIFO exists without being a regular file, so it gets past the existence check that stops
    // a folder, and fails at opening instead.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    Form->SetStatusText("before");
    Verify(fifo); // a FIFO with no writer: reading it would block
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Impossible d'ouvrir le fichier " + fifo});
    // The check is logged as started, but no "VERIFICATION FAILED" follows, unlike a refused
    // header.
    EXPECT_EQ(LogSinceStart(), std::vector<std::string>{"CHECK: " + fifo});
    EXPECT_EQ(Status(), "before");
    EXPECT_FALSE(Results->isVisible());
}

TEST_F(VerifyTest, CancellingTheChooserLeavesThePaneEmptyAndLogsNothing) {
    Start();
    ASSERT_FALSE(Pane().empty()); // "SHA engine verified"
    Seam.AnswerFile(std::nullopt);
    Form->Verify->trigger();
    EXPECT_TRUE(Pane().empty());
    EXPECT_TRUE(LogSinceStart().empty());
    ASSERT_EQ(Seam.Record.size(), 1u);
    const platform::TFileChooserRequest& chooser = Seam.Record[0].Chooser;
    EXPECT_FALSE(chooser.Save);
    EXPECT_EQ(chooser.DefaultExt, "kdh");
    EXPECT_EQ(chooser.Filter, "QORB Files and Hashes|*.kdh");
    EXPECT_EQ(chooser.InitialDir, "/");
    EXPECT_EQ(chooser.FileName, "qorb.kdh");
}

TEST_F(VerifyTest, TheChooserKeepsTheNameLastChosen) {
    Start();
    const std::string name = PathOf("missing.kdh");
    // A missing file is enough here: the name is kept although the verification itself goes no
    // further than a log line.
    Verify(name);
    Seam.AnswerFile(std::nullopt);
    Form->Verify->trigger();
    EXPECT_EQ(Seam.Record.back().Chooser.FileName, name);
}

TEST_F(VerifyTest, EmptyingTheScanRecordDisablesProcessConfiguration) {
    Start();
    const std::string file = Write("data/a.txt", "abc");
    std::vector<std::string> lines = Header(PathOf("data"));
    lines.push_back(HashLine(file));
    lines.push_back("# ENDQORB - 1");
    const std::string good = WriteHashFile("good.kdh", lines);
    const std::string refused = WriteHashFile("refused.kdh", {"nothing"});
    // Covers both outcomes, a file read to its end and one refused at its first line. The action
    // is enabled again on each pass, so the second result can't be left over from the first.
    for (const std::string& hashFile : {good, refused}) {
        Form->Configuration->setEnabled(true);
        Verify(hashFile);
        EXPECT_FALSE(Form->Configuration->isEnabled()) << hashFile;
    }
}

} // namespace
