// The comparison of current paths with a stored snapshot, against the plain search of the
// stored list for an equal line, byte for byte, and its deletion.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ScanRecord.h"
#include "checker/Snapshot.h"

namespace {

using Lines = std::vector<std::string>;

// Compare fills this from StrikeOffSnapshot and Reference from the plain search, so the two can be
// set against each other field by field.
struct Outcome {
    Lines Checked;  // every current path, in the order looked up
    Lines Added;    // the current paths the snapshot lacks
    Lines Deleted;  // what Scratch keeps
    int AddedCount; // the result
};

std::unique_ptr<platform::TStringList> ListOf(const Lines& lines) {
    auto list = std::make_unique<platform::TStringList>();
    for (const auto& line : lines) {
        list->Add(line);
    }
    return list;
}

// Runs StrikeOffSnapshot on a fresh context. The current paths go into FileLines and the stored
// ones into Scratch, from which matches are struck; what is left there are the deleted paths.
Outcome Compare(const Lines& current, const Lines& stored) {
    TScanContext context;
    context.FileLines = ListOf(current);
    context.Scratch = ListOf(stored);
    Outcome outcome;
    // The callback runs once for each current path and is told whether the snapshot lacks it. It
    // writes into the local outcome by reference, which is sound because it is used only during
    // this call.
    outcome.AddedCount = StrikeOffSnapshot(&context, [&](const std::string& path, bool added) {
        outcome.Checked.push_back(path);
        if (added) {
            outcome.Added.push_back(path);
        }
    });
    outcome.Deleted = LinesOf(*context.Scratch);
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a function
    // that returns one.
    EXPECT_EQ(LinesOf(*context.FileLines), current) << "the current paths stay as they were";
    return outcome;
}

// What a search of the stored lines from the first and its deletion give, one path after the
// other.
Outcome Reference(const Lines& current, const Lines& stored) {
    // A copy, because each match is erased from it while the caller's list must stay whole for the
    // comparison.
    Lines scratch = stored;
    Outcome outcome;
    outcome.AddedCount = 0;
    for (const auto& path : current) {
        outcome.Checked.push_back(path);
        const auto found = std::find(scratch.begin(), scratch.end(), path);
        if (found == scratch.end()) {
            ++outcome.AddedCount;
            outcome.Added.push_back(path);
        } else {
            // One match uses up one stored line. With "/a" stored twice and found once, the second
            // copy remains as deleted; with "/a" found twice and stored once, the second one
            // counts as added.
            scratch.erase(found);
        }
    }
    outcome.Deleted = scratch;
    return outcome;
}

// One comparison with its expected result. Name becomes part of the test's name, so it may hold
// only letters and digits.
struct Case {
    const char* Name;
    Lines Current;
    Lines Stored;
    Lines Added;
    Lines Deleted;
};

class StrikeOffCases : public ::testing::TestWithParam<Case> {};

TEST_P(StrikeOffCases, GivesAddedAndDeletedPathsInListOrder) {
    const Case& c = GetParam();
    const Outcome outcome = Compare(c.Current, c.Stored);
    EXPECT_EQ(outcome.Added, c.Added);
    // The size is unsigned and the count is an int; the cast avoids a comparison of mixed signs.
    EXPECT_EQ(outcome.AddedCount, static_cast<int>(c.Added.size()));
    EXPECT_EQ(outcome.Deleted, c.Deleted);
    EXPECT_EQ(outcome.Checked, c.Current);
}

// The byte pairs C3 89 and C3 A9 are "É" and "é" in UTF-8, so that case shows that accented
// letters are not folded either. In PrefixIsNotEqual the stored lines differ from "/a/b" only by a
// trailing space or a missing last letter, and both must stay unmatched. The function at the end
// takes the test names from the cases.
INSTANTIATE_TEST_SUITE_P(
    Snapshot, StrikeOffCases,
    ::testing::Values(
        Case{"NothingChanged", {"/a", "/b/c"}, {"/a", "/b/c"}, {}, {}},
        Case{"OrderOfTheWalkDoesNotMatter", {"/b/c", "/a"}, {"/a", "/b/c"}, {}, {}},
        Case{"RenameGivesOneOfEach", {"/a", "/new"}, {"/a", "/old"}, {"/new"}, {"/old"}},
        Case{"CaseChangeIsAnotherPath",
             {"/Docs/READ.me"},
             {"/docs/read.ME"},
             {"/Docs/READ.me"},
             {"/docs/read.ME"}},
        Case{"CaseVariantsAreTwoPaths", {"/a", "/A"}, {"/A"}, {"/a"}, {}},
        Case{"AccentedCaseChangeIsAnotherPath",
             {"/\xC3\x89t\xC3\xA9"},
             {"/\xC3\xA9t\xC3\xA9"},
             {"/\xC3\x89t\xC3\xA9"},
             {"/\xC3\xA9t\xC3\xA9"}},
        Case{"StoredTwiceLeavesOneCopyDeleted", {"/a"}, {"/a", "/a", "/b"}, {}, {"/a", "/b"}},
        Case{"CurrentTwiceStrikesBothCopies", {"/a", "/A", "/a"}, {"/A", "/a", "/a"}, {}, {}},
        Case{"CurrentTwiceOneStoredCopy", {"/a", "/a"}, {"/a"}, {"/a"}, {}},
        Case{"EmptyStoredLineIsADeletedPath", {"/a"}, {"", "/a"}, {}, {""}},
        Case{"NoCurrentPathDeletesEverything", {}, {"/x", "", "/y"}, {}, {"/x", "", "/y"}},
        Case{"AddedInWalkOrder", {"/z", "/k", "/a"}, {"/k"}, {"/z", "/a"}, {}},
        Case{"DeletedInSnapshotOrder", {"/m"}, {"/z", "/m", "/a", "/c"}, {}, {"/z", "/a", "/c"}},
        Case{"PrefixIsNotEqual", {"/a/b"}, {"/a/b ", "/a/"}, {"/a/b"}, {"/a/b ", "/a/"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Many paths with case variants and repeats on both sides give, line for line, what the
// plain search and deletion give.
TEST(StrikeOff, AgreesWithAPlainSearch) {
    // A fixed seed gives the same lists in every run, so a failing round can be repeated. The
    // generator's numbers are laid down by the C++ standard, and taking them modulo a size keeps
    // them the same on every platform, which the library's distributions would not promise.
    std::mt19937 random(20240531);
    // Ten names for lists of up to 29 lines make repeats frequent. Several differ only in case and
    // one is empty, the inputs where a faster lookup could part from the plain search.
    const Lines names = {"/a", "/A", "/b/c", "/B/C", "/b/C", "/d", "", "/e/f/g", "/E/F/G", "/h"};
    auto pick = [&](int count) {
        Lines lines;
        for (int i = 0; i < count; ++i) {
            lines.push_back(names[random() % names.size()]);
        }
        return lines;
    };
    for (int round = 0; round < 200; ++round) {
        // Lengths run from 0 to 29, so empty lists on either side occur as well.
        const Lines current = pick(static_cast<int>(random() % 30));
        const Lines stored = pick(static_cast<int>(random() % 30));
        const Outcome outcome = Compare(current, stored);
        const Outcome expected = Reference(current, stored);
        // ASSERT ends the test at the first round that differs, and the message names it.
        ASSERT_EQ(outcome.Added, expected.Added) << "round " << round;
        ASSERT_EQ(outcome.AddedCount, expected.AddedCount) << "round " << round;
        ASSERT_EQ(outcome.Deleted, expected.Deleted) << "round " << round;
    }
}

// A slash is added only if the folder does not already end in one. Nothing else is tidied:
// "/opt//" keeps both of its slashes, and the root does not become "//AllFiles.txt".
TEST(SnapshotFileName, JoinsTheInstallationFolderWithOneSlash) {
    EXPECT_EQ(SnapshotFileName("/opt/qorb"), "/opt/qorb/AllFiles.txt");
    EXPECT_EQ(SnapshotFileName("/"), "/AllFiles.txt");
    EXPECT_EQ(SnapshotFileName("/opt/qorb/"), "/opt/qorb/AllFiles.txt");
    EXPECT_EQ(SnapshotFileName("/opt//"), "/opt//AllFiles.txt");
}

} // namespace
