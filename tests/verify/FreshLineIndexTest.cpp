// The fresh-line index against the string list's own search and deletion.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/StringList.h"
#include "scan/FreshLineIndex.h"

namespace {

platform::TStringList ListOf(const std::vector<std::string>& lines) {
    platform::TStringList list;
    for (const auto& line : lines) {
        list.Add(line);
    }
    return list;
}

std::vector<std::string> LinesOf(const platform::TStringList& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i) {
        lines.push_back(list[i]);
    }
    return lines;
}

// Short texts over letters of both cases, the bytes beside A-Z and a, and a byte above 127
// with its Latin-1 upper-case partner, so that duplicates and near misses are frequent.
std::string RandomText(std::mt19937& random) {
    static const std::string alphabet = "aAbB@[`{\t\xe9\xc9";
    std::uniform_int_distribution<int> length(0, 3);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text;
    for (int n = length(random); n > 0; --n) {
        text += alphabet[pick(random)];
    }
    return text;
}

TEST(FreshLineIndex, StrikesOffWhatIndexOfAndDeleteWouldOnRandomLists) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> lines(std::uniform_int_distribution<int>(0, 60)(random));
        for (auto& line : lines) {
            line = RandomText(random);
        }
        platform::TStringList expected = ListOf(lines);
        platform::TStringList indexed = ListOf(lines);
        {
            TFreshLineIndex index(indexed);
            for (int step = 0; step < 80; ++step) {
                const std::string key = RandomText(random);
                const int found = expected.IndexOf(key);
                ASSERT_EQ(index.StrikeOff(key), found) << "round " << round << " step " << step;
                if (found >= 0) {
                    expected.Delete(found);
                }
                ASSERT_EQ(index.Count(), expected.Count());
            }
        }
        EXPECT_EQ(LinesOf(indexed), LinesOf(expected)) << "round " << round;
    }
}

TEST(FreshLineIndex, FoldsOnlyAToZAndComparesWholeLines) {
    struct Case {
        std::vector<std::string> Lines;
        std::string Key;
        int Found;
    };
    const std::vector<Case> cases = {
        {{"ABC\tx", "abc\tX"}, "aBc\tx", 0},
        {{"x", "abc"}, "ABC", 1},
        {{"[", "{"}, "{", 1},     // the bytes after Z and z are not partners
        {{"@", "`"}, "`", 1},     // nor are the bytes before A and a
        {{"\xc9"}, "\xe9", -1},   // a byte above 127 is never folded
        {{"ab", "abc"}, "ab", 0}, // a longer line is no match
        {{"abc"}, "ab", -1},      // nor is a shorter one
        {{"", "a"}, "", 0},       // the empty line is a line like any other
        {{}, "a", -1},
    };
    for (const auto& c : cases) {
        platform::TStringList list = ListOf(c.Lines);
        TFreshLineIndex index(list);
        EXPECT_EQ(index.StrikeOff(c.Key), c.Found) << c.Key;
    }
}

TEST(FreshLineIndex, DuplicatesGoFirstToLastAndTheRestKeepsItsOrder) {
    platform::TStringList list = ListOf({"a", "B", "A", "c", "b", "a"});
    TFreshLineIndex index(list);
    EXPECT_EQ(index.StrikeOff("a"), 0);
    EXPECT_EQ(index.StrikeOff("b"), 0); // "B", now first
    EXPECT_EQ(index.StrikeOff("a"), 0); // "A"
    EXPECT_EQ(index.StrikeOff("a"), 2); // the last "a", after "c" and "b"
    EXPECT_EQ(index.StrikeOff("a"), -1);
    EXPECT_EQ(index.Count(), 2);
    EXPECT_EQ(list.Count(), 6); // nothing moves before Apply
    index.Apply();
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"c", "b"}));
    EXPECT_EQ(index.StrikeOff("c"), -1); // an applied index finds nothing
    index.Apply();
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"c", "b"}));
}

TEST(FreshLineIndex, EndingTheIndexAppliesItsStrikeOffs) {
    platform::TStringList list = ListOf({"x", "y", "z"});
    {
        TFreshLineIndex index(list);
        index.StrikeOff("Y");
    }
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"x", "z"}));
}

} // namespace
