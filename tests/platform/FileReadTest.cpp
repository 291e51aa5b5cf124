// Opening for reading and the existence test: only regular files open, and nothing blocks.
#include "PlatformFixture.h"

#include <gmock/gmock.h>

#include "platform/Exceptions.h"
#include "platform/FileRead.h"
#include "platform/StringList.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using platform::TStringList;

namespace {

// The set-up creates an entry of each kind that opening has to tell apart: regular files, a
// folder, a FIFO, and links to a file, to a folder and to nothing. The tests then try these names
// directly or through TStringList, partly with a read function that fails on purpose.
class FileRead : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        Write("file.txt", "content\r\n");
        Write("empty.txt");
        MakeDir("folder");
        ASSERT_EQ(::mkfifo(At("fifo").c_str(), 0644), 0);
        ASSERT_EQ(::symlink("file.txt", At("link-to-file").c_str()), 0);
        ASSERT_EQ(::symlink("folder", At("link-to-folder").c_str()), 0);
        ASSERT_EQ(::symlink("nowhere", At("dangling").c_str()), 0);
    }
    void TearDown() override {
        // Also covers a test that ended before it removed its hook.
        platform::SetReadHook(nullptr);
        PlatformTest::TearDown();
    }
};

// The two answers are kept apart because they can differ: the FIFO exists but does not open.
struct OpenCase {
    std::string Name;
    bool Opens;
    bool Exists;
};

// The same answers by whole name and, during a pass, from the folder of the name before.
class FileReadByFolder : public FileRead, public ::testing::WithParamInterface<bool> {};

TEST_P(FileReadByFolder, OnlyRegularFilesOpenAndFoldersDoNotExist) {
    std::optional<platform::TFolderReadingScope> pass;
    if (GetParam())
        pass.emplace();
    const OpenCase cases[] = {
        {"file.txt", true, true},         {"empty.txt", true, true},
        {"link-to-file", true, true},     {"folder", false, false},
        {"link-to-folder", false, false}, {"fifo", false, true},
        {"missing.txt", false, false},    {"dangling", false, false},
        {"file.txt/below", false, false},
    };
    for (const OpenCase& c : cases) {
        const int fd = platform::OpenForRead(At(c.Name));
        EXPECT_EQ(fd >= 0, c.Opens) << c.Name;
        platform::CloseFile(fd);
        EXPECT_EQ(platform::FileExists(At(c.Name)), c.Exists) << c.Name;
    }
    EXPECT_LT(platform::OpenForRead("/dev/null"), 0);
    EXPECT_TRUE(platform::FileExists("/dev/null"));
    EXPECT_LT(platform::OpenForRead(""), 0);
    EXPECT_FALSE(platform::FileExists(""));
    EXPECT_LT(platform::OpenForRead(At("file.txt") + std::string(1, '\0')), 0);
    const int top = platform::OpenForRead("/proc/self/../../etc/hostname");
    EXPECT_EQ(top >= 0, ::access("/etc/hostname", R_OK) == 0);
    platform::CloseFile(top);
}

INSTANTIATE_TEST_SUITE_P(ByNameAndInAPass, FileReadByFolder, ::testing::Bool());

// The listing a pass takes of a folder stands for the stat of its regular files; a name
// replaced since by a FIFO or by a link is taken as it stands, as by its whole name.
TEST_F(FileRead, APassTakesNamesReplacedSinceItsListingAsTheyStand) {
    Write("tree/first.txt", "1\r\n");
    Write("tree/fifo-now.txt", "2\r\n");
    Write("tree/link-now.txt", "3\r\n");
    const platform::TFolderReadingScope pass;
    const int first = platform::OpenForRead(At("tree/first.txt"));
    EXPECT_GE(first, 0);
    platform::CloseFile(first);
    ASSERT_EQ(::unlink(At("tree/fifo-now.txt").c_str()), 0);
    ASSERT_EQ(::mkfifo(At("tree/fifo-now.txt").c_str(), 0600), 0);
    ASSERT_EQ(::unlink(At("tree/link-now.txt").c_str()), 0);
    ASSERT_EQ(::symlink("first.txt", At("tree/link-now.txt").c_str()), 0);
    EXPECT_LT(platform::OpenForRead(At("tree/fifo-now.txt")), 0);
    const int linked = platform::OpenForRead(At("tree/link-now.txt"));
    EXPECT_GE(linked, 0);
    platform::CloseFile(linked);
}

// A pass looks names up from the folder it first met under that text; the next pass takes
// the folder that stands under the text by then.
TEST_F(FileRead, APassTakesTheFolderThatStandsWhenItBegins) {
    Write("tree/a.txt", "old\r\n");
    {
        const platform::TFolderReadingScope pass;
        const int fd = platform::OpenForRead(At("tree/a.txt"));
        EXPECT_GE(fd, 0);
        platform::CloseFile(fd);
    }
    ASSERT_EQ(::rename(At("tree").c_str(), At("gone").c_str()), 0);
    Write("tree/b.txt", "new\r\n");
    const platform::TFolderReadingScope pass;
    EXPECT_LT(platform::OpenForRead(At("tree/a.txt")), 0);
    const int fd = platform::OpenForRead(At("tree/b.txt"));
    EXPECT_GE(fd, 0);
    platform::CloseFile(fd);
}

TEST_F(FileRead, DescriptorIsCloseOnExec) {
    const int fd = platform::OpenForRead(At("file.txt"));
    ASSERT_GE(fd, 0);
    // With this flag the descriptor is closed in a child process when it executes another program.
    EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC);
    platform::CloseFile(fd);
}

TEST_F(FileRead, LoadingAFifoOrADeviceFailsAtOnce) {
    // Nobody writes into the FIFO: a blocking open would hang the test here.
    for (const std::string& path : {At("fifo"), std::string("/dev/zero")}) {
        TStringList list;
        list.Add("kept");
        try {
            // /dev/zero has no end, so it must be refused before any reading starts.
            list.LoadFromFile(path);
            ADD_FAILURE() << path;
        } catch (const platform::EFOpenError& e) {
            EXPECT_EQ(std::string(e.what()), "Impossible d'ouvrir le fichier " + path);
        }
        EXPECT_EQ(list.Count(), 1);
    }
}

ssize_t FailingSecondRead(int fd, void* buffer, std::size_t count) {
    // Odd calls deliver at most three bytes and even calls fail. Loading "content\r\n" therefore
    // receives "con" and then EIO. The counter lives on between loads, so the pattern starts
    // afresh only after an even number of calls.
    static int calls = 0;
    if (++calls % 2 == 0) {
        errno = EIO;
        return -1;
    }
    return ::read(fd, buffer, count < 3 ? count : 3);
}

TEST_F(FileRead, ReadFailureWhileLoadingRaisesTheOpenErrorAndKeepsTheList) {
    TStringList list;
    list.Add("kept");
    platform::SetReadHook(FailingSecondRead);
    EXPECT_THROW(list.LoadFromFile(At("file.txt")), platform::EFOpenError);
    platform::SetReadHook(nullptr);
    // Part of the file had been read by then, yet none of it may appear in the list.
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], "kept");
}

TEST_F(FileRead, DeletingRemovesTheFileAndFailsWhereNoneIs) {
    const std::string path = Write("gone.txt", "x");
    EXPECT_TRUE(platform::DeleteFile(path));
    EXPECT_FALSE(platform::FileExists(path));
    EXPECT_FALSE(platform::DeleteFile(path));
    EXPECT_FALSE(platform::DeleteFile(At("folder")));
}

} // namespace
