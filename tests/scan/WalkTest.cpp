// The directory walk: order, joining, what is listed and entered, and its status texts.
#include <dirent.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "ScanFixture.h"
#include "platform/Drives.h"
#include "scan/Scanner.h"

namespace {

using Walk = ScanTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A line that is not found gives lines.size(), which compares greater than the index of any line
// present. An EXPECT_LT on its own would thus pass when the later line is missing, so compare the
// whole list first.
std::ptrdiff_t IndexOf(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) - lines.begin();
}

// The expected list comes from ExpectedWalk because the order in which a folder gives its entries
// is up to the file system. Only the rule "files before subtrees" is fixed, and the two index
// checks state it on its own: z.txt comes before a/d.txt although its folder's name sorts first.
TEST_F(Walk, ListsOwnFilesBeforeEachSubtreeInReadDirOrder) {
    Write("top/b.txt");
    Write("top/a/d.txt");
    Write("top/a/deeper/e.txt");
    Write("top/c/f.txt");
    Write("top/z.txt");
    ScanDirectory(&Context, At("top"), "*.*");
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(lines, ExpectedWalk(At("top"), At("top")));
    EXPECT_LT(IndexOf(lines, At("top/b.txt")), IndexOf(lines, At("top/a/d.txt")));
    EXPECT_LT(IndexOf(lines, At("top/z.txt")), IndexOf(lines, At("top/a/d.txt")));
    EXPECT_EQ(Context.FileCount, 5);
}

TEST_F(Walk, FolderEndingInSlashGetsNoSecondSlash) {
    Write("top/a.txt");
    Write("top/sub/b.txt");
    ScanDirectory(&Context, At("top/"), "*.*");
    const std::vector<std::string> lines = Lines();
    // The two arguments differ on purpose: the folder to read, and the same folder as it was
    // spelled to the walk.
    EXPECT_EQ(lines, ExpectedWalk(At("top"), At("top/")));
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("//"), std::string::npos) << line;
    }
}

TEST_F(Walk, RootJoinsWithoutDoubledSlash) {
    // A plain file at "/" whose name is its own mask picks out that one entry of the root.
    std::string name;
    for (const DirEntry& entry : ReadDirOrder("/")) {
        struct stat info {};
        // lstat does not follow links, so a link at the root is passed over and only a regular
        // file is picked.
        const bool plain = lstat(("/" + entry.Name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
        // A name holding a mask character would act as a pattern and could select other entries
        // too.
        if (plain && entry.Name.find_first_of("*?[]\\") == std::string::npos) {
            name = entry.Name;
            break;
        }
    }
    // Going on with an empty name would be an empty mask, which selects every name, and the walk
    // would then run over the whole machine.
    if (name.empty()) {
        GTEST_SKIP() << "no plain file at the root of this machine";
    }
    ScanDirectory(&Context, "/", name);
    EXPECT_THAT(Lines(), ElementsAre("/" + name));
}

TEST_F(Walk, ListsHiddenEntriesButNeverDotEntries) {
    Write("top/.hidden");
    // An ordinary name that merely begins with two dots. A test on the leading dots instead of the
    // whole name would lose it.
    Write("top/..twodots");
    Write("top/.config/settings");
    Write("top/plain");
    ScanDirectory(&Context, At("top"), "*.*");
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(lines, ExpectedWalk(At("top"), At("top")));
    EXPECT_EQ(lines.size(), 4u);
    for (const std::string& line : lines) {
        EXPECT_FALSE(line.ends_with("/.") || line.ends_with("/..")) << line;
        EXPECT_EQ(line.find("/./"), std::string::npos) << line;
        EXPECT_EQ(line.find("/../"), std::string::npos) << line;
    }
}

TEST_F(Walk, LeavesOutNamesHoldingLineEnds) {
    Write("top/kept.txt");
    Write("top/line\nfeed.txt");
    // The file's own name is harmless here; the carriage return stands in its folder's name, so
    // everything below such a folder is left out as well.
    Write("top/carriage\rreturn/inside.txt");
    ScanDirectory(&Context, At("top"), "*.*");
    EXPECT_THAT(Lines(), ElementsAre(At("top/kept.txt")));
}

TEST_F(Walk, MissingFolderAddsNothingButReportsTheCount) {
    Context.FileLines->Add("earlier");
    Context.FileCount = 7;
    ScanDirectory(&Context, At("missing"), "*.*");
    EXPECT_THAT(Lines(), ElementsAre("earlier"));
    EXPECT_EQ(Context.FileCount, 7);
    // The text shows FileCount, 7, and not the number of lines held, which is 1. The closing text
    // is due even when the folder cannot be read.
    EXPECT_THAT(Sink.StatusTexts, ElementsAre("7 files processed"));
}

TEST_F(Walk, EmptyFolderTextWalksNothing) {
    Write("here.txt"); // the current directory is Root: it must not be walked either
    ScanDirectory(&Context, "", "*.*");
    EXPECT_THAT(Lines(), IsEmpty());
    EXPECT_EQ(Context.FileCount, 0);
    EXPECT_THAT(Sink.StatusTexts, ElementsAre("0 files processed"));
}

// The folder text of a hash file or configuration may hold a zero byte. Such a text names no
// folder: the walk must not list the folder named by the text before the zero under a name that
// names no file, nor, from its subfolders, walk that folder again at every level.
class ZeroInFolderText : public ScanTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ZeroInFolderText, WalksNothing) {
    Write("top/a.txt");
    if (GetParam()) {
        Write("top/sub/b.txt");
    }
    // The zero is appended as a counted string, since a literal converted to std::string would end
    // at it. Up to the zero the text names "top", which exists and holds a.txt, so a walk that
    // used the text as a C string would list something.
    ScanDirectory(&Context, At("top") + std::string(1, '\0') + "x", "*.*");
    EXPECT_THAT(Lines(), IsEmpty());
    EXPECT_EQ(Context.FileCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Walk, ZeroInFolderText, ::testing::Bool(), [](const auto& info) {
    return info.param ? "WithASubfolder" : "FilesOnly";
});

TEST_F(Walk, EmptyMaskMeansEveryName) {
    Write("top/a.txt");
    Write("top/noext");
    Write("top/sub/c");
    ScanDirectory(&Context, At("top"), "");
    EXPECT_EQ(Lines(), ExpectedWalk(At("top"), At("top")));
    EXPECT_EQ(Context.FileCount, 3);
}

TEST_F(Walk, MaskSelectsFilesAndTheFoldersEntered) {
    Write("top/a.txt");
    Write("top/b.log");
    Write("top/d.txt/x.txt");
    Write("top/d.txt/y.log");
    Write("top/e/z.txt");
    ScanDirectory(&Context, At("top"), "*.txt");
    // The mask is applied to folder names too. "d.txt" passes and is entered, where it picks x.txt
    // over y.log; "e" does not pass, so e/z.txt is lost although its own name fits.
    EXPECT_THAT(Lines(), ElementsAre(At("top/a.txt"), At("top/d.txt/x.txt")));
}

// The walk neither clears the lines nor restarts the count; a caller who wants a fresh list must
// clear it first.
TEST_F(Walk, AppendsToWhatTheRecordHolds) {
    Context.FileLines->Add("earlier");
    Context.FileCount = 3;
    Write("top/one");
    ScanDirectory(&Context, At("top"), "*.*");
    EXPECT_THAT(Lines(), ElementsAre("earlier", At("top/one")));
    EXPECT_EQ(Context.FileCount, 4);
}

struct ThinningCase {
    int TopFiles;
    int SubFiles; // files of the one subfolder "sub", none when 0
    std::vector<std::string> StatusTexts;
};

class StatusThinning : public ScanTest, public ::testing::WithParamInterface<ThinningCase> {};

TEST_P(StatusThinning, EveryTenthFileAndEveryFolderEnd) {
    const ThinningCase& c = GetParam();
    // With no files to write, nothing else would create the folder, and the 0-file case would test
    // a missing folder instead of an empty one.
    MakeDir("top");
    for (int i = 0; i < c.TopFiles; ++i) {
        Write("top/f" + std::to_string(i));
    }
    for (int i = 0; i < c.SubFiles; ++i) {
        Write("top/sub/g" + std::to_string(i));
    }
    ScanDirectory(&Context, At("top"), "*.*");
    EXPECT_EQ(Context.FileCount, c.TopFiles + c.SubFiles);
    EXPECT_EQ(Sink.StatusTexts, c.StatusTexts);
}

// A text is due at each multiple of ten and at the end of each folder, even if it repeats the last
// one: with 10 files the tenth file and the folder's end both report 10. With 5 and 6, the fifth
// file of "sub" makes 10, the end of "sub" reports 11, and the end of "top" reports 11 again.
INSTANTIATE_TEST_SUITE_P(
    Walk, StatusThinning,
    ::testing::Values(
        ThinningCase{0, 0, {"0 files processed"}}, ThinningCase{9, 0, {"9 files processed"}},
        ThinningCase{10, 0, {"10 files processed", "10 files processed"}},
        ThinningCase{25, 0, {"10 files processed", "20 files processed", "25 files processed"}},
        ThinningCase{5, 6, {"10 files processed", "11 files processed", "11 files processed"}}));

TEST_F(Walk, LinkLoopEnds) {
    Write("top/a/f.txt");
    ASSERT_EQ(symlink(At("top").c_str(), At("top/a/back").c_str()), 0);
    // A relative target is resolved from the folder holding the link, so this one leads from "a"
    // back to "top".
    ASSERT_EQ(symlink("..", At("top/a/up").c_str()), 0);
    ASSERT_EQ(symlink(".", At("top/self").c_str()), 0);
    ScanDirectory(&Context, At("top"), "*.*");
    EXPECT_THAT(Lines(), ElementsAre(At("top/a/f.txt")));
}

TEST_F(Walk, LinkToFileIsListedAsAFile) {
    Write("top/real.txt");
    ASSERT_EQ(symlink("real.txt", At("top/alias.txt").c_str()), 0);
    ScanDirectory(&Context, At("top"), "*.*");
    EXPECT_EQ(Lines(), ExpectedWalk(At("top"), At("top")));
    EXPECT_EQ(Context.FileCount, 2);
}

class WalkAcrossMounts : public ScanTest {
protected:
    void TearDown() override {
        // The replaced mount table is held outside the fixture and would otherwise still rule the
        // walks of later tests.
        platform::ResetDrivesForTests();
        ScanTest::TearDown();
    }
};

TEST_F(WalkAcrossMounts, MountPointOfAnotherFileSystemIsNotEntered) {
    Write("top/own.txt");
    Write("top/other/inside.txt");
    Write("top/stays/kept.txt");
    // Nothing is really mounted: "other" is a plain folder, and the table alone makes it a mount
    // point. "stays" shows that ordinary subfolders are still entered.
    platform::SetMountsForTests("/dev/vda1 / ext4 rw 0 0\n"
                                "/dev/vdb1 " +
                                At("top/other") + " ext4 rw 0 0\n");
    ScanDirectory(&Context, At("top"), "*.*");
    EXPECT_THAT(Lines(), ElementsAre(At("top/own.txt"), At("top/stays/kept.txt")));
}

TEST_F(WalkAcrossMounts, AWalkStartedOnAPseudoFileSystemListsNothing) {
    // A configuration holding /proc/self: its files stand for kernel state, and some (a
    // process's pagemap) read without end though listed as empty files.
    platform::SetMountsForTests("/dev/vda1 / ext4 rw 0 0\n"
                                "proc /proc proc rw 0 0\n");
    // The real folder is read here. Unlike a mount point met on the way down, the refused folder
    // is the starting one itself.
    ScanDirectory(&Context, "/proc/self", "*.*");
    EXPECT_THAT(Lines(), IsEmpty());
    EXPECT_EQ(Context.FileCount, 0);
}

TEST_F(WalkAcrossMounts, EveryWalkTakesTheMountTableAsItStandsThen) {
    Write("top/own.txt");
    Write("top/other/inside.txt");
    const std::string table = At("mounts");
    const std::string withOther =
        "/dev/vda1 / ext4 rw 0 0\n/dev/vdb1 " + At("top/other") + " ext4 rw 0 0\n";
    Write("mounts", withOther);
    // The table file lies beside "top", not in it, so the walks below never list it.
    platform::SetMountsFileForTests(table);
    ScanDirectory(&Context, At("top"), "*.*");
    EXPECT_THAT(Lines(), ElementsAre(At("top/own.txt")));
    // Unmounted since: its folder is walked as any other.
    Write("mounts", "/dev/vda1 / ext4 rw 0 0\n");
    // Only the lines are cleared; FileCount keeps growing over the three walks and is therefore
    // not checked.
    Context.FileLines->Clear();
    ScanDirectory(&Context, At("top"), "*.*");
    EXPECT_THAT(Lines(), ElementsAre(At("top/own.txt"), At("top/other/inside.txt")));
    // Mounted again: left out again.
    Write("mounts", withOther);
    Context.FileLines->Clear();
    ScanDirectory(&Context, At("top"), "*.*");
    EXPECT_THAT(Lines(), ElementsAre(At("top/own.txt")));
}

// The system's own table, in a mount namespace of a child process: a file system mounted or
// unmounted after the program read the table is seen by the next walk.
TEST_F(WalkAcrossMounts, TheNextWalkSeesWhatWasMountedAndUnmountedSince) {
    Write("top/own.txt");
    Write("top/other/inside.txt");
    // The mounts are made in a child so that the test program's own mount namespace stays as it
    // is.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A mount namespace alone needs privilege; where that is refused, a new user namespace
        // gives the child the rights it needs. Making all mounts private then keeps the later
        // mount and unmount from spreading to the parent's namespace.
        if ((unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            // _exit skips destructors and exit handlers, which would otherwise remove the
            // temporary folder the parent still uses or write buffered output twice. Code 2 means
            // the setup was not possible and becomes a skip.
            _exit(2);
        }
        platform::ResetDrivesForTests(); // the table of the child's own namespace
        const auto walk = [this] {
            Context.FileLines->Clear();
            ScanDirectory(&Context, At("top"), "*.*");
            return Lines();
        };
        const std::vector<std::string> whole = {At("top/own.txt"), At("top/other/inside.txt")};
        // A failed expectation in the child would not reach the parent's results, so each walk has
        // a bit of its own in the exit code. If the first two walks fail, the code is 8 + 16 = 24;
        // no sum of these bits can be 2.
        int failed = walk() == whole ? 0 : 8;
        if (mount("none", At("top/other").c_str(), "tmpfs", 0, nullptr) != 0) {
            _exit(2);
        }
        // This file lives on the tmpfs, which also hides inside.txt, so neither may be listed
        // while it is mounted. It goes away with the unmount, after which the first list must hold
        // again.
        Write("top/other/on-the-mount.txt");
        failed |= walk() == std::vector<std::string>{At("top/own.txt")} ? 0 : 16;
        if (umount(At("top/other").c_str()) != 0) {
            _exit(2);
        }
        failed |= walk() == whole ? 0 : 32;
        _exit(failed);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code to read.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) {
        GTEST_SKIP() << "no mount namespace of its own can be had here";
    }
    // 8: the first walk, 16: after the mount, 32: after the unmount.
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
