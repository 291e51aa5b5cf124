// The list operations, the case-folded search and the splitting of a file into lines.
#include "PlatformFixture.h"

#include <gmock/gmock.h>

#include "platform/Exceptions.h"
#include "platform/FileRead.h"
#include "platform/StringList.h"

#include <unistd.h>

using platform::TStringList;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Fills a string list from literals or from files written for the case, then compares it as a
// plain vector. One helper builds a list through Add and the other copies it out through Count and
// the index operator. The load table runs twice, once with ordinary reads and once with a read
// hook that hands over one or two bytes a call, so the splitting cannot depend on where a read
// ends. Failed calls are followed by a look at the list, which must be unchanged.
std::vector<std::string> LinesOf(const TStringList& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list[i]);
    return lines;
}

TStringList ListOf(std::initializer_list<std::string> lines) {
    TStringList list;
    for (const std::string& line : lines)
        list.Add(line);
    return list;
}

TEST(StringList, EditsKeepOrderAndDuplicates) {
    TStringList list;
    EXPECT_EQ(list.Add("b"), 0);
    EXPECT_EQ(list.Add("d"), 1);
    EXPECT_EQ(list.Add("b"), 2);
    // From b, d, b the first insert gives a, b, d, b and the second a, b, c, d, b. An index equal
    // to Count is allowed and appends, which puts "e" last.
    list.Insert(0, "a");
    list.Insert(2, "c");
    list.Insert(list.Count(), "e");
    EXPECT_THAT(LinesOf(list), ElementsAre("a", "b", "c", "d", "b", "e"));
    // Index 4 is the second "b". The first one stays, so deleting goes by position and not by
    // value.
    list.Delete(4);
    list.Put(0, "A");
    EXPECT_THAT(LinesOf(list), ElementsAre("A", "b", "c", "d", "e"));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, IndexOutsideTheListThrows) {
    TStringList list = ListOf({"only"});
    EXPECT_THROW(list[1], platform::EStringListError);
    EXPECT_THROW(list[-1], platform::EStringListError);
    EXPECT_THROW(list.Put(1, "x"), platform::EStringListError);
    EXPECT_THROW(list.Delete(1), platform::EStringListError);
    // Insert accepts one index more than the other calls: with one line, 1 would append, so 2 is
    // the first that throws, while 1 already throws for reading, Put and Delete.
    EXPECT_THROW(list.Insert(2, "x"), platform::EStringListError);
    EXPECT_THROW(list.Insert(-1, "x"), platform::EStringListError);
    EXPECT_THAT(LinesOf(list), ElementsAre("only"));
    try {
        list[5];
        FAIL();
    } catch (const platform::Exception& e) {
        // Only the offending index is looked for, so this test does not tie down the wording of
        // the message.
        EXPECT_NE(std::string(e.what()).find("5"), std::string::npos);
    }
}

struct IndexOfCase {
    std::string Sought;
    int Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. A failing case is then named by its quoted and escaped text.
void PrintTo(const IndexOfCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.Sought);
}

class StringListIndexOf : public ::testing::TestWithParam<IndexOfCase> {};

TEST_P(StringListIndexOf, FoldsOnlyAToZAndGivesTheFirstMatch) {
    const TStringList list =
        ListOf({"/Data/Report.DOC", "[x]", "caf\xc3\xa9", "/data/report.doc", "", "abc"});
    EXPECT_EQ(list.IndexOf(GetParam().Sought), GetParam().Expected) << GetParam().Sought;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StringListIndexOf,
    ::testing::Values(IndexOfCase{"/data/report.doc", 0}, IndexOfCase{"/DATA/REPORT.DOC", 0},
                      IndexOfCase{"[x]", 1}, IndexOfCase{"[X]", 1},
                      IndexOfCase{"{x}", -1},         // '[' and '{' differ by 0x20 only
                      IndexOfCase{"CAF\xc3\xa9", 2},  // A-Z folded, the UTF-8 bytes kept
                      IndexOfCase{"caf\xc3\x89", -1}, // "É" is not "é"
                      IndexOfCase{"", 4}, IndexOfCase{"ab", -1}, IndexOfCase{"abcd", -1},
                      IndexOfCase{"ABC", 5}, IndexOfCase{"missing", -1}));

TEST(StringList, TextEndsEveryLineWithCrLf) {
    EXPECT_EQ(ListOf({"a", "", "b"}).Text(), "a\r\n\r\nb\r\n");
    EXPECT_EQ(ListOf({}).Text(), "");
}

struct LoadCase {
    std::string Bytes;
    std::vector<std::string> Lines;
};

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.Bytes);
}

// The parameter interface is mixed in by itself because the fixture already is a GoogleTest test
// class; TestWithParam would bring in a second such base.
class StringListLoad : public PlatformTest, public ::testing::WithParamInterface<LoadCase> {};

// read may return less than was asked for, so the loader has to go on until it gets nothing more.
// With one byte a call, a CR and its LF come in separate reads.
ssize_t ReadOneByte(int fd, void* buffer, std::size_t count) {
    return ::read(fd, buffer, count < 1 ? count : 1);
}

// Pieces of two split some pairs and keep others whole: "a\r\nb" comes as "a\r" and "\nb", so the
// LF must still be joined to the CR before it.
ssize_t ReadTwoBytes(int fd, void* buffer, std::size_t count) {
    return ::read(fd, buffer, count < 2 ? count : 2);
}

TEST_P(StringListLoad, SplitsAtCrLfAndCrLfTogether) {
    const std::string path = Write("in.txt", GetParam().Bytes);
    // The old line shows that loading replaces the contents instead of adding to them.
    TStringList list = ListOf({"old"});
    list.LoadFromFile(path);
    EXPECT_THAT(LinesOf(list), ElementsAreArray(GetParam().Lines));
}

TEST_P(StringListLoad, SplitsAlikeWhenTheFileComesInSmallPieces) {
    const std::string path = Write("in.txt", GetParam().Bytes);
    for (platform::TReadHook hook : {ReadOneByte, ReadTwoBytes}) {
        platform::SetReadHook(hook);
        TStringList list;
        list.LoadFromFile(path);
        // The hook is not tied to the list, so it is taken off at once; left on, it would shape
        // later reads too.
        platform::SetReadHook(nullptr);
        EXPECT_THAT(LinesOf(list), ElementsAreArray(GetParam().Lines));
    }
}

// In "x\r\n\r" the CR LF ends "x" and the lone CR ends an empty line. The zero byte case gives its
// length, 6, because a string made from the bare literal would stop at the zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, StringListLoad,
    ::testing::Values(LoadCase{"", {}}, LoadCase{"a", {"a"}}, LoadCase{"a\r\nb\r\n", {"a", "b"}},
                      LoadCase{"a\nb\n", {"a", "b"}}, LoadCase{"a\rb\r", {"a", "b"}},
                      LoadCase{"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
                      LoadCase{"a\n\rb", {"a", "", "b"}}, // LF CR is two ends
                      LoadCase{"a\r\n", {"a"}},           // a final end adds no line
                      LoadCase{"a\r\n\r\n", {"a", ""}},   // but a second one does
                      LoadCase{"\r\n", {""}}, LoadCase{"\n\n\n", {"", "", ""}},
                      LoadCase{"\r\r\n", {"", ""}}, LoadCase{"x\r\n\r", {"x", ""}},
                      LoadCase{std::string("a\0b\r\nc", 6), {std::string("a\0b", 3), "c"}},
                      LoadCase{"\xff\xfe\r\n \t ", {"\xff\xfe", " \t "}}));

TEST_F(PlatformTest, EveryLineEndSavesAsCrLf) {
    const std::string path = Write("mixed.txt", "one\ntwo\rthree\r\nfour");
    TStringList list;
    list.LoadFromFile(path);
    // Saving goes to the file just loaded. "four" had no line end and gains one.
    list.SaveToFile(path);
    EXPECT_EQ(ReadBytes(path), "one\r\ntwo\r\nthree\r\nfour\r\n");
}

TEST_F(PlatformTest, LargeFileLoadsWholeAndRoundTrips) {
    std::string bytes;
    for (int i = 0; i < 200000; ++i)
        bytes += "/some/folder/file-" + std::to_string(i) + (i % 3 == 0 ? "\n" : "\r\n");
    const std::string path = Write("big.txt", bytes);
    TStringList list;
    list.LoadFromFile(path);
    // Fatal on a mismatch, since reading index 199999 of a shorter list would throw.
    ASSERT_EQ(list.Count(), 200000);
    EXPECT_EQ(list[0], "/some/folder/file-0");
    EXPECT_EQ(list[199999], "/some/folder/file-199999");
    list.SaveToFile(At("copy.txt"));
    TStringList again;
    again.LoadFromFile(At("copy.txt"));
    // The lines are compared and not the bytes: every third line ended in a lone LF and is saved
    // with CR LF.
    EXPECT_EQ(LinesOf(again), LinesOf(list));
}

TEST_F(PlatformTest, FailedLoadRaisesTheOpenErrorAndKeepsTheList) {
    MakeDir("folder");
    TStringList list = ListOf({"kept"});
    // The system lets a folder be opened for reading, yet it must give the same error as a missing
    // file.
    for (const std::string& path : {At("missing.txt"), At("folder"), std::string()}) {
        try {
            list.LoadFromFile(path);
            ADD_FAILURE() << path;
        } catch (const platform::EFOpenError& e) {
            EXPECT_EQ(std::string(e.what()), "Impossible d'ouvrir le fichier " + path);
        }
    }
    // The same list went through all the failures, so a load must not clear it before the file is
    // known to be readable.
    EXPECT_THAT(LinesOf(list), ElementsAre("kept"));
}

} // namespace
