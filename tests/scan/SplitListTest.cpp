// Splitting a header's ";"-terminated item list, and emptying the record.
#include "ScanFixture.h"
#include "platform/Exceptions.h"
#include "scan/Scanner.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> Entries(const platform::TStringList& list) {
    std::vector<std::string> entries;
    for (int i = 0; i < list.Count(); ++i) {
        entries.push_back(list[i]);
    }
    return entries;
}

struct SplitCase {
    std::string Entry;
    bool Result;
    std::vector<std::string> After;
};

// Each text goes through a list of its own. Items are cut at ";", so "a;;b;" keeps an empty middle
// item, while a lone ";" turns into the mask "*.*". Without any ";" the result is false and the
// entry stays as it was.
TEST(SplitList, Table) {
    const SplitCase cases[] = {
        {"/data;/work;", true, {"/data", "/work"}},
        {"*.DOC;*.TXT", true, {"*.DOC"}}, // text after the last ";" is dropped
        {"a;;b;", true, {"a", "", "b"}},
        {";", true, {"*.*"}},
        {"/no/separator", false, {"/no/separator"}},
    };
    for (const SplitCase& c : cases) {
        platform::TStringList list;
        list.Add(c.Entry);
        EXPECT_EQ(SplitList(nullptr, &list), c.Result) << c.Entry;
        EXPECT_EQ(Entries(list), c.After) << c.Entry;
    }
}

// There is no first entry to split, and the list's own exception must reach the caller.
TEST(SplitList, EmptyListMeetsTheIndexError) {
    platform::TStringList list;
    EXPECT_THROW(SplitList(nullptr, &list), platform::EStringListError);
}

using ClearScanTest = ScanTest;

// Everything starts non-empty, so a list or counter that ClearScan passed over would show.
TEST_F(ClearScanTest, EmptiesEveryListAndCounter) {
    Context.Patterns->Add("*.DOC");
    Context.Directories->Add("/data");
    Context.FileLines->Add("/data/a.doc");
    Context.Scratch->Add("kept");
    Context.FileCount = 4;
    Context.ModifiedCount = 2;
    // The checks below dereference the list pointers, so ClearScan has to empty the lists and
    // leave the objects in place.
    ClearScan(&Context);
    EXPECT_THAT(Entries(*Context.Patterns), IsEmpty());
    EXPECT_THAT(Entries(*Context.Directories), IsEmpty());
    EXPECT_THAT(Entries(*Context.FileLines), IsEmpty());
    EXPECT_THAT(Entries(*Context.Scratch), IsEmpty());
    EXPECT_EQ(Context.FileCount, 0);
    EXPECT_EQ(Context.ModifiedCount, 0);
}

} // namespace
