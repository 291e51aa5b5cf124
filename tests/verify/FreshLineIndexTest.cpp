// The fresh-line index against a plain search of the list, byte for byte, and its deletion.
#include <gtest/gtest.h>

#include <algorithm>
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

// The index of the first line equal to `key` byte for byte, or -1.
int Find(const std::vector<std::string>& lines, const std::string& key) {
    const auto found = std::find(lines.begin(), lines.end(), key);
    return found == lines.end() ? -1 : static_cast<int>(found - lines.begin());
}

// The first line whose text from `keyStart` on is `key` (the empty text for a shorter line).
const std::string* FindKey(const std::vector<std::string>& lines, std::size_t keyStart,
                           const std::string& key) {
    for (const auto& line : lines) {
        if ((line.size() > keyStart ? line.substr(keyStart) : std::string()) == key) {
            return &line;
        }
    }
    return nullptr;
}

class FreshLineIndexRandom : public ::testing::TestWithParam<std::size_t> {};

TEST_P(FreshLineIndexRandom, StrikesOffAndFindsWhatAPlainSearchWouldOnRandomLists) {
    const std::size_t keyStart = GetParam();
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> expected(std::uniform_int_distribution<int>(0, 60)(random));
        for (auto& line : expected) {
            line = RandomText(random);
        }
        platform::TStringList indexed = ListOf(expected);
        {
            TFreshLineIndex index(indexed, keyStart);
            for (int step = 0; step < 80; ++step) {
                const std::string key = RandomText(random);
                const std::string* line = index.FirstWithKey(key);
                const std::string* wanted = FindKey(expected, keyStart, key);
                ASSERT_EQ(line == nullptr, wanted == nullptr) << "round " << round;
                if (line != nullptr) {
                    ASSERT_EQ(*line, *wanted) << "round " << round << " step " << step;
                }
                const int found = Find(expected, key);
                ASSERT_EQ(index.StrikeOff(key), found) << "round " << round << " step " << step;
                if (found >= 0) {
                    expected.erase(expected.begin() + found);
                }
                ASSERT_EQ(index.Count(), static_cast<int>(expected.size()));
            }
        }
        EXPECT_EQ(LinesOf(indexed), expected) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(FreshLineIndex, FreshLineIndexRandom, ::testing::Values(0, 1, 2));

TEST(FreshLineIndex, ComparesWholeLinesByteForByte) {
    struct Case {
        std::vector<std::string> Lines;
        std::string Key;
        int Found;
    };
    const std::vector<Case> cases = {
        {{"ABC\tx", "abc\tX"}, "aBc\tx", -1}, // letter case counts
        {{"ABC\tx", "abc\tX"}, "abc\tX", 1},
        {{"x", "abc"}, "ABC", -1},
        {{"[", "{"}, "{", 1},
        {{"\xc9", "\xe9"}, "\xe9", 1},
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
    EXPECT_EQ(index.StrikeOff("b"), 3); // "b", after "B", "A" and "c"
    EXPECT_EQ(index.StrikeOff("a"), 3); // the last "a"
    EXPECT_EQ(index.StrikeOff("a"), -1);
    EXPECT_EQ(index.StrikeOff("A"), 1);
    EXPECT_EQ(index.Count(), 2);
    EXPECT_EQ(list.Count(), 6); // nothing moves before Apply
    index.Apply();
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"B", "c"}));
    EXPECT_EQ(index.StrikeOff("c"), -1); // an applied index finds nothing
    EXPECT_EQ(index.FirstWithKey("c"), nullptr);
    index.Apply();
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"B", "c"}));
}

// Hash lines indexed by their path: the lines of one path are told apart by their digests.
TEST(FreshLineIndex, FindsTheFirstLineOfAPathAndStrikesOffAnyOfItsLines) {
    platform::TStringList list = ListOf({"1\t/a", "2\t/a", "1\t/b", "3\t/a", "9"});
    TFreshLineIndex index(list, 2);
    EXPECT_EQ(*index.FirstWithKey("/a"), "1\t/a");
    EXPECT_EQ(index.FirstWithKey("/A"), nullptr);
    EXPECT_EQ(*index.FirstWithKey(""), "9"); // a line shorter than the offset has no path
    EXPECT_EQ(index.StrikeOff("3\t/a"), 3);  // the end of the chain of "/a"
    EXPECT_EQ(index.StrikeOff("2\t/a"), 1);  // its middle
    EXPECT_EQ(*index.FirstWithKey("/a"), "1\t/a");
    EXPECT_EQ(index.StrikeOff("2\t/a"), -1);
    EXPECT_EQ(index.StrikeOff("1\t/a"), 0);
    EXPECT_EQ(index.FirstWithKey("/a"), nullptr);
    EXPECT_EQ(index.StrikeOff("4\t/b"), -1); // the path is there, the line is not
    EXPECT_EQ(*index.FirstWithKey("/b"), "1\t/b");
    index.Apply();
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"1\t/b", "9"}));
}

TEST(FreshLineIndex, EndingTheIndexAppliesItsStrikeOffs) {
    platform::TStringList list = ListOf({"x", "y", "z"});
    {
        TFreshLineIndex index(list);
        index.StrikeOff("Y");
        index.StrikeOff("y");
    }
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"x", "z"}));
}

} // namespace
