// The hashing pass: selection by patterns, hash lines, dropped files and pane progress.
#include <sys/stat.h>

#include "ScanFixture.h"
#include "scan/Scanner.h"

namespace {

using HashSelectionTest = ScanTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A small tree with one text file and two documents whose extensions differ in case, one of them
// in a subfolder. Each test calls Run once, with the patterns it needs.
class HashSelectionPatterns : public HashSelectionTest {
protected:
    void SetUp() override {
        HashSelectionTest::SetUp();
        Write("top/a.txt", "text");
        Write("top/b.doc", "document");
        Write("top/sub/c.DOC", "upper-case document");
        Context.Directories->Add(At("top"));
    }
    void Run(std::vector<std::string> patterns) {
        for (const std::string& pattern : patterns) {
            Context.Patterns->Add(pattern);
        }
        HashSelection(&Context);
    }
    // The expected order comes from walking the same tree, because the order in which a folder
    // lists its entries is not fixed.
    std::vector<std::string> All() const { return ExpectedWalk(At("top"), At("top")); }
};

TEST_F(HashSelectionPatterns, NoPatternsKeepEveryFile) {
    Run({});
    EXPECT_EQ(Lines(), HashLinesOf(All()));
    EXPECT_EQ(Context.FileCount, 3);
}

// With "*.*" in the list the narrower "*.DOC" removes nothing: a.txt stays as well.
TEST_F(HashSelectionPatterns, EveryNameFirstKeepsEveryFileUnfiltered) {
    Run({"*.*", "*.DOC"});
    EXPECT_EQ(Lines(), HashLinesOf(All()));
}

TEST_F(HashSelectionPatterns, EveryNameLaterStillKeepsEveryFile) {
    Run({"*.DOC", "*.*"});
    EXPECT_EQ(Lines(), HashLinesOf(All()));
    // Scratch must be empty again after the pass, also when patterns were given.
    EXPECT_EQ(Context.Scratch->Count(), 0);
}

TEST_F(HashSelectionPatterns, FilterKeepsMatchingFilesInWalkOrder) {
    Run({"*.DOC"});
    std::vector<std::string> documents;
    for (const std::string& path : All()) {
        // Dropping a.txt leaves b.doc and c.DOC, since "*.DOC" matches either case of the
        // extension. That is the count of 2 below.
        if (!path.ends_with(".txt")) {
            documents.push_back(path);
        }
    }
    EXPECT_EQ(Lines(), HashLinesOf(documents));
    EXPECT_EQ(Context.FileCount, 2);
    EXPECT_EQ(Context.Scratch->Count(), 0);
    // Two files never reach a tenth position, so the pane gets only the opening text and the final
    // count.
    EXPECT_THAT(Sink.PaneLines, ElementsAre("0 files hashed", "2 files hashed"));
}

TEST_F(HashSelectionPatterns, KeepsFoldersAndPatterns) {
    // Each file matches one of the two patterns, so the full walk is expected; the checks before
    // it show that the pass leaves both input lists as they were.
    Run({"*.DOC", "*.TXT"});
    ASSERT_EQ(Context.Directories->Count(), 1);
    EXPECT_EQ((*Context.Directories)[0], At("top"));
    ASSERT_EQ(Context.Patterns->Count(), 2);
    EXPECT_EQ((*Context.Patterns)[0], "*.DOC");
    EXPECT_EQ((*Context.Patterns)[1], "*.TXT");
    EXPECT_EQ(Lines(), HashLinesOf(All()));
}

TEST_F(HashSelectionTest, OverlappingFoldersListFilesTwice) {
    Write("a/one", "1");
    Write("a/b/two", "2");
    Write("a/b/c/three", "3");
    Context.Directories->Add(At("a"));
    // a/b lies inside a, so its two files come up again: 3 from the first folder and 2 from the
    // second give 5, with no duplicates removed.
    Context.Directories->Add(At("a/b"));
    HashSelection(&Context);
    std::vector<std::string> paths = ExpectedWalk(At("a"), At("a"));
    for (const std::string& path : ExpectedWalk(At("a/b"), At("a/b"))) {
        paths.push_back(path);
    }
    ASSERT_EQ(paths.size(), 5u);
    EXPECT_EQ(Lines(), HashLinesOf(paths));
    EXPECT_EQ(Context.FileCount, 5);
}

TEST_F(HashSelectionTest, NoFoldersGivesNothingHashed) {
    // Stale results stand in for an earlier pass. They must be gone even when there is no folder
    // to walk.
    Context.FileLines->Add("left over");
    Context.FileCount = 5;
    HashSelection(&Context);
    EXPECT_THAT(Lines(), IsEmpty());
    EXPECT_EQ(Context.FileCount, 0);
    EXPECT_THAT(Sink.PaneLines, ElementsAre("0 files hashed"));
}

TEST_F(HashSelectionTest, EmptyFolderEntryHashesNothing) {
    Write("here.txt", "in the current directory");
    // An empty entry must not be taken as the current directory or the root; it adds no files and
    // the pass still ends normally.
    Context.Directories->Add("");
    HashSelection(&Context);
    EXPECT_THAT(Lines(), IsEmpty());
    EXPECT_THAT(Sink.PaneLines, ElementsAre("0 files hashed"));
}

TEST_F(HashSelectionTest, TwentyFiveFilesShowEveryTenthPosition) {
    WriteFiles("top", 25, "f");
    Context.Directories->Add(At("top"));
    HashSelection(&Context);
    EXPECT_EQ(Lines(), HashLinesOf(ExpectedWalk(At("top"), At("top"))));
    EXPECT_EQ(Context.FileCount, 25);
    // The last text is the total, shown although 25 is not a multiple of ten.
    EXPECT_THAT(Sink.PaneLines, ElementsAre("0 files hashed", "10 files hashed", "20 files hashed",
                                            "25 files hashed"));
}

TEST_F(HashSelectionTest, UnopenableEleventhFileIsDroppedSilently) {
    // Three folders walked in list order make the FIFO the 11th file whatever readdir does.
    WriteFiles("first", 10, "f");
    MakeDir("second");
    // The walk meets 10 + 1 + 14 = 25 entries, of which 24 are hashed. The FIFO leaves neither a
    // hash line nor an error text.
    ASSERT_EQ(mkfifo(At("second/fifo").c_str(), 0600), 0);
    WriteFiles("third", 14, "t");
    for (const char* folder : {"first", "second", "third"}) {
        Context.Directories->Add(At(folder));
    }
    HashSelection(&Context);
    std::vector<std::string> hashed = ExpectedWalk(At("first"), At("first"));
    for (const std::string& path : ExpectedWalk(At("third"), At("third"))) {
        hashed.push_back(path);
    }
    EXPECT_EQ(Lines(), HashLinesOf(hashed));
    EXPECT_EQ(Context.FileCount, 24);
    // "10 files hashed" is absent, although the run of 25 good files shows it: that text is lost
    // along with the dropped eleventh file. The final text counts only the 24 files kept.
    EXPECT_THAT(Sink.PaneLines,
                ElementsAre("0 files hashed", "20 files hashed", "24 files hashed"));
}

TEST_F(HashSelectionTest, DigestsEqualSha1sumForOddNamesAndSizes) {
    // The sizes cover an empty file, a single byte, the three lengths around 65536 and one several
    // times larger. The names hold blanks, a tab, a leading dash and bytes in two encodings, which
    // must all come through unchanged.
    const std::pair<const char*, std::size_t> files[] = {
        {"with blanks.txt", 0},      {"-leading-dash", 1}, {"caf\xE9 latin1", 65535},
        {"caf\xC3\xA9 utf8", 65536}, {"tab\there", 65537}, {"sub dir/big", 300001},
    };
    for (const auto& [name, size] : files) {
        std::string content(size, '\0');
        for (std::size_t i = 0; i < size; ++i) {
            // The bytes repeat every 251 positions, which does not divide 65536, so blocks of that
            // length differ from each other. Adding the size shifts the start: size 65535 begins
            // with byte 24 and size 65536 with byte 25.
            content[i] = static_cast<char>((i * 131 + size) % 251);
        }
        Write(std::string("top/") + name, content);
    }
    Context.Directories->Add(At("top"));
    HashSelection(&Context);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), std::size(files));
    EXPECT_EQ(lines, HashLinesOf(ExpectedWalk(At("top"), At("top"))));
    for (const std::string& line : lines) {
        // A SHA-1 digest is 40 hexadecimal digits, so the first other character must be at index
        // 40. Lower-case digits would end the search earlier and fail here.
        EXPECT_EQ(line.find_first_not_of("0123456789ABCDEF"), 40u) << line;
        // The separator is checked by position, because a file name may hold a tab of its own.
        EXPECT_EQ(line[40], '\t');
    }
}

} // namespace
