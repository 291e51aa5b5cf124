// A save gives no one wider access than the file had: the new file is private while it is
// written, then takes the file's mode, owner and group. A symbolic link is followed only where
// the kernel follows it for writing.
#include "PlatformFixture.h"

#include <gmock/gmock.h>

#include "SharedFolder.h"
#include "platform/Exceptions.h"
#include "platform/FileReplacement.h"
#include "platform/StringList.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using platform::TStringList;
using ::testing::ElementsAre;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;

namespace {

// A list holding just `line`; saved, it makes a file of that line and CR LF, so "new" is read back
// as "new\r\n".
TStringList OneLine(const std::string& line) {
    TStringList list;
    list.Add(line);
    return list;
}

// Uses lstat, so a symbolic link is described itself and not its target; the link test relies on
// that. A failure is recorded against the path and a zeroed struct comes back, so the caller
// carries on.
struct stat StatOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

// What the file being written looked like at its first write.
struct Seen {
    // An empty Name also means that nothing is noted yet, so resetting the struct arms the hook
    // again.
    mode_t Mode = 0;
    std::string Name;
};
// Global because the write hook is a plain function with no argument to carry a context.
Seen seenAtWrite;

ssize_t NotingWrite(int fd, const void* buffer, std::size_t count) {
    struct stat st {};
    // Only the first write after a reset is noted; later ones go straight to write(2).
    if (seenAtWrite.Name.empty() && ::fstat(fd, &st) == 0) {
        seenAtWrite.Mode = st.st_mode & 07777;
        char name[4096];
        const ssize_t n =
            ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), name, sizeof name);
        // readlink does not terminate the text, so its length comes from n. The "?" keeps Name
        // non-empty on failure, which stops a later write from being noted as the first.
        seenAtWrite.Name = n > 0 ? std::string(name, static_cast<std::size_t>(n)) : "?";
        // Keeps what follows the last slash. Without a slash, rfind gives npos, npos + 1 wraps to
        // 0 and nothing is erased.
        seenAtWrite.Name.erase(0, seenAtWrite.Name.rfind('/') + 1);
    }
    return ::write(fd, buffer, count);
}

class StringListAccessTest : public PlatformTest {
protected:
    void SetUp() override {
        // The mask belongs to the whole process: it is fixed here so that the expected modes don't
        // depend on who runs the tests, and given back in TearDown.
        PreviousMask = ::umask(022);
        seenAtWrite = {};
        platform::SetWriteHook(NotingWrite);
    }
    void TearDown() override {
        platform::SetWriteHook(nullptr);
        ::umask(PreviousMask);
    }

    mode_t PreviousMask = 0;
};

TEST_F(StringListAccessTest, NewFileIsPrivateWhileWrittenAndNamedAfterTheProgram) {
    const std::string existing = Write("shared.txt", "old");
    ASSERT_EQ(::chmod(existing.c_str(), 0644), 0);
    for (const std::string& path : {existing, At("new.txt")}) {
        SCOPED_TRACE(path);
        // Without this reset the second path would be checked against what the first save noted.
        seenAtWrite = {};
        OneLine("text").SaveToFile(path);
        EXPECT_EQ(seenAtWrite.Mode, 0600u);
        EXPECT_THAT(seenAtWrite.Name, StartsWith(".qorb-"));
        EXPECT_EQ(StatOf(path).st_mode & 07777, 0644u); // the file's mode, or 0666 less 022
    }
    EXPECT_THAT(NamesIn(Root), UnorderedElementsAre("shared.txt", "new.txt"));
}

TEST_F(StringListAccessTest, RootKeepsTheOwnerAndGroupOfTheFile) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give the file another user's ownership";
    const std::string path = Write("theirs.txt", "old");
    ASSERT_EQ(::chown(path.c_str(), OtherUser, OtherUser), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    OneLine("new").SaveToFile(path);
    const struct stat st = StatOf(path);
    EXPECT_EQ(st.st_uid, OtherUser);
    EXPECT_EQ(st.st_gid, OtherUser);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadBytes(path), "new\r\n");
}

// A user who owns the file, which is in another group: the group is kept only where the user
// belongs to it; otherwise the user's own group, which the file takes, gets no more than
// everyone else.
struct GroupCase {
    const char* What;
    std::vector<gid_t> Groups; // of the user saving, besides their own
    mode_t Mode;
    gid_t ExpectedGroup;
    mode_t ExpectedMode;
};

void PrintTo(const GroupCase& c, std::ostream* out) {
    *out << c.What;
}

class GroupTest : public StringListAccessTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupTest, GroupIsKeptWhereTheUserMayGiveItAndItsBitsGoWhereNot) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file that a user owns in another user's group";
    const GroupCase& c = GetParam();
    // The child below saves as an ordinary user, who must be able to pass through Root and to
    // create and rename files in "open". The chmod calls set these modes whatever the mask is.
    ASSERT_EQ(::chmod(Root.c_str(), 0755), 0);
    MakeDir("open");
    ASSERT_EQ(::chmod(At("open").c_str(), 0777), 0);
    const std::string path = Write("open/log.txt", "old");
    ASSERT_EQ(::chown(path.c_str(), OtherUser, 0), 0);
    ASSERT_EQ(::chmod(path.c_str(), c.Mode), 0);
    // A process that gives up root with setuid cannot take it back, so the save runs in a child
    // while the parent stays root for the checks and the cleanup.
    const pid_t pid = ::fork();
    if (pid == 0) {
        bool saved = false;
        // The order matters: setgroups and setgid need the privilege that setuid gives up. An
        // empty Groups drops every supplementary group inherited from root.
        if (::setgroups(c.Groups.size(), c.Groups.data()) == 0 && ::setgid(OtherUser) == 0 &&
            ::setuid(OtherUser) == 0) {
            // No exception may leave the child, or it would go on running the test framework as a
            // second copy; it ends in _exit with the result as its status.
            try {
                OneLine("new").SaveToFile(path);
                saved = true;
            } catch (...) {
            }
        }
        ::_exit(saved ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const struct stat st = StatOf(path);
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    EXPECT_EQ(st.st_uid, OtherUser);
    EXPECT_EQ(st.st_gid, c.ExpectedGroup);
    EXPECT_EQ(st.st_mode & 07777, c.ExpectedMode);
}

// Outside the group, the group bits are cut to those everyone else has: 0660 gives others 0, so it
// becomes 0600; 0664 gives others 4, so it becomes 0644.
INSTANTIATE_TEST_SUITE_P(
    Groups, GroupTest,
    ::testing::Values(GroupCase{"InTheGroup", {0}, 0660, 0, 0660},
                      GroupCase{"OutsideTheGroup", {}, 0660, OtherUser, 0600},
                      GroupCase{"OutsideTheGroupOfAFileAllMayRead", {}, 0664, OtherUser, 0644}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return info.param.What; });

// A link in a shared folder, saved through by root. The kernel refuses to follow a link there
// unless its owner is the follower or the folder's owner.
struct LinkCase {
    // Also the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* What;
    uid_t LinkOwner;
    uid_t FolderOwner;
    bool TargetExists;
    bool Followed;
};

void PrintTo(const LinkCase& c, std::ostream* out) {
    *out << c.What;
}

class PlantedLinkTest : public StringListAccessTest,
                        public ::testing::WithParamInterface<LinkCase> {};

TEST_P(PlantedLinkTest, LinkIsFollowedOnlyWhereTheKernelFollowsIt) {
    const std::string why = WhyNoPlantedLinks();
    if (!why.empty())
        GTEST_SKIP() << why;
    const LinkCase& c = GetParam();
    const std::string shared = MakeSharedFolder(At("shared"), c.FolderOwner);
    ASSERT_FALSE(shared.empty());
    // The target lies outside the shared folder, so that folder must hold nothing but the link,
    // whether the save succeeds or is refused.
    const std::string target = At("home/notes.txt");
    MakeDir("home");
    if (c.TargetExists)
        Write("home/notes.txt", "mine\r\n");
    const std::string link = shared + "/log.txt";
    ASSERT_TRUE(PlantLink(target, link, c.LinkOwner));

    bool saved = true;
    // Only the create error counts as a refusal; another exception fails the test.
    try {
        OneLine("new").SaveToFile(link);
    } catch (const platform::EFCreateError& e) {
        saved = false;
        EXPECT_EQ(std::string(e.what()), "Impossible de créer le fichier " + link);
    }
    EXPECT_EQ(saved, c.Followed);
    // A save that renamed its new file over the link itself would leave a regular file here.
    EXPECT_TRUE(S_ISLNK(StatOf(link).st_mode));
    EXPECT_THAT(NamesIn(shared), ElementsAre("log.txt"));
    if (c.Followed)
        EXPECT_EQ(ReadBytes(target), "new\r\n");
    else if (c.TargetExists)
        EXPECT_EQ(ReadBytes(target), "mine\r\n");
    else
        EXPECT_TRUE(NamesIn(At("home")).empty());
}

// The follower is root, user 0. OtherUser's link in root's folder matches neither owner and is
// refused, even when dangling; in OtherUser's own folder the same link matches the folder's owner
// and is followed.
INSTANTIATE_TEST_SUITE_P(
    Links, PlantedLinkTest,
    ::testing::Values(LinkCase{"AnotherUsersLink", OtherUser, 0, true, false},
                      LinkCase{"AnotherUsersDanglingLink", OtherUser, 0, false, false},
                      LinkCase{"OwnLink", 0, 0, true, true},
                      LinkCase{"OwnDanglingLink", 0, 0, false, true},
                      LinkCase{"LinkOfTheFoldersOwner", OtherUser, OtherUser, true, true}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return info.param.What; });

} // namespace
