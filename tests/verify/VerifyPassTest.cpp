// The per-file pass: how each listed file is classified, what is struck off and added, and the
// summary Verify writes.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <unistd.h>

#include "ChildWidget.h"
#include "VerifyFixture.h"
#include "platform/FileRead.h"
#include "scan/ScanContext.h"
#include "scan/Scanner.h"

namespace {

// Most tests list some files of the folder data, verify, and read the outcome from the result
// window. Each listed path is unchanged, modified or deleted, and a file the walk finds without a
// matching listed line is added.
class VerifyPass : public VerifyTest {
protected:
    void SetUp() override {
        VerifyTest::SetUp();
        Data = PathOf("data");
        Start();
    }

    // The hash file of the header over `folders` ("a;b;"), the lines, and an end line.
    std::string HashFile(const std::vector<std::string>& lines, const std::string& folders = "") {
        // With no folders given the header names Data alone. A caller passing its own must end
        // each one with a semicolon, as in "a;b;".
        std::vector<std::string> all = {"# BEGINQORB - 0.6",
                                        "$ DIRS - " + (folders.empty() ? Data + ";" : folders),
                                        "$ FILES - *.*;"};
        all.insert(all.end(), lines.begin(), lines.end());
        // The count is the number of lines passed in, including empty or malformed ones, so it
        // need not equal the number of files verified.
        all.push_back("# ENDQORB - " + std::to_string(lines.size()));
        return WriteHashFile("check.kdh", all);
    }

    std::string Edit(const QLineEdit* edit) const { return edit->text().toStdString(); }

    // Holds after a pass that ran to its end; one that stopped early leaves its lists filled.
    // ModifiedCount is not checked here because it keeps its value after the pass.
    void ExpectScanRecordEmpty() const {
        EXPECT_EQ(ScanContext.FileLines->Count(), 0);
        EXPECT_EQ(ScanContext.Directories->Count(), 0);
        EXPECT_EQ(ScanContext.Patterns->Count(), 0);
        EXPECT_EQ(ScanContext.Scratch->Count(), 0);
        EXPECT_EQ(ScanContext.FileCount, 0);
    }

    // A hash line whose stored digest no longer fits the file.
    static std::string Stale(const std::string& path) { return std::string(40, '0') + "\t" + path; }

    // The folder named in the default header, without a trailing slash.
    std::string Data;
};

// For results whose order depends on the directory walk, where only the set of paths matters.
std::vector<std::string> Sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST_F(VerifyPass, AFileOfHeaderAndEndLineAddsEveryFile) {
    // The three files cover a plain name, a subfolder, and a hidden file without content. Nothing
    // is listed, so no fresh line is struck off and all three count as added.
    const auto a = Write("data/a.txt", "a"), b = Write("data/sub/b.txt", "b");
    const auto c = Write("data/.c", "");
    const std::string hashFile = HashFile({});
    Verify(hashFile);
    EXPECT_EQ(Sorted(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit3"))), Sorted({a, b, c}));
    EXPECT_EQ(TabCaption(0), "Modified files: 0");
    EXPECT_EQ(TabCaption(1), "Deleted files: 0");
    EXPECT_EQ(TabCaption(2), "Added files: 3");
    EXPECT_EQ(ActiveTab(), "TabSheet3");
    // Edit1 is written when a listed file has been hashed, which never happens here.
    EXPECT_EQ(Edit(Child<QLineEdit>(*Results, "Edit1")), "");
    EXPECT_EQ(Edit(Child<QLineEdit>(*Results, "Edit2")), "End of verification");
    EXPECT_EQ(Status(), "No modified file");
    EXPECT_EQ(LogSinceStart(),
              (std::vector<std::string>{"CHECK: " + hashFile, "CHECK: NO MODIFIED FILE"}));
    EXPECT_TRUE(Results->isVisible());
    ExpectScanRecordEmpty();
}

TEST_F(VerifyPass, AddedFilesComeInWalkOrder) {
    for (const char* name : {"data/k", "data/b", "data/x/y", "data/x/a", "data/m/n", "data/z"})
        Write(name, name);
    const std::string listed = PathOf("data/x/a");
    // A separate walk over the same folder supplies the expected order, since the order of
    // directory entries depends on the file system and cannot be written down as a constant.
    // Patterns stays empty, which has to select the same files as the header's *.* for the two
    // lists to agree.
    TScanContext walk;
    // The lists are owned by the context and have to be created before the walk can use them.
    for (auto* list : {&walk.Patterns, &walk.Directories, &walk.FileLines, &walk.Scratch})
        *list = std::make_unique<platform::TStringList>();
    walk.Directories->Add(Data);
    HashSelection(&walk);
    std::vector<std::string> expected;
    // A line is 40 digits, a tab and the path, so the path starts at index 41. The one listed file
    // is left out, which leaves five of the six.
    for (int i = 0; i < walk.FileLines->Count(); ++i)
        if ((*walk.FileLines)[i].substr(41) != listed)
            expected.push_back((*walk.FileLines)[i].substr(41));
    Verify(HashFile({HashLine(listed)}));
    EXPECT_EQ(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit3")), expected);
}

TEST_F(VerifyPass, WithoutAnEndLineTheLastHashLineIsNotRead) {
    const auto a = Write("data/a", "a"), b = Write("data/b", "b");
    // The last line is taken for the end line whatever it holds. Here that is the line of b, so
    // only a is verified and b, found by the walk but never struck off, turns up as added.
    Verify(WriteHashFile("check.kdh", {"# BEGINQORB - 0.6", "$ DIRS - " + Data + ";",
                                       "$ FILES - *.*;", HashLine(a), HashLine(b)}));
    EXPECT_EQ(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit3")), std::vector<std::string>{b});
    EXPECT_EQ(Edit(Child<QLineEdit>(*Results, "Edit1")), "Verified files: 1");
    EXPECT_EQ(Status(), "No modified file");
}

TEST_F(VerifyPass, AnEmptyLineAfterTheEndLineStopsOnceEveryFileBeforeItIsVerified) {
    const auto a = Write("data/a", "a"), b = Write("data/b", "b"), c = Write("data/c", "c");
    // Only the very last line is left out of the pass, and here that is the empty one. "# ENDQORB
    // - 2" is therefore read as a hash line, and its 13 characters are too few to hold a digest
    // and a path.
    Verify(
        WriteHashFile("check.kdh", {"# BEGINQORB - 0.6", "$ DIRS - " + Data + ";", "$ FILES - *.*;",
                                    HashLine(a), HashLine(b), "# ENDQORB - 2", ""}));
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_EQ(Status(), "VERIFICATION FAILED");
    EXPECT_EQ(LogSinceStart().back(), "VERIFICATION FAILED");
    // Stopping on a malformed line leaves the window open, unlike a missing disk, which hides it.
    EXPECT_TRUE(Results->isVisible());
    EXPECT_EQ(Edit(Child<QLineEdit>(*Results, "Edit1")), "Verified files: 2");
    EXPECT_EQ(Edit(Child<QLineEdit>(*Results, "Edit2")), b); // the last path verified
    EXPECT_EQ(Form->CheckedCount, 2);
    // The scan record keeps the header and the fresh lines not struck off.
    EXPECT_EQ(ScanContext.Directories->Count(), 1);
    // The walk gave three fresh lines; those of a and b were struck off as they were verified, so
    // c remains and FileCount is down to 1.
    ASSERT_EQ(ScanContext.FileLines->Count(), 1);
    EXPECT_EQ((*ScanContext.FileLines)[0], HashLine(c));
    EXPECT_EQ(ScanContext.FileCount, 1);
}

TEST_F(VerifyPass, AnEmptyHashLineIsSkipped) {
    const auto a = Write("data/a", "a"), b = Write("data/b", "b");
    // A line of no characters is passed over, while any other line too short for a path stops the
    // pass. The line of b is still reached.
    Verify(HashFile({HashLine(a), "", HashLine(b)}));
    EXPECT_EQ(Edit(Child<QLineEdit>(*Results, "Edit1")), "Verified files: 2");
    EXPECT_TRUE(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit2")).empty());
    EXPECT_TRUE(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit3")).empty());
    EXPECT_EQ(Status(), "No modified file");
}

TEST_F(VerifyPass, ALineOfFortyCharactersStopsThePassWithoutAMessage) {
    const auto a = Write("data/a", "a"), b = Write("data/b", "b");
    // A digest alone, without the tab, is one character short of the 41 a line needs. The line of
    // b after it is never reached, so the count stays at 1 and Edit2 keeps the path of a.
    Verify(HashFile({HashLine(a), std::string(40, 'F'), HashLine(b)}));
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_EQ(Status(), "VERIFICATION FAILED");
    EXPECT_TRUE(Results->isVisible());
    EXPECT_EQ(Edit(Child<QLineEdit>(*Results, "Edit1")), "Verified files: 1");
    EXPECT_EQ(Edit(Child<QLineEdit>(*Results, "Edit2")), a);
    // Neither the form's own caption with its run of blanks nor a count: the captions are reset
    // when a verification starts, and the numbers are added only when it ends.
    EXPECT_EQ(TabCaption(2), "Added files: "); // the results were never written
}

TEST_F(VerifyPass, ALineOfFortyOneCharactersIsADeletedFileWithAnEmptyPath) {
    const auto a = Write("data/a", "a");
    // Forty digits and a tab make exactly 41 characters, the shortest line accepted. Its path is
    // empty, names no file and so counts as deleted.
    Verify(HashFile({HashLine(a), Stale(PathOf("gone")), std::string(40, 'F') + "\t"}));
    EXPECT_EQ(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit2")),
              (std::vector<std::string>{PathOf("gone"), ""}));
    EXPECT_EQ(TabCaption(1), "Deleted files: 2");
    EXPECT_EQ(ActiveTab(), "TabSheet2"); // no modified file, two deleted ones
    // Edit1 still shows the count of the last hashed file.
    EXPECT_EQ(Edit(Child<QLineEdit>(*Results, "Edit1")), "Verified files: 1");
    EXPECT_EQ(Status(), "No modified file");
}

TEST_F(VerifyPass, AnEmptyPathListedFirstStandsAsTheFirstDeletedLine) {
    const auto a = Write("data/a", "a");
    // Same lines as above in another order: the empty path now arrives while the edit is still
    // empty, and its line must not be swallowed by the path that follows.
    Verify(HashFile({std::string(40, 'F') + "\t", HashLine(a), Stale(PathOf("gone"))}));
    EXPECT_EQ(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit2")),
              (std::vector<std::string>{"", PathOf("gone")}));
    EXPECT_EQ(TabCaption(1), "Deleted files: 2");
}

// Reads of any file named "slow" take 60 ms, longer than the window waits between paintings.
ssize_t SlowOnSlow(int fd, void* buffer, std::size_t count) {
    // The hook is given only a descriptor, so the file's name is read back from its link under
    // /proc/self/fd.
    char target[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    // readlink writes no terminating zero, hence the explicit length. The slash in "/slow" makes
    // the whole file name match and not just its ending.
    if (length > 0 && std::string(target, length).ends_with("/slow"))
        usleep(60000);
    return read(fd, buffer, count);
}

// The empty path reaches the window alone, before the window is painted again: the next
// deleted path still goes below it.
TEST_F(VerifyPass, AnEmptyPathPaintedAloneKeepsItsLine) {
    const auto slow = Write("elsewhere/slow", "s"); // not under the folder: hashed by the pass
    platform::SetReadHook(SlowOnSlow);
    Verify(HashFile({std::string(40, 'F') + "\t", HashLine(slow), Stale(PathOf("gone"))}));
    // The hook is global and would otherwise slow down reads in later tests.
    platform::SetReadHook(nullptr);
    EXPECT_EQ(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit2")),
              (std::vector<std::string>{"", PathOf("gone")}));
    EXPECT_EQ(TabCaption(1), "Deleted files: 2");
    // The number is the place in the list of the last file hashed, with deleted ones before it
    // counted: the empty path is 1 and slow is 2. The missing file after it is third but does not
    // update the edit.
    EXPECT_EQ(Edit(Child<QLineEdit>(*Results, "Edit1")), "Verified files: 2");
}

TEST_F(VerifyPass, ALowerCaseStoredDigestIsModifiedAndStillStruckOff) {
    const auto a = Write("data/a", "a");
    std::string line = HashLine(a);
    // Only the 40 digits are lowered, so the path still names the same file. Digests are compared
    // letter by letter, which makes the file modified although its bytes are unchanged.
    std::transform(line.begin(), line.begin() + 40, line.begin(),
                   [](char c) { return static_cast<char>(std::tolower(c)); });
    Verify(HashFile({line}));
    EXPECT_EQ(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit1")), std::vector<std::string>{a});
    // Being modified does not keep a file from being struck off, so it is not reported as added as
    // well.
    EXPECT_TRUE(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit3")).empty());
    EXPECT_EQ(ActiveTab(), "TabSheet1");
    EXPECT_EQ(Status(), "A file has been mofdified");
}

TEST_F(VerifyPass, AStoredPathDifferingOnlyInLetterCaseNamesAnotherFile) {
    // The header names the folder through a link whose name is the folder's in capitals.
    const auto a = Write("data/a", "a");
    // Both spellings reach the same file. The listed data/a verifies, but the walk reports DATA/a,
    // and as paths are matched with their letter case that line is not struck off.
    std::filesystem::create_directory_symlink(Data, PathOf("DATA"));
    Verify(HashFile({HashLine(a)}, PathOf("DATA") + ";"));
    EXPECT_EQ(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit3")),
              std::vector<std::string>{PathOf("DATA/a")});
    EXPECT_EQ(TabCaption(2), "Added files: 1");
    EXPECT_EQ(Edit(Child<QLineEdit>(*Results, "Edit1")), "Verified files: 1");
    EXPECT_EQ(Status(), "No modified file");
}

// Two files whose names differ in letter case alone, holding the same bytes, one of them
// listed: the listed one is unchanged and the other one is added, whichever the walk finds
// first.
class VerifyLetterCase : public VerifyPass, public ::testing::WithParamInterface<bool> {};

TEST_P(VerifyLetterCase, StrikesOffTheFreshLineOfTheListedNameOnly) {
    // Equal contents give equal digests, so the path alone can tell the two fresh lines apart.
    // This needs a file system that keeps both names.
    const auto lower = Write("data/a.txt", "same"), upper = Write("data/A.txt", "same");
    const bool lowerListed = GetParam();
    Verify(HashFile({HashLine(lowerListed ? lower : upper)}));
    EXPECT_EQ(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit3")),
              std::vector<std::string>{lowerListed ? upper : lower});
    EXPECT_TRUE(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit1")).empty());
    EXPECT_EQ(TabCaption(2), "Added files: 1");
    EXPECT_EQ(Status(), "No modified file");
}

// Runs the test once with the upper-case name listed and once with the lower-case one, and names
// the runs accordingly.
INSTANTIATE_TEST_SUITE_P(VerifyPass, VerifyLetterCase, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Lower" : "Upper"; });

TEST_F(VerifyPass, APathListedTwiceIsClassifiedTwiceAndStrikesOffOnce) {
    const auto a = Write("data/a", "a");
    // The first listing strikes off the only fresh line. The second finds none left, which is no
    // error, and still adds to the modified and the verified counts.
    Verify(HashFile({Stale(a), Stale(a)}));
    EXPECT_EQ(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit1")),
              (std::vector<std::string>{a, a}));
    EXPECT_TRUE(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit3")).empty());
    EXPECT_EQ(Edit(Child<QLineEdit>(*Results, "Edit1")), "Verified files: 2");
    EXPECT_EQ(Status(), "2 modified files out of 2 checked files");
    // Two fresh lines of the file (the folder is named twice): one listing strikes one off.
    Verify(HashFile({HashLine(a)}, Data + ";" + Data + ";"));
    EXPECT_EQ(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit3")), std::vector<std::string>{a});
}

// Character 41 is not looked at: a stored line with a blank there verifies its file, but as
// the line itself is the search key, it strikes no fresh line off, listed once or twice.
TEST_F(VerifyPass, AStoredLineWithoutItsTabVerifiesButStrikesNothingOff) {
    const auto a = Write("data/a", "a"), b = Write("data/b", "b");
    std::string blank = HashLine(a);
    // Index 40 is the forty-first character, the one between digest and path.
    blank[40] = ' ';
    Verify(HashFile({blank, HashLine(b), blank}));
    EXPECT_TRUE(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit1")).empty());
    EXPECT_EQ(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit3")), std::vector<std::string>{a});
    EXPECT_EQ(Edit(Child<QLineEdit>(*Results, "Edit1")), "Verified files: 3");
    EXPECT_EQ(Status(), "No modified file");
}

TEST_F(VerifyPass, ADeletedFileThenThreeHashedOneModified) {
    const auto a = Write("data/a", "a"), b = Write("data/b", "b"), c = Write("data/c", "c");
    const std::string hashFile =
        HashFile({Stale(PathOf("gone")), HashLine(a), Stale(b), HashLine(c)});
    Verify(hashFile);
    // Edit1 counts the missing file, which comes before the last hashed one, and shows 4.
    // CheckedCount below counts only the three files that were hashed.
    EXPECT_EQ(Edit(Child<QLineEdit>(*Results, "Edit1")), "Verified files: 4");
    // A modified file decides the tab even when there are deleted ones. Without modified files the
    // deleted page is shown, and without either the added page.
    EXPECT_EQ(ActiveTab(), "TabSheet1");
    EXPECT_EQ(TabCaption(0), "Modified files: 1");
    EXPECT_EQ(TabCaption(1), "Deleted files: 1");
    EXPECT_EQ(TabCaption(2), "Added files: 0");
    EXPECT_EQ(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit1")), std::vector<std::string>{b});
    EXPECT_EQ(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit2")),
              std::vector<std::string>{PathOf("gone")});
    EXPECT_EQ(Form->CheckedCount, 3);
    EXPECT_EQ(ScanContext.ModifiedCount, 1);
    EXPECT_EQ(Status(), "A file has been mofdified");
    EXPECT_EQ(LogSinceStart(),
              (std::vector<std::string>{"CHECK: " + hashFile, "VERIFY: A FILE HAS BEEN MODIFIED"}));
    ExpectScanRecordEmpty();
}

TEST_F(VerifyPass, SeveralModifiedFilesAreCountedInTheStatusBarAndTheLog) {
    std::vector<std::string> lines;
    for (int i = 0; i < 10; ++i) {
        const auto file = Write("data/f" + std::to_string(i), std::to_string(i));
        // Stale for i = 1, 4 and 7, which makes three of the ten files modified.
        lines.push_back(i % 3 == 1 ? Stale(file) : HashLine(file));
    }
    Verify(HashFile(lines));
    // From two modified files on, the summary gives both counts; a single one has a fixed sentence
    // of its own.
    const std::string summary = "3 modified files out of 10 checked files";
    EXPECT_EQ(Status(), summary);
    EXPECT_EQ(LogSinceStart().back(), summary);
    EXPECT_EQ(TabCaption(0), "Modified files: 3");
    EXPECT_EQ(ScanContext.ModifiedCount, 3);
}

// Reads of any file named "unreadable" fail.
ssize_t FailingOnUnreadable(int fd, void* buffer, std::size_t count) {
    char target[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    if (length > 0 && std::string(target, length).ends_with("/unreadable")) {
        // Fails the way a real read does, with -1 and the reason in errno.
        errno = EIO;
        return -1;
    }
    return read(fd, buffer, count);
}

TEST_F(VerifyPass, AFileThatCannotBeReadIsReportedInThePaneOnly) {
    const auto a = Write("data/a", "a"), bad = Write("data/unreadable", "x");
    // The digest must be taken before the hook is installed, as HashLine reads the file itself and
    // expects that to succeed.
    const std::string stored = HashLine(bad);
    platform::SetReadHook(FailingOnUnreadable);
    Verify(HashFile({HashLine(a), stored}));
    platform::SetReadHook(nullptr);
    const auto pane = Pane();
    EXPECT_NE(std::find(pane.begin(), pane.end(), "Could not read " + bad), pane.end());
    // The unreadable file is second in the list, but only a hashed file updates the number, so it
    // stays at 1. The file is counted neither as modified nor as deleted.
    EXPECT_EQ(Edit(Child<QLineEdit>(*Results, "Edit1")), "Verified files: 1");
    EXPECT_TRUE(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit1")).empty());
    EXPECT_TRUE(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit2")).empty());
    EXPECT_TRUE(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit3"))
                    .empty()); // the rescan could not hash it either
    EXPECT_EQ(Status(), "No modified file");
}

TEST_F(VerifyPass, TheNextVerifyEmptiesTheWindowFirst) {
    const auto a = Write("data/a", "a");
    // Leaves one modified and one deleted file in the window, with the modified page in front.
    // None of that may show through after the second run, which uses the same window.
    Verify(HashFile({Stale(a), Stale(PathOf("gone"))}));
    Verify(HashFile({HashLine(a)}));
    EXPECT_TRUE(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit1")).empty());
    EXPECT_TRUE(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit2")).empty());
    EXPECT_EQ(TabCaption(0), "Modified files: 0");
    EXPECT_EQ(ActiveTab(), "TabSheet3");
    EXPECT_EQ(Status(), "No modified file");
}

} // namespace
