// The replacement of a file's whole content: nothing reaches the target before the commit, and
// a failed write, sync or refused name leaves the old content and no new file.
#include "PlatformFixture.h"

#include <gmock/gmock.h>

#include "platform/FileReplacement.h"

#include <cerrno>
#include <sys/stat.h>

using platform::TFileReplacement;
using ::testing::ElementsAre;

namespace {

// Reports failure as write(2) does, -1 with errno set, so the full-disk path runs without filling
// a disk.
ssize_t FailingWrite(int, const void*, std::size_t) {
    errno = ENOSPC;
    return -1;
}

int FailingSync(int) {
    errno = EIO;
    return -1;
}

// A file system without modes, as some network and user-space ones are.
int RefusedMode(int, mode_t) {
    errno = EPERM;
    return -1;
}

class FileReplacementTest : public PlatformTest {
protected:
    void TearDown() override {
        platform::SetWriteHook(nullptr);
        platform::SetSyncHook(nullptr);
        platform::SetModeHook(nullptr);
        PlatformTest::TearDown();
    }
};

TEST_F(FileReplacementTest, TheTargetChangesOnlyAtTheCommit) {
    const std::string path = Write("data", "old");
    TFileReplacement file;
    ASSERT_EQ(file.Open(path), TFileReplacement::orOpened);
    EXPECT_EQ(file.Target(), path);
    ASSERT_TRUE(file.Write("new content", 11));
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(NamesIn(Root).size(), 2u) << "the new file stands beside the target";
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(ReadBytes(path), "new content");
    EXPECT_THAT(NamesIn(Root), ElementsAre("data"));
}

// Where no mode can be given, a new file is still made, as private as it was created; an
// existing file, whose mode would be lost, keeps its old content.
TEST_F(FileReplacementTest, AModeThatCannotBeGivenFailsOnlyTheReplacementOfAFile) {
    platform::SetModeHook(RefusedMode);
    const std::string fresh = At("fresh");
    TFileReplacement made;
    ASSERT_EQ(made.Open(fresh), TFileReplacement::orOpened);
    ASSERT_TRUE(made.Write("new", 3));
    EXPECT_TRUE(made.Commit());
    EXPECT_EQ(ReadBytes(fresh), "new");
    struct stat st {};
    ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    const std::string old = Write("old", "old");
    TFileReplacement replaced;
    ASSERT_EQ(replaced.Open(old), TFileReplacement::orOpened);
    ASSERT_TRUE(replaced.Write("new", 3));
    EXPECT_FALSE(replaced.Commit());
    EXPECT_EQ(ReadBytes(old), "old");
    EXPECT_THAT(NamesIn(Root), ::testing::UnorderedElementsAre("fresh", "old"));
}

TEST_F(FileReplacementTest, FailedWriteSyncOrDiscardLeavesTheOldContentAndNoNewFile) {
    const std::string path = Write("data", "old");
    for (int failure = 0; failure < 3; ++failure) {
        platform::SetWriteHook(failure == 0 ? FailingWrite : nullptr);
        platform::SetSyncHook(failure == 1 ? FailingSync : nullptr);
        TFileReplacement file;
        ASSERT_EQ(file.Open(path), TFileReplacement::orOpened);
        EXPECT_EQ(file.Write("new", 3), failure != 0) << failure;
        if (failure == 2)
            file.Discard();
        EXPECT_FALSE(file.Commit()) << failure;
        EXPECT_EQ(ReadBytes(path), "old") << failure;
        EXPECT_THAT(NamesIn(Root), ElementsAre("data")) << failure;
    }
}

TEST_F(FileReplacementTest, OnlyAWritableRegularFileOrAMissingOneIsReplaced) {
    const std::string readOnly = Write("read-only", "kept");
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    ASSERT_EQ(::mkfifo(At("fifo").c_str(), 0644), 0);
    MakeDir("folder");
    for (const char* name : {"folder", "fifo", "no-folder/file"}) {
        TFileReplacement file;
        EXPECT_EQ(file.Open(At(name)), TFileReplacement::orRefused) << name;
    }
    TFileReplacement file;
    if (::access(readOnly.c_str(), W_OK) != 0) { // root may write any file
        EXPECT_EQ(file.Open(readOnly), TFileReplacement::orRefused);
    }
    EXPECT_EQ(file.Open(At("missing")), TFileReplacement::orOpened);
    file.Discard();
    EXPECT_EQ(ReadBytes(readOnly), "kept");
    EXPECT_EQ(NamesIn(Root).size(), 3u);
}

} // namespace
