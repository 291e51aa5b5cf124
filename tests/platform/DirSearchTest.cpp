// Directory search: which entries a search gives, in the file system's order.
#include "PlatformFixture.h"

#include <gmock/gmock.h>

#include "platform/DirSearch.h"
#include "platform/Drives.h"

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

namespace {

// One search result, and the common form in which the searches here are compared. Search collects
// these from FindFirst and FindNext, while the fixture's Expected builds the same list from the
// real folder order and the names a test lists. The matchers rely on the defaulted equality, so
// both the name and the folder flag must agree. Mount points come from a table given as text, so
// nothing has to be mounted.
struct Found {
    std::string Name;
    bool IsDirectory;
    bool operator==(const Found&) const = default;
};

// GoogleTest finds this by argument type, so it has to stay in the same namespace as Found. A
// folder is printed with a slash, as in "sub/".
void PrintTo(const Found& f, std::ostream* os) {
    *os << f.Name << (f.IsDirectory ? "/" : "");
}

std::vector<Found> Search(const std::string& pattern, int attr = platform::faAnyFile) {
    std::vector<Found> found;
    platform::TSearchRec rec;
    // Returns without FindClose, as a failed FindFirst leaves no search to close.
    if (platform::FindFirst(pattern, attr, rec) != 0)
        return found;
    // FindFirst has already filled rec with the first entry, so the body runs before FindNext is
    // asked.
    do {
        found.push_back({rec.Name, (rec.Attr & platform::faDirectory) != 0});
    } while (platform::FindNext(rec) == 0);
    platform::FindClose(rec);
    return found;
}

class DirSearch : public PlatformTest {
protected:
    void TearDown() override {
        // Drops a mount table set by a test, which would otherwise carry over into the next one.
        platform::ResetDrivesForTests();
        PlatformTest::TearDown();
    }
    // The target is stored as written and resolved from the link's own folder: "sub" at
    // "top/to-folder" means top/sub.
    void Link(const std::string& target, const std::string& name) {
        ASSERT_EQ(::symlink(target.c_str(), At(name).c_str()), 0) << name;
    }
    // What a search of `dir` must give, in readdir order, from what each name is.
    std::vector<Found> Expected(const std::string& dir, const std::vector<std::string>& directories,
                                const std::vector<std::string>& files) {
        // Names on disk that are in neither list are skipped. A listed name that is not on disk is
        // skipped too, so a misspelt one shows up only as a mismatch with the search.
        std::vector<Found> expected;
        for (const std::string& name : NamesIn(dir)) {
            if (std::count(directories.begin(), directories.end(), name))
                expected.push_back({name, true});
            else if (std::count(files.begin(), files.end(), name))
                expected.push_back({name, false});
        }
        return expected;
    }
};

TEST_F(DirSearch, GivesFilesFoldersAndDotFilesInReaddirOrder) {
    Write("top/b.txt");
    Write("top/.hidden");
    // Creates the folder a on the way. d.txt is not expected, since a search does not descend.
    Write("top/a/d.txt");
    MakeDir("top/.config");
    // "*.*" has to match this too, though the name has no dot.
    Write("top/no extension");
    const std::vector<Found> found = Search(At("top/*.*"));
    EXPECT_THAT(found, ElementsAreArray(Expected(At("top"), {"a", ".config"},
                                                 {"b.txt", ".hidden", "no extension"})));
    EXPECT_EQ(found.size(), 5u); // never "." or ".."
}

TEST_F(DirSearch, OtherMasksMatchWithFnmatchOnFilesAndFolders) {
    Write("top/a.txt");
    // Matching is by case, so "*.txt" leaves b.TXT out. It also leaves out d.txt.bak, as the mask
    // must cover the whole name, yet it takes the leading dot of .c.txt.
    Write("top/b.TXT");
    Write("top/.c.txt");
    Write("top/d.txt.bak");
    MakeDir("top/e.txt");
    EXPECT_THAT(
        Search(At("top/*.txt")),
        UnorderedElementsAre(Found{"a.txt", false}, Found{".c.txt", false}, Found{"e.txt", true}));
    EXPECT_THAT(Search(At("top/?.TXT")), UnorderedElementsAre(Found{"b.TXT", false}));
    EXPECT_THAT(Search(At("top/zzz*")), IsEmpty());
}

TEST_F(DirSearch, FoldersOnlyWhenAsked) {
    Write("top/file");
    MakeDir("top/folder");
    // With no attribute bits, plain files are still given; folders need faDirectory.
    EXPECT_THAT(Search(At("top/*.*"), 0), UnorderedElementsAre(Found{"file", false}));
    MakeDir("only-folders/sub");
    // When folders are the sole entries, FindFirst itself has to fail rather than give an entry
    // that was not asked for.
    EXPECT_THAT(Search(At("only-folders/*.*"), 0), IsEmpty());
}

TEST_F(DirSearch, LinksToFoldersAreLeftOutAndOtherLinksAreFiles) {
    Write("top/real.txt");
    MakeDir("top/sub");
    Link("real.txt", "top/to-file");
    Link("sub", "top/to-folder");
    Link(".", "top/to-itself");
    Link("..", "top/to-parent");
    // Neither this link nor the loop-a and loop-b pair leads to a folder, so they count as files.
    Link("nowhere", "top/dangling");
    Link("loop-b", "top/loop-a");
    Link("loop-a", "top/loop-b");
    EXPECT_THAT(Search(At("top/*.*")),
                ElementsAreArray(Expected(
                    At("top"), {"sub"}, {"real.txt", "to-file", "dangling", "loop-a", "loop-b"})));
}

TEST_F(DirSearch, StartingFolderGivenThroughALinkIsFollowed) {
    Write("real/inside.txt");
    MakeDir("real/sub");
    // Links to folders are left out as entries of a search, but the folder part of the pattern may
    // be one.
    Link("real", "alias");
    EXPECT_THAT(Search(At("alias/*.*")),
                UnorderedElementsAre(Found{"inside.txt", false}, Found{"sub", true}));
}

TEST_F(DirSearch, NamesHoldingCrOrLfAreLeftOut) {
    Write("top/ok.txt");
    Write("top/bad\nname.txt");
    Write("top/bad\rname.txt");
    // The trailing line feed belongs to the folder's name, so the rule is tested on folders as
    // well as files.
    Write("top/bad-folder\n/inside.txt");
    MakeDir("top/bad\r\nfolder");
    EXPECT_THAT(Search(At("top/*.*")), UnorderedElementsAre(Found{"ok.txt", false}));
}

TEST_F(DirSearch, MissingOrEmptyFolderFindsNothing) {
    MakeDir("empty");
    platform::TSearchRec rec;
    EXPECT_NE(platform::FindFirst(At("missing/*.*"), platform::faAnyFile, rec), 0);
    EXPECT_NE(platform::FindFirst(At("empty/*.*"), platform::faAnyFile, rec), 0);
    // After a failed FindFirst the record must still be usable: FindNext reports no more, and
    // closing twice does no harm.
    EXPECT_NE(platform::FindNext(rec), 0);
    platform::FindClose(rec);
    platform::FindClose(rec);
}

TEST_F(DirSearch, PatternWithoutAFolderSearchesTheCurrentOne) {
    Write("here.txt");
    EXPECT_THAT(Search("*.*"), UnorderedElementsAre(Found{"here.txt", false}));
}

TEST_F(DirSearch, MountPointsInTheMountTableAreLeftOut) {
    Write("top/own.txt");
    MakeDir("top/other/inside");
    MakeDir("top/pseudo");
    MakeDir("top/kept");
    Write("top/mounted-file"); // a file mounted over another is still a file
    Link("top", "alias");
    // Only the text says that these are mounted. "other" and "pseudo" must vanish from the
    // results, while "mounted-file" stays because it is a file.
    platform::SetMountsForTests("/dev/vda1 / ext4 rw 0 0\n"
                                "/dev/vdb1 " +
                                At("top/other") +
                                " ext4 rw 0 0\n"
                                "proc " +
                                At("top/pseudo") +
                                " proc rw 0 0\n"
                                "/dev/vda1 " +
                                At("top/mounted-file") + " ext4 rw 0 0\n");
    const std::vector<Found> expected = Expected(At("top"), {"kept"}, {"own.txt", "mounted-file"});
    EXPECT_THAT(Search(At("top/*.*")), ElementsAreArray(expected));
    EXPECT_THAT(Search(At("alias/*.*")), ElementsAreArray(expected)); // resolved before the test
    EXPECT_THAT(Search(At("top//*.*")), ElementsAreArray(expected));
    // The mount point itself, searched directly, is searched.
    EXPECT_THAT(Search(At("top/other/*.*")), UnorderedElementsAre(Found{"inside", true}));
}

TEST_F(DirSearch, MountPointNamesAreDecodedFromTheTable) {
    MakeDir("top/with blank");
    MakeDir("top/kept");
    // The doubled backslash puts the four characters \040 into the table, its way of writing a
    // blank. Undecoded, the entry would match no folder and "with blank" would be listed.
    platform::SetMountsForTests("/dev/vdb1 " + At("top/with\\040blank") + " ext4 rw 0 0\n");
    EXPECT_THAT(Search(At("top/*.*")), UnorderedElementsAre(Found{"kept", true}));
}

TEST_F(DirSearch, RootListsNoMountedPseudoFileSystem) {
    const std::vector<Found> found = Search("/*.*");
    ASSERT_THAT(found, Not(IsEmpty()));
    for (const char* name : {"proc", "sys", "dev"}) {
        // Uses the machine's real table, so a name that is not mounted there, as may happen in a
        // container, is not checked.
        if (platform::IsMountPoint(std::string("/") + name)) {
            EXPECT_THAT(found, Not(Contains(Found{name, true}))) << name;
        }
    }
}

} // namespace
