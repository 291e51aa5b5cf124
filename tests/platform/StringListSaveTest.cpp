// Saving replaces the file atomically: a failed save leaves the old file whole and no
// temporary file; links, modes and folders that admit no new file are respected.
#include "PlatformFixture.h"

#include <gmock/gmock.h>

#include "platform/Exceptions.h"
#include "platform/StringList.h"

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::TStringList;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

TStringList ListOf(std::initializer_list<std::string> lines) {
    TStringList list;
    for (const std::string& line : lines)
        list.Add(line);
    return list;
}

// Saves and expects the create error with the name as given.
void ExpectCreateError(const TStringList& list, const std::string& path) {
    // An exception of another type passes this handler and fails the calling test.
    try {
        list.SaveToFile(path);
        ADD_FAILURE() << "saved " << path;
    } catch (const platform::EFCreateError& e) {
        EXPECT_EQ(std::string(e.what()), "Impossible de créer le fichier " + path);
    }
}

// Uses lstat so that a link is reported as a link; stat would follow it and hide whether a save
// had replaced it by a regular file.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode;
}

// Runs `body` in a child process without root's power over permissions; the child's exit
// code is 0 when `body` returned true.
int RunUnprivileged(const std::function<bool()>& body) {
    // The child works on a copy of the memory but on the same disk. Its verdict can therefore come
    // back only through the exit code, while the parent checks the files afterwards. It ends by
    // _exit, which skips the exit handlers and buffered output inherited from the test runner.
    pid_t pid = ::fork();
    if (pid == 0) {
        bool ok = false;
        try {
            // The group is dropped before the user, because setgid is no longer permitted once
            // setuid has given up root. A user other than root skips both calls and runs `body`
            // with the rights it has.
            ok = (::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0)) && body();
        } catch (...) {
            ok = false; // the child never returns into the test runner
        }
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // 100 stands for a child ended by a signal, distinct from the 0 and 1 it can exit with.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST_F(PlatformTest, SaveWritesEveryLineWithCrLf) {
    ListOf({"a", "", "b"}).SaveToFile("relative.txt");
    // The empty middle line still gets its own CR LF, while an empty list gives zero bytes and not
    // a lone line end.
    EXPECT_EQ(ReadBytes(At("relative.txt")), "a\r\n\r\nb\r\n");
    ListOf({}).SaveToFile(At("empty.txt"));
    EXPECT_EQ(ReadBytes(At("empty.txt")), "");
    EXPECT_THAT(NamesIn(Root), UnorderedElementsAre("relative.txt", "empty.txt"));
}

TEST_F(PlatformTest, SaveOverAnExistingFileReplacesItWhole) {
    const std::string path = Write("out.txt", "a much longer old content\r\nline 2\r\n");
    // The save puts 5 bytes where 35 stood, so a file overwritten without being cut would still
    // show the old tail.
    ListOf({"new"}).SaveToFile(path);
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    EXPECT_THAT(NamesIn(Root), ElementsAre("out.txt"));
}

TEST_F(PlatformTest, SaveIntoAMissingFolderRaisesTheCreateErrorAndLeavesNothing) {
    ExpectCreateError(ListOf({"x"}), At("missing/out.txt"));
    // A relative name with two missing folders: the save makes no parents, and the message repeats
    // the name as given, not as an absolute path.
    ExpectCreateError(ListOf({"x"}), "missing/deeper/out.txt");
    EXPECT_TRUE(NamesIn(Root).empty());
}

TEST_F(PlatformTest, SaveOverAFolderOrADeviceRaisesTheCreateError) {
    MakeDir("log/inside");
    ExpectCreateError(ListOf({"x"}), At("log"));
    EXPECT_THAT(NamesIn(Root), ElementsAre("log"));
    EXPECT_THAT(NamesIn(At("log")), ElementsAre("inside"));
    ASSERT_EQ(::mkfifo(At("fifo").c_str(), 0644), 0);
    ExpectCreateError(ListOf({"x"}), At("fifo")); // must not block either
    EXPECT_TRUE(S_ISFIFO(ModeOf(At("fifo"))));
    // The save follows links, so the refusal must come from the device behind the name. The check
    // on /dev/null matters when root runs the test: a rename over it would put a regular file in
    // the device's place.
    if (::symlink("/dev/null", At("null").c_str()) == 0) {
        ExpectCreateError(ListOf({"x"}), At("null"));
        EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null")));
    }
    EXPECT_THAT(NamesIn(Root), UnorderedElementsAre("log", "fifo", "null"));
}

TEST_F(PlatformTest, FailedWriteLeavesTheOldFileByteForByteAndNoTemporary) {
    // Mixed line ends and a byte that is not valid UTF-8: passing this content through a list and
    // back would change it, so equality shows the file was left alone.
    const std::string old = "old line\r\nsecond\n\xff";
    const std::string path = Write("keep.txt", old);
    TStringList big;
    // 10000 lines of at least 58 bytes each make more than 580000 bytes, far above the limit of
    // 4096 set below.
    for (int i = 0; i < 10000; ++i)
        big.Add("a line long enough to pass the file size limit quickly " + std::to_string(i));
    // A file size limit makes the writes fail with EFBIG, whoever runs the test.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit previous {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    struct rlimit limited = previous;
    // Just the soft limit goes down, since an unprivileged process could not raise a lowered hard
    // limit again. With SIGXFSZ ignored, a write past the limit returns an error; the signal's
    // default action would end the test program.
    limited.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    ExpectCreateError(big, path);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &previous), 0);
    // The handler comes back after the limit is lifted, so the default action is never in force
    // while the small limit is.
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_THAT(NamesIn(Root), ElementsAre("keep.txt"));
}

TEST_F(PlatformTest, SaveThroughALinkKeepsTheLinkAndWritesItsTarget) {
    MakeDir("real");
    const std::string target = Write("real/data.txt", "old\r\n");
    // A relative link target is resolved from the folder that holds the link, so "second" leads to
    // "first" and on to real/data.txt under the temporary folder.
    ASSERT_EQ(::symlink("real/data.txt", At("first").c_str()), 0);
    ASSERT_EQ(::symlink("first", At("second").c_str()), 0); // a chain of relative links
    ListOf({"new"}).SaveToFile(At("second"));
    // Renaming a new file onto the name as given would turn "second" into a regular file. Both
    // links must survive, and the new content must appear at the end of the chain.
    EXPECT_TRUE(S_ISLNK(ModeOf(At("second"))));
    EXPECT_TRUE(S_ISLNK(ModeOf(At("first"))));
    EXPECT_TRUE(S_ISREG(ModeOf(target)));
    EXPECT_EQ(ReadBytes(target), "new\r\n");
    EXPECT_THAT(NamesIn(At("real")), ElementsAre("data.txt"));
    EXPECT_THAT(NamesIn(Root), UnorderedElementsAre("real", "first", "second"));
}

TEST_F(PlatformTest, SaveThroughADanglingLinkCreatesItsTarget) {
    MakeDir("real");
    // The link is absolute here, and its target's folder exists while the target does not.
    ASSERT_EQ(::symlink((Root + "/real/new.txt").c_str(), At("link").c_str()), 0);
    ListOf({"made"}).SaveToFile(At("link"));
    EXPECT_TRUE(S_ISLNK(ModeOf(At("link"))));
    EXPECT_EQ(ReadBytes(At("real/new.txt")), "made\r\n");
}

TEST_F(PlatformTest, SaveThroughALinkLoopRaisesTheCreateError) {
    // The links point at each other, so following them has no end; the save must give up with the
    // create error and leave both in place.
    ASSERT_EQ(::symlink("b", At("a").c_str()), 0);
    ASSERT_EQ(::symlink("a", At("b").c_str()), 0);
    ExpectCreateError(ListOf({"x"}), At("a"));
    EXPECT_THAT(NamesIn(Root), UnorderedElementsAre("a", "b"));
}

TEST_F(PlatformTest, SaveKeepsTheModeOfTheFile) {
    for (mode_t mode : {0600, 0640, 0664, 0755}) {
        const std::string path = Write("mode.txt", "old");
        // chmod sets the mode exactly, whatever the umask. With a umask of 022, for instance, a
        // newly made file could not have the group write bit of 0664, so that round shows the mode
        // is carried over.
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ListOf({"new"}).SaveToFile(path);
        // st_mode also holds the file type, which the mask 07777 takes out before the comparison.
        EXPECT_EQ(ModeOf(path) & 07777, mode);
        EXPECT_EQ(ReadBytes(path), "new\r\n");
    }
}

TEST_F(PlatformTest, NewFileTakesTheUmask) {
    // A new file asks for 0666, and 0666 without the bits of 027 is 0640. The umask belongs to the
    // whole process, so it is put back right after the save.
    const mode_t previous = ::umask(027);
    ListOf({"x"}).SaveToFile(At("new.txt"));
    ::umask(previous);
    EXPECT_EQ(ModeOf(At("new.txt")) & 07777, 0640u);
}

TEST_F(PlatformTest, ReadOnlyFileIsNotReplaced) {
    const std::string path = Write("ro.txt", "old");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // Anyone may now make and rename files in the folder, so the refusal can only come from the
    // file's own mode 0444.
    ASSERT_EQ(::chmod(Root.c_str(), 0777), 0);
    EXPECT_EQ(RunUnprivileged([&] {
                  // The child gives true, and so exit code 0, only when the create error was
                  // raised; a save that goes through gives false.
                  try {
                      ListOf({"new"}).SaveToFile(path);
                      return false;
                  } catch (const platform::EFCreateError&) {
                      return true;
                  }
              }),
              0);
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_THAT(NamesIn(Root), ElementsAre("ro.txt"));
}

TEST_F(PlatformTest, FolderWithoutRoomForNewFilesRewritesTheFileInPlace) {
    MakeDir("locked");
    const std::string path = Write("locked/log.txt", "a long old content that is cut\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    // The file stays writable for all, but its folder takes no new names, so a temporary file
    // beside it is impossible. The temporary folder itself gets 0755 so that the unprivileged
    // child can pass through it.
    ASSERT_EQ(::chmod(At("locked").c_str(), 0555), 0);
    ASSERT_EQ(::chmod(Root.c_str(), 0755), 0);
    // A probe before the real check: the temporary folder may lie under a path that user 65534
    // cannot enter, which would fail the save for an unrelated reason.
    if (RunUnprivileged([&] { return ::access(path.c_str(), W_OK) == 0; }) != 0)
        GTEST_SKIP() << "the unprivileged user cannot reach " << path;
    EXPECT_EQ(RunUnprivileged([&] {
                  ListOf({"short", "two"}).SaveToFile(path);
                  return true;
              }),
              0);
    // 12 bytes replace 32, so rewriting in place must also cut the file; otherwise the last 20 old
    // bytes would follow the new lines.
    EXPECT_EQ(ReadBytes(path), "short\r\ntwo\r\n");
    EXPECT_THAT(NamesIn(At("locked")), ElementsAre("log.txt"));
    // A new file cannot be made there at all.
    EXPECT_NE(RunUnprivileged([&] {
                  // With no file to rewrite, the save throws; the catch in RunUnprivileged turns
                  // that into exit code 1.
                  ListOf({"x"}).SaveToFile(At("locked/other.txt"));
                  return true;
              }),
              0);
    EXPECT_THAT(NamesIn(At("locked")), ElementsAre("log.txt"));
}

} // namespace
