// Pattern match against full paths, and the first-match search over Patterns.
#include "ScanFixture.h"
#include "scan/Scanner.h"

namespace {

struct MatchCase {
    const char* Pattern;
    const char* Path;
    bool Matches;
};

const MatchCase kMatchCases[] = {
    {"*.DOC", "/a/report.doc", true},
    {"*.DOC", "/a/report.docx", true},
    {"*.DOC", "/my.docs/readme", true}, // the last dot stands in a folder name
    {"*.DOC", "/a/readme", false},
    {"*.DOC", "/a/report.doc.bak", false},
    {"*.PP?", "/x.ppt", true},
    {"*.PP?", "/x.pp", false},
    {"*.tar.gz", "/a.tar.gz", false}, // the jump lands on the last dot
    {"report*.txt", "/report.txt", false},
    {"report*.txt", "/a/report1.txt", false},
    {"*x", "/a/x", true},
    {"*X", "/a/x", false}, // the search after a star is exact
    {"", "/a/x", true},
    {"", "/", true},
    {"*.*", "/no/dot/at/all", true},
    {"/A/R?PORT.DOC", "/a/report.doc", true}, // A-Z fold, "?" takes one character
    {"/a/\xC9t\xC9", "/a/\xE9t\xE9", false},  // bytes beyond A-Z are not folded
    // A final star takes whatever follows, nothing included, and never reads past the pattern.
    {"*", "/any/path", true},
    {"*", "/", true},
    {"/a/*", "/a/b/c.txt", true},
    {"/a/*", "/a/", true},
    {"/a/*", "/a", false},
    {"/b/*", "/a/b", false},
    {"*.DOC*", "/a/report.docx", true},
    {"*.DOC*", "/a/report.doc", true},
    {"*.DOC*", "/a/readme", false},
    {"*.D*", "/a/x.doc", true},
    {"*.D*", "/a/x.txt", false},
};

TEST(MatchPattern, Table) {
    for (const MatchCase& c : kMatchCases) {
        EXPECT_EQ(MatchPattern(nullptr, c.Pattern, c.Path), c.Matches)
            << "pattern \"" << c.Pattern << "\" path \"" << c.Path << "\"";
    }
}

using AnyPattern = ScanTest;

TEST_F(AnyPattern, TriesEveryPatternInOrder) {
    EXPECT_FALSE(MatchesAnyPattern(&Context, "/a/report.doc")); // empty list
    Context.Patterns->Add("*.TXT");
    Context.Patterns->Add("*.DOC");
    EXPECT_TRUE(MatchesAnyPattern(&Context, "/a/report.doc"));
    EXPECT_TRUE(MatchesAnyPattern(&Context, "/a/notes.txt"));
    EXPECT_FALSE(MatchesAnyPattern(&Context, "/a/picture.png"));
}

} // namespace
