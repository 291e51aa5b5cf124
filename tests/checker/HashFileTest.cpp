// The hash file's lines as the writers make them and as the reader takes them apart.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TempFolder.h"
#include "checker/HashFile.h"
#include "scan/ScanProgress.h"

namespace {

// Forty digits, the length of a real digest text, but not computed from any file.
const std::string Digest = "0123456789ABCDEF0123456789ABCDEF01234567";

// Every item is closed by a semicolon, the last one too, so an empty list gives an empty text
// rather than a lone separator.
TEST(HashFileWriters, GiveTheHeaderAndEndLines) {
    platform::TStringList dirs;
    dirs.Add("/data");
    dirs.Add("/home/me");
    EXPECT_EQ(hashfile::Items(dirs), "/data;/home/me;");
    EXPECT_EQ(hashfile::Items(platform::TStringList()), "");
    EXPECT_EQ(hashfile::BeginLine("0.6"), "# BEGINQORB - 0.6");
    EXPECT_EQ(hashfile::DirsLine("/data;"), "$ DIRS - /data;");
    EXPECT_EQ(hashfile::FilesLine("*.TXT;*.DOC;"), "$ FILES - *.TXT;*.DOC;");
    EXPECT_EQ(hashfile::EndLine(12), "# ENDQORB - 12");
}

// The header takes three lines, which moves the first hash line from index 0 to index 3, the value
// of FirstHashLine.
TEST(HashFileWriters, InsertTheHeaderBeforeTheHashLines) {
    platform::TStringList lines;
    lines.Add(Digest + "\t/data/a");
    hashfile::InsertHeader(lines, "0.6", "/data;", "*.*;");
    ASSERT_EQ(lines.Count(), 4);
    EXPECT_EQ(lines[0], "# BEGINQORB - 0.6");
    EXPECT_EQ(lines[1], "$ DIRS - /data;");
    EXPECT_EQ(lines[2], "$ FILES - *.*;");
    EXPECT_EQ(lines[hashfile::FirstHashLine], Digest + "\t/data/a");
}

// The 40 digits fill indexes 0 to 39 and the tab sits at 40, so the path starts at 41. Spaces in
// the path are kept as they are.
TEST(HashLine, IsTheDigestATabAndThePath) {
    std::string line;
    AssignHashLine(line, Digest, "/data/a b");
    EXPECT_EQ(line, Digest + "\t/data/a b");
    EXPECT_EQ(line.substr(PathStart), "/data/a b");
}

// Only the first 40 characters of the digest argument are used, so "trailing" is dropped. The
// string starts out longer than the result to show that nothing of its old content remains.
TEST(HashLine, BuiltIntoAStringReplacesWhatItHeldAndTakesFortyDigits) {
    std::string line = "an earlier line, longer than the next one will be";
    AssignHashLine(line, Digest + "trailing", "/b");
    EXPECT_EQ(line, Digest + "\t/b");
}

struct TooOldCase {
    const char* FirstLine;
    bool TooOld;
};

class HashFileVersion : public testing::TestWithParam<TooOldCase> {};

// The comparison is by text, not by number: "0.1.9" sorts before "0.3", and "0.30" after it. A
// line that ends before the version is a prefix of the oldest one read and so sorts first. The
// byte 0xE9 must compare as unsigned; as a signed char it would be negative and count as too old.
TEST_P(HashFileVersion, IsTooOldWhenItSortsBeforeTheOldestVersionRead) {
    EXPECT_EQ(hashfile::TooOld(GetParam().FirstLine), GetParam().TooOld) << GetParam().FirstLine;
}

INSTANTIATE_TEST_SUITE_P(
    FirstLines, HashFileVersion,
    testing::Values(TooOldCase{"# BEGINQORB - 0.2", true}, TooOldCase{"# BEGINQORB - 0.1.9", true},
                    TooOldCase{"# BEGINQORB - ", true}, TooOldCase{"# BEGINQORB", true},
                    TooOldCase{"# BEGINQORB - 0.3", false}, TooOldCase{"# BEGINQORB - 0.30", false},
                    TooOldCase{"# BEGINQORB - 0.6", false}, TooOldCase{"# BEGINQORB - 1.0", false},
                    TooOldCase{"# BEGINQORB - \xE9", false}));

// Only the start of the line is checked and a version is not required, so a line can pass here and
// still be refused by TooOld.
TEST(HashFileReader, KnowsTheBeginLineOfAnyVersion) {
    EXPECT_TRUE(hashfile::IsBeginLine("# BEGINQORB - 0.6"));
    EXPECT_TRUE(hashfile::IsBeginLine("# BEGINQORB"));
    EXPECT_FALSE(hashfile::IsBeginLine("# BEGINQOR"));
    EXPECT_FALSE(hashfile::IsBeginLine(" # BEGINQORB - 0.6"));
}

// A matching prefix with nothing after it succeeds and empties the items, whereas a failed match
// leaves them untouched. "$ DIRS -/data;" fails because the space after the dash belongs to the
// prefix.
TEST(HashFileReader, TakesTheItemsAfterTheirPrefixes) {
    std::string items = "left alone";
    EXPECT_TRUE(hashfile::DirsItems("$ DIRS - /data;/home;", items));
    EXPECT_EQ(items, "/data;/home;");
    EXPECT_TRUE(hashfile::FilesItems("$ FILES - *.TXT;", items));
    EXPECT_EQ(items, "*.TXT;");
    EXPECT_TRUE(hashfile::FilesItems("$ FILES - ", items));
    EXPECT_EQ(items, "");
    items = "left alone";
    EXPECT_FALSE(hashfile::DirsItems("$ DIRS -/data;", items));
    EXPECT_FALSE(hashfile::DirsItems("$ FILES - *.*;", items));
    EXPECT_FALSE(hashfile::FilesItems("$ DIRS - /data;", items));
    EXPECT_EQ(items, "left alone");
}

TEST(HashFileReader, LeavesTheEndLineOutOfTheHashLines) {
    platform::TStringList lines;
    for (const char* line :
         {"# BEGINQORB - 0.6", "$ DIRS - /d;", "$ FILES - *.*;", "h1", "h2", "# ENDQORB - 2"})
        lines.Add(line);
    EXPECT_EQ(hashfile::FirstHashLine, 3);
    // The end is exclusive: hash lines are at 3 and 4, and 5 is the end line itself.
    EXPECT_EQ(hashfile::HashLinesEnd(lines), 5);
}

// Records the first pane's lines so that a test can check which were sent; status texts are
// ignored.
class FirstPaneLines : public TScanProgressSink {
public:
    void SetStatusText(const std::string&) override {}
    void SetFirstPaneLine(const std::string& text) override { Texts.push_back(text); }
    std::vector<std::string> Texts;
};

// The list holds full paths after the header, and each is replaced by its hash line in place. The
// missing file's line is removed, so the one for "b" moves up to index 4.
TEST(HashFoundFiles, ReplacesThePathsAfterTheHeaderAndDropsTheUnreadable) {
    TempFolder temp;
    TScanContext context;
    context.FileLines = std::make_unique<platform::TStringList>();
    platform::TStringList& lines = *context.FileLines;
    for (const char* line : {"# BEGINQORB - 0.6", "$ DIRS - /d;", "$ FILES - *.*;"})
        lines.Add(line);
    const std::string a = temp.Write("a", "abc");
    lines.Add(a);
    lines.Add(temp.Join("gone"));
    const std::string b = temp.Write("b", "");
    lines.Add(b);
    // The lines were added directly to the list, so the count has to be set to match; hashing
    // lowers it to 2 for the dropped file.
    context.FileCount = 3;
    FirstPaneLines progress;
    hashfile::HashFoundFiles(&context, progress);
    ASSERT_EQ(lines.Count(), 5);
    EXPECT_EQ(lines[2], "$ FILES - *.*;");
    // The digest of "abc", the same as in the engine's self-test; the next one is the digest of
    // empty content.
    EXPECT_EQ(lines[3], "A9993E364706816ABA3E25717850C26C9CD0D89D\t" + a);
    EXPECT_EQ(lines[4], "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709\t" + b);
    EXPECT_EQ(context.FileCount, 2);
    EXPECT_TRUE(progress.Texts.empty()); // no tenth position reached
}

} // namespace
