// The output of CryptFile never replaces its own source, gives no one wider access than the
// source had, and follows a symbolic link only where the kernel follows it for writing.
#include "CipherTestSupport.h"
#include "SharedFolder.h"
#include "cipher/EncryptedContainer.h"
#include "platform/FileReplacement.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Thirty-two hexadecimal digits, which stand for a key of 16 bytes.
const char* const Key = "2B7E151628AED2A6ABF7158809CF4F3C";

// Uses lstat, so a symbolic link is described itself and not its target. A failed call marks the
// test as failed and gives an all-zero record.
struct stat StatOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st;
}

// Permission bits noted at the first write. 0 means that none are noted yet, so a test sets it
// back to 0 before each run it observes.
mode_t modeAtWrite = 0;

// Installed as the write hook: it asks the open descriptor for the mode, so it needs no file name,
// and then writes as usual. Later writes leave the noted mode alone.
ssize_t NotingWrite(int fd, const void* buffer, std::size_t count) {
    struct stat st {};
    if (modeAtWrite == 0 && fstat(fd, &st) == 0)
        modeAtWrite = st.st_mode & 07777;
    return write(fd, buffer, count);
}

class ContainerAccessTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // The mask is fixed because the mode of a newly created file depends on it and would
        // otherwise vary with the shell that starts the tests.
        PreviousMask = umask(022);
    }
    void TearDown() override {
        // The mask belongs to the whole process, so it must not leak into the suites that run
        // next.
        umask(PreviousMask);
        TempFolderTest::TearDown();
    }

    // CryptFile, with what it printed.
    int32_t Crypt(const std::string& name, char mode) {
        testing::internal::CaptureStdout();
        const int32_t result = CryptFile(Path(name), Key, mode);
        Printed = testing::internal::GetCapturedStdout();
        return result;
    }

    mode_t PreviousMask = 0;
    std::string Printed;
};

// The output name leads to the input: through a link, a chain of links or a second name.
struct SourceCase {
    const char* What;
    // 'E' encrypts and 'D' decrypts. The output name follows from it: a.txt gives a.txt.wyb, and
    // b.wyb gives b.
    char Mode;
    const char* Source;
    const char* Output;
    bool HardLink;
};

// GoogleTest finds this by its name and prints the case's title instead of the bytes of the
// struct.
void PrintTo(const SourceCase& c, std::ostream* out) {
    *out << c.What;
}

class OutputIsTheSourceTest : public ContainerAccessTest,
                              public testing::WithParamInterface<SourceCase> {};

TEST_P(OutputIsTheSourceTest, GivesMinusSixAndTouchesNothing) {
    const SourceCase& c = GetParam();
    // In the 'D' case these bytes were not made by an encryption, yet the answer expected is still
    // -6.
    const Bytes source = Pattern(100, 3);
    WriteFile(c.Source, source);
    if (c.HardLink) {
        ASSERT_EQ(link(Path(c.Source).c_str(), Path(c.Output).c_str()), 0);
    } else {
        ASSERT_EQ(symlink(Path(c.Source).c_str(), Path("via").c_str()), 0);
        // The target is relative and resolves from the link's own folder, so the output reaches
        // the source in two steps, through "via".
        ASSERT_EQ(symlink("via", Path(c.Output).c_str()), 0);
    }
    const std::vector<std::string> before = Names();
    const struct stat sourceBefore = StatOf(Path(c.Source));

    EXPECT_EQ(Crypt(c.Source, c.Mode), -6);
    EXPECT_EQ(Printed, "");
    EXPECT_EQ(ReadFile(c.Source), source);
    // Equal content is not enough: a new file with the same bytes would have another inode number.
    EXPECT_EQ(StatOf(Path(c.Source)).st_ino, sourceBefore.st_ino);
    EXPECT_EQ(S_ISLNK(StatOf(Path(c.Output)).st_mode), !c.HardLink);
    EXPECT_EQ(Names(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Names, OutputIsTheSourceTest,
    testing::Values(SourceCase{"ContainerLinkedToTheSource", 'E', "a.txt", "a.txt.wyb", false},
                    SourceCase{"PlaintextLinkedToTheContainer", 'D', "b.wyb", "b", false},
                    SourceCase{"ContainerNamingTheSourceFile", 'E', "a.txt", "a.txt.wyb", true}),
    [](const testing::TestParamInfo<SourceCase>& info) { return info.param.What; });

TEST_F(ContainerAccessTest, NewOutputTakesThePermissionBitsOfItsSource) {
    // 0444 has no write bit at all, and 04755 carries the set-user-ID bit, which must not pass to
    // the output: 04755 & 0777 is 0755.
    for (mode_t mode : {0600, 0640, 0444, 0750, 04755}) {
        SCOPED_TRACE(mode);
        WriteFile("a", Pattern(40));
        ASSERT_EQ(chmod(Path("a").c_str(), mode), 0);
        ASSERT_EQ(Crypt("a", 'E'), 0);
        EXPECT_EQ(StatOf(Path("a.wyb")).st_mode & 07777, mode & 0777);
        // Without this the decryption would meet an existing "a" and would not have to create it
        // with the bits of a.wyb.
        ASSERT_EQ(unlink(Path("a").c_str()), 0);
        ASSERT_EQ(Crypt("a.wyb", 'D'), 0);
        EXPECT_EQ(StatOf(Path("a")).st_mode & 07777, mode & 0777);
        EXPECT_EQ(ReadFile("a"), Pattern(40));
        ASSERT_EQ(unlink(Path("a").c_str()), 0);
        ASSERT_EQ(unlink(Path("a.wyb").c_str()), 0);
    }
}

TEST_F(ContainerAccessTest, OutputIsPrivateWhileItIsWritten) {
    WriteFile("a", Pattern(40));
    ASSERT_EQ(chmod(Path("a").c_str(), 0644), 0);
    platform::SetWriteHook(NotingWrite);
    for (char mode : {'E', 'D'}) {
        SCOPED_TRACE(mode);
        modeAtWrite = 0;
        ASSERT_EQ(Crypt(mode == 'E' ? "a" : "a.wyb", mode), 0);
        EXPECT_EQ(modeAtWrite, 0600u);
        // In the 'D' round "a" is the output, so 0600 must have widened to 0644 by the time
        // CryptFile returns.
        EXPECT_EQ(StatOf(Path("a")).st_mode & 07777, 0644u);
    }
}

TEST_F(ContainerAccessTest, RootKeepsTheOwnerGroupAndModeOfAnExistingOutput) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give the output another user's ownership";
    WriteFile("a", Pattern(40));
    WriteFile("a.wyb", Pattern(7));
    ASSERT_EQ(chown(Path("a.wyb").c_str(), OtherUser, OtherUser), 0);
    ASSERT_EQ(chmod(Path("a.wyb").c_str(), 0604), 0);
    ASSERT_EQ(Crypt("a", 'E'), 0);
    const struct stat st = StatOf(Path("a.wyb"));
    EXPECT_EQ(st.st_uid, OtherUser);
    EXPECT_EQ(st.st_gid, OtherUser);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    // 40 bytes fill three blocks of 16, hence 48, and 16 more bytes are stored with them. Nothing
    // of the old 7-byte file decides the size.
    EXPECT_EQ(st.st_size, 16 + 48);
}

TEST_F(ContainerAccessTest, LinkPlantedInASharedFolderGivesMinusSixInBothDirections) {
    const std::string why = WhyNoPlantedLinks();
    if (!why.empty())
        GTEST_SKIP() << why;
    const std::string shared = MakeSharedFolder(Path("shared"), 0);
    ASSERT_FALSE(shared.empty());
    const Bytes precious = Pattern(300, 8);
    WriteFile("precious", precious);
    WriteFile("shared/r.txt", Pattern(20));
    ASSERT_TRUE(PlantLink(Path("precious"), shared + "/r.txt.wyb", OtherUser));
    EXPECT_EQ(Crypt("shared/r.txt", 'E'), -6);

    WriteFile("c", Pattern(20));
    // The container is made outside the shared folder and moved in, so that decrypting s.wyb has a
    // genuine container to read and the planted link "s" is the obstacle.
    ASSERT_EQ(Crypt("c", 'E'), 0);
    ASSERT_EQ(rename(Path("c.wyb").c_str(), (shared + "/s.wyb").c_str()), 0);
    ASSERT_TRUE(PlantLink(Path("precious"), shared + "/s", OtherUser));
    EXPECT_EQ(Crypt("shared/s.wyb", 'D'), -6);

    EXPECT_EQ(ReadFile("precious"), precious);
    EXPECT_TRUE(S_ISLNK(StatOf(shared + "/r.txt.wyb").st_mode));
    EXPECT_TRUE(S_ISLNK(StatOf(shared + "/s").st_mode));
    // Names lists dot files too, so a temporary file left behind in this folder would show up
    // here.
    EXPECT_EQ(Names(), (std::vector<std::string>{"c", "precious", "shared"}));
}

} // namespace
