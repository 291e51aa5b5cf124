// The settings dialog's lists and buttons, exercised without a window.
#include <gmock/gmock.h>

#include <algorithm>

#include "SettingsFixture.h"
#include "platform/Exceptions.h"
#include "scan/ScanContext.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Strings = std::vector<std::string>;

// The scan record holds no directories or patterns here, so opening fills neither of the two
// chosen lists. The arrows follow from the list contents: those that move items out of the full
// SrcList are on, those that empty the bare DstList are off. Save stays off in both the lists
// object and the host.
TEST_F(SettingsTest, FirstShowingOffersEveryExtensionAndNothingElse) {
    Lists.PrepareShowing();
    // ASSERT and not EXPECT: the last index read below is 185, which exists only with 186 items,
    // and an index outside a list throws.
    ASSERT_EQ(Lists.SrcList.Count(), 186);
    EXPECT_EQ(Lists.SrcList[0], "*.*");
    EXPECT_EQ(Lists.SrcList[1], "AIF");
    EXPECT_EQ(Lists.SrcList[120], "PP?");
    EXPECT_EQ(Lists.SrcList[185], "ZIP");
    EXPECT_THAT(SelectedItems(Lists.SrcList), IsEmpty());
    EXPECT_EQ(Lists.DstList.Count(), 0);
    EXPECT_EQ(Lists.DirList.Count(), 0);
    EXPECT_TRUE(Lists.IncludeEnabled);
    EXPECT_TRUE(Lists.IncAllEnabled);
    EXPECT_FALSE(Lists.ExcludeEnabled);
    EXPECT_FALSE(Lists.ExAllEnabled);
    EXPECT_FALSE(Lists.SaveEnabled);
    EXPECT_FALSE(Host.Save);
}

// The list is already full without a call to PrepareShowing. A click with no selection moves
// nothing but still ends by selecting index 0, so a second click would have an item to move. No
// item moved, so UpdateSave did not run and the host's counter stays at 0.
TEST_F(SettingsTest, IncludeWithNothingSelectedSelectsTheFirstItemAndLeavesSaveAlone) {
    Lists.IncludeBtnClick();
    EXPECT_EQ(Lists.SrcList.Count(), 186);
    EXPECT_EQ(Lists.DstList.Count(), 0);
    EXPECT_THAT(SelectedItems(Lists.SrcList), ElementsAre("*.*"));
    EXPECT_EQ(Host.SaveSettings, 0);
}

TEST_F(SettingsTest, IncludeMovesTheSelectionLastFirstAndSelectsWhereTheFirstStood) {
    Select(Lists.SrcList, {"AIF", "BAK", "ZIP"});
    Lists.IncludeBtnClick();
    // DstList keeps the order of arrival and is not sorted, so this order shows that the selection
    // is worked through from its highest index down.
    EXPECT_THAT(Items(Lists.DstList), ElementsAre("ZIP", "BAK", "AIF"));
    EXPECT_THAT(SelectedItems(Lists.DstList), IsEmpty());
    EXPECT_EQ(Lists.SrcList.Count(), 183);
    // AIF stood at index 1. Once the three items are gone, ANI has moved up to index 1 and gets
    // the selection, ready for the next click.
    EXPECT_THAT(SelectedItems(Lists.SrcList), ElementsAre("ANI"));
    EXPECT_EQ(Lists.SrcList[1], "ANI");
    EXPECT_TRUE(Lists.ExcludeEnabled);
    EXPECT_TRUE(Lists.ExAllEnabled);
    EXPECT_EQ(Host.SaveSettings, 3); // once per moved item
}

// XUL and ZIP stand at 184 and 185. Without them 184 items remain, with 183 as the last index, so
// the place where the first one stood no longer exists and the selection falls back to XSL at 183.
TEST_F(SettingsTest, IncludeOfTheLastItemsSelectsTheNewLastItem) {
    Select(Lists.SrcList, {"XUL", "ZIP"});
    Lists.IncludeBtnClick();
    EXPECT_THAT(SelectedItems(Lists.SrcList), ElementsAre("XSL"));
}

TEST_F(SettingsTest, MovingEveryItemLeavesTheListEmptyWithoutSelection) {
    Select(Lists.SrcList, {"AIF", "BAK"});
    Lists.IncludeBtnClick();
    // Selecting by index marks both items whatever order the move gave them.
    for (int i = 0; i < Lists.DstList.Count(); ++i)
        Lists.DstList.SetSelected(i, true);
    Lists.ExcludeBtnClick();
    // Nothing is left to select here, so the reselection after the move has to cope with an empty
    // list.
    EXPECT_EQ(Lists.DstList.Count(), 0);
    EXPECT_FALSE(Lists.ExcludeEnabled);
    EXPECT_FALSE(Lists.ExAllEnabled);
    EXPECT_EQ(Lists.SrcList.Count(), 186);
    // SrcList is sorted, so the returned items go back to their old places, 1 and 5, although they
    // arrive one by one.
    EXPECT_EQ(Lists.SrcList[1], "AIF");
    EXPECT_EQ(Lists.SrcList[5], "BAK");
}

TEST_F(SettingsTest, IncludeAllAndExcludeAllEmptyTheirSourceAndSetTheArrows) {
    // Save needs an item in both DirList and DstList. Without this directory the check for an
    // enabled Save after IncAllBtnClick would fail.
    Lists.AddDirectory("/data");
    Lists.IncAllBtnClick();
    EXPECT_EQ(Lists.SrcList.Count(), 0);
    ASSERT_EQ(Lists.DstList.Count(), 186);
    // Moving everything keeps the order, with "*.*" first and ZIP last, unlike moving a selection,
    // which arrives reversed.
    EXPECT_EQ(Lists.DstList[0], "*.*");
    EXPECT_EQ(Lists.DstList[185], "ZIP");
    EXPECT_FALSE(Lists.IncludeEnabled);
    EXPECT_FALSE(Lists.IncAllEnabled);
    EXPECT_TRUE(Lists.SaveEnabled);
    EXPECT_TRUE(Host.Save);

    Lists.ExcAllBtnClick();
    EXPECT_EQ(Lists.DstList.Count(), 0);
    EXPECT_EQ(Lists.SrcList.Count(), 186);
    EXPECT_THAT(SelectedItems(Lists.SrcList), IsEmpty());
    EXPECT_FALSE(Lists.ExcludeEnabled);
    EXPECT_FALSE(Lists.ExAllEnabled);
    // The directory is still listed; the empty DstList alone is enough to turn Save off.
    EXPECT_FALSE(Lists.SaveEnabled);
    EXPECT_FALSE(Host.Save);
}

TEST_F(SettingsTest, ExcludePutsEachItemAtItsSortedPlaceWithoutRegardToCase) {
    // PrepareShowing turns each pattern into an extension: "*." gives the empty text, "*" has no
    // dot and stays whole, and the other two are put in upper case. None of the four is among the
    // offered extensions, so the exclusion below adds four new items to SrcList.
    Fill(*ScanContext.Patterns, {"*.", "*", "*.zzz", "*.Qt5"});
    Lists.PrepareShowing();
    EXPECT_THAT(Items(Lists.DstList), ElementsAre("", "*", "ZZZ", "QT5"));
    for (int i = 0; i < Lists.DstList.Count(); ++i)
        Lists.DstList.SetSelected(i, true);
    Lists.ExcludeBtnClick();
    // 186 offered extensions plus the four that came from the patterns.
    EXPECT_EQ(Lists.SrcList.Count(), 190);
    // The empty text sorts before everything, and "*" comes before "*.*" because it is a prefix of
    // it.
    EXPECT_EQ(Lists.SrcList[0], "");
    EXPECT_EQ(Lists.SrcList[1], "*");
    EXPECT_EQ(Lists.SrcList[2], "*.*");
    const Strings items = Items(Lists.SrcList);
    const auto qt5 = std::find(items.begin(), items.end(), "QT5") - items.begin();
    EXPECT_EQ(items[qt5 - 1], "QT");
    EXPECT_EQ(items[qt5 + 1], "QTI");
    EXPECT_EQ(items.back(), "ZZZ");
}

TEST_F(SettingsTest, SortedListsFoldOnlyLettersAndKeepEqualItems) {
    // The argument true makes the list sorted. The underscore has code 95, between "Z" (90) and
    // "a" (97), so its place at the end tells folding to upper case from folding to lower case,
    // which would put it before the letters.
    TListItems list(true);
    for (const char* item : {"b", "A", "_", "a", "B", "1"})
        list.Add(item);
    // Letters fold to upper case, so "_" (after "Z") follows them; equal items keep their
    // order of arrival.
    EXPECT_THAT(Items(list), ElementsAre("1", "A", "a", "b", "B", "_"));
}

TEST_F(SettingsTest, OpeningShowsTheScanRecordsDirectoriesAndPatterns) {
    // This entry must be gone after opening: a record that has directories replaces the list
    // instead of adding to it.
    Lists.AddDirectory("/old");
    Fill(*ScanContext.Directories, {"/b", "/a"});
    // The first two patterns both become DOC and both are kept. "*.*" becomes "*", which differs
    // from the offered item "*.*", so that item stays in SrcList. README has no dot and is taken
    // whole.
    Fill(*ScanContext.Patterns, {"*.doc", "*.DOC", "*.*", "README"});
    Lists.PrepareShowing();
    EXPECT_THAT(Items(Lists.DirList), ElementsAre("/b", "/a"));
    EXPECT_THAT(Items(Lists.DstList), ElementsAre("DOC", "DOC", "*", "README"));
    const Strings offered = Items(Lists.SrcList);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "DOC"), 0);
    EXPECT_EQ(offered[0], "*.*");
    // Only DOC was both offered and chosen, and it is taken off once: 186 - 1 = 185.
    EXPECT_EQ(offered.size(), 185u);
    EXPECT_TRUE(Lists.ExcludeEnabled);
    EXPECT_TRUE(Lists.ExAllEnabled);
    // Both lists hold items, yet opening leaves Save off. It comes on again with the next
    // UpdateSave, for example after an item is moved.
    EXPECT_FALSE(Lists.SaveEnabled);
    EXPECT_FALSE(Host.Save);
}

// An empty record does not clear the lists, so choices made at an earlier showing survive. Save
// was on after the include, since both lists were filled, and opening turns it off again.
TEST_F(SettingsTest, OpeningWithAnEmptyScanRecordKeepsTheListsAsLeft) {
    Lists.AddDirectory("/kept");
    Select(Lists.SrcList, {"TXT"});
    Lists.IncludeBtnClick();
    Lists.PrepareShowing();
    EXPECT_THAT(Items(Lists.DirList), ElementsAre("/kept"));
    EXPECT_THAT(Items(Lists.DstList), ElementsAre("TXT"));
    EXPECT_FALSE(Lists.SaveEnabled);
}

// The pattern "*.*" is shown as "*", the text after its dot. Applying puts "*." in front of it and
// so arrives at "*.*" again; the round trip would break if either side treated "*" differently.
TEST_F(SettingsTest, OpeningWithAllFilesAndApplyingGivesAllFilesAgain) {
    Fill(*ScanContext.Patterns, {"*.*"});
    Lists.PrepareShowing();
    EXPECT_THAT(Items(Lists.DstList), ElementsAre("*"));
    EXPECT_EQ(Lists.SrcList[0], "*.*");
    Lists.ApplySelection();
    EXPECT_THAT(Lines(*ScanContext.Patterns), ElementsAre("*.*"));
}

// Only the first dot counts, so "*.tar.gz" keeps its second one and gives "TAR.GZ". Without a dot
// the whole text is the extension. Only ASCII letters change case, which leaves "é" as it is.
TEST_F(SettingsTest, PatternExtensionIsTheUpperCaseTextAfterTheFirstDot) {
    const std::pair<std::string, std::string> cases[] = {
        {"*.doc", "DOC"}, {"*.tar.gz", "TAR.GZ"}, {"readme", "README"},
        {"*.", ""},       {"*.*", "*"},           {"*.é", "é"},
    };
    for (const auto& [pattern, extension] : cases)
        EXPECT_EQ(PatternExtension(pattern), extension) << pattern;
}

TEST_F(SettingsTest, ApplyingTheSelectionWritesItsPatterns) {
    // Each extension gets "*." in front, so the empty one becomes "*.". The item "*.*" anywhere in
    // the selection makes all others pointless and is written as the only pattern: DOC, "*.*", TXT
    // gives just "*.*".
    const std::pair<Strings, Strings> cases[] = {
        {{"DOC", "XL?"}, {"*.DOC", "*.XL?"}},
        {{"DOC", "*.*", "TXT"}, {"*.*"}},
        {{"", "ZIP"}, {"*.", "*.ZIP"}},
        {{"*"}, {"*.*"}},
    };
    for (const auto& [selection, patterns] : cases) {
        Lists.DstList.Clear();
        // A leftover pattern shows that applying replaces the record's patterns and does not
        // append to them.
        Fill(*ScanContext.Patterns, {"*.OLD"});
        for (const std::string& item : selection)
            Lists.DstList.Add(item);
        // Host is shared by the rounds; without this reset, the true from an earlier round would
        // satisfy the check below.
        Host.Output = false;
        Lists.ApplySelection();
        EXPECT_EQ(Lines(*ScanContext.Patterns), patterns);
        EXPECT_TRUE(Host.Output);
    }
}

// Directories and patterns are applied independently, and an empty list leaves its part of the
// record untouched. Only the writing of patterns enables the output: the second half fills DirList
// alone, which replaces the directories but leaves Output false.
TEST_F(SettingsTest, ApplyingEmptyListsLeavesTheScanRecordAndOutputAlone) {
    Fill(*ScanContext.Directories, {"/kept"});
    Fill(*ScanContext.Patterns, {"*.KEPT"});
    Lists.ApplySelection();
    EXPECT_THAT(Lines(*ScanContext.Directories), ElementsAre("/kept"));
    EXPECT_THAT(Lines(*ScanContext.Patterns), ElementsAre("*.KEPT"));
    EXPECT_FALSE(Host.Output);

    Lists.AddDirectory("/new");
    Lists.AddDirectory("/other");
    Lists.ApplySelection();
    EXPECT_THAT(Lines(*ScanContext.Directories), ElementsAre("/new", "/other"));
    EXPECT_THAT(Lines(*ScanContext.Patterns), ElementsAre("*.KEPT"));
    EXPECT_FALSE(Host.Output);
}

// Paths that differ in case are different directories, while an exact repeat is dropped. The
// dropped one does not reach UpdateSave, hence two settings of Save for three calls.
TEST_F(SettingsTest, AddingADirectoryComparesByteForByte) {
    Lists.AddDirectory("/Data");
    Lists.AddDirectory("/Data");
    Lists.AddDirectory("/data");
    EXPECT_THAT(Items(Lists.DirList), ElementsAre("/Data", "/data"));
    EXPECT_EQ(Host.SaveSettings, 2);
}

TEST_F(SettingsTest, SaveFollowsBothListsAndEnablesConfigurationOnceAnOutputIsSet) {
    Lists.AddDirectory("/data");
    EXPECT_FALSE(Lists.SaveEnabled);
    Select(Lists.SrcList, {"TXT"});
    Lists.IncludeBtnClick();
    EXPECT_TRUE(Lists.SaveEnabled);
    EXPECT_TRUE(Host.Save);
    EXPECT_FALSE(Host.Configuration); // no output file yet

    Host.OutputFile = "/out.kdh";
    // Changing the host's output file does not inform the lists, so the buttons follow only at the
    // next UpdateSave.
    Lists.UpdateSave();
    EXPECT_TRUE(Host.Configuration);

    Lists.ExcAllBtnClick();
    EXPECT_FALSE(Lists.SaveEnabled);
    EXPECT_FALSE(Host.Save);
    EXPECT_TRUE(Host.Configuration); // never disabled here
}

TEST_F(SettingsTest, RemoveDeletesTheSelectedDirectoriesAndSelectsWhereTheFirstStood) {
    struct Case {
        Strings Selected;
        Strings Left;
        Strings SelectedAfter;
    };
    // With "/b" and "/d" removed, "/c" has moved up to index 1, where "/b" stood, and is selected.
    // With "/c" and "/d" removed, index 2 is past the end and the last item "/b" is taken. An
    // empty selection removes nothing and selects the first item.
    const Case cases[] = {
        {{"/b", "/d"}, {"/a", "/c"}, {"/c"}},
        {{"/c", "/d"}, {"/a", "/b"}, {"/b"}},
        {{}, {"/a", "/b", "/c", "/d"}, {"/a"}},
        {{"/a", "/b", "/c", "/d"}, {}, {}},
    };
    for (const Case& test : cases) {
        // The cases share one Lists object, and the selection left by the round before would
        // otherwise take part in this one.
        Lists.DirList.Clear();
        for (const char* path : {"/a", "/b", "/c", "/d"})
            Lists.AddDirectory(path);
        Select(Lists.DirList, test.Selected);
        Lists.RemoveBtnClick();
        EXPECT_EQ(Items(Lists.DirList), test.Left);
        EXPECT_EQ(SelectedItems(Lists.DirList), test.SelectedAfter);
    }
}

// With no item there is none to select either, so unlike a click on a filled list this changes
// nothing at all.
TEST_F(SettingsTest, RemoveOnAnEmptyListDoesNothing) {
    Lists.RemoveBtnClick();
    EXPECT_EQ(Lists.DirList.Count(), 0);
    EXPECT_EQ(Host.SaveSettings, 0);
}

TEST_F(SettingsTest, AnIndexOutsideAListIsAnError) {
    EXPECT_THROW(Lists.DirList[0], platform::EStringListError);
    // Valid indexes run from 0 to 185; 186 is the first one past the end.
    EXPECT_THROW(Lists.SrcList.SetSelected(186, true), platform::EStringListError);
}

TEST_F(SettingsTest, ClearingForgetsTheDirectoriesAndOffersEveryExtensionAgain) {
    Lists.AddDirectory("/data");
    Select(Lists.SrcList, {"DOC", "TXT"});
    Lists.IncludeBtnClick();
    // Save has to be on beforehand, or the later check that it is off would prove nothing about
    // Clear.
    ASSERT_TRUE(Lists.SaveEnabled);
    Lists.Clear();
    EXPECT_EQ(Lists.DirList.Count(), 0);
    EXPECT_EQ(Lists.DstList.Count(), 0);
    // DOC and TXT are back among the offered extensions, which makes the full 186 again.
    EXPECT_EQ(Lists.SrcList.Count(), 186);
    EXPECT_FALSE(Lists.SaveEnabled);
    EXPECT_FALSE(Host.Save);
    EXPECT_FALSE(Lists.ExcludeEnabled);
    EXPECT_FALSE(Lists.ExAllEnabled);
}

} // namespace
