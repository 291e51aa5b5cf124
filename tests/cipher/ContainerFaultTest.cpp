// Failures while a container is read or written: each gives a negative result, removes the new
// file and leaves a file of the output name as it was.
#include "CipherTestSupport.h"
#include "cipher/EncryptedContainer.h"
#include "platform/FileRead.h"
#include "platform/FileReplacement.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

const char* const Key = "000102030405060708090a0b0c0d0e0f";

// The hooks are plain functions without a context argument, so their counters and target path are
// kept at file scope. A counter must be back at 0 before a run whose second call is meant to be
// hit.
int readCalls = 0;
int writeCalls = 0;
std::string changedFile;

// The second read from the input fails, as on a bad sector.
ssize_t FailSecondRead(int fd, void* buffer, std::size_t count) {
    // Just the call that brings the counter to 2 fails; later calls read normally until the
    // counter is reset.
    if (++readCalls == 2) {
        errno = EIO;
        return -1;
    }
    return ::read(fd, buffer, count);
}

// The read that would find the end of the file fails instead.
ssize_t FailAtTheEnd(int fd, void* buffer, std::size_t count) {
    // Data and genuine errors pass through unchanged. Only a return of 0, the end of the file, is
    // turned into EIO, so this hook needs no counter.
    const ssize_t n = ::read(fd, buffer, count);
    if (n != 0)
        return n;
    errno = EIO;
    return -1;
}

// Another program cuts the file short while it is read.
ssize_t TruncateBeforeSecondRead(int fd, void* buffer, std::size_t count) {
    if (++readCalls == 2) {
        // 70000 bytes is shorter than both files this is used on: the 196708-byte source and its
        // 196736-byte container.
        EXPECT_EQ(::truncate(changedFile.c_str(), 70000), 0);
    }
    return ::read(fd, buffer, count);
}

// Another program appends to the file while it is read.
ssize_t AppendBeforeSecondRead(int fd, void* buffer, std::size_t count) {
    if (++readCalls == 2) {
        const int out = ::open(changedFile.c_str(), O_WRONLY | O_APPEND);
        // 17 bytes are one whole block and one byte more. Up to 15 extra bytes after a container's
        // last block are ignored on decryption, so a smaller addition would not be a clear change
        // there.
        EXPECT_EQ(::write(out, "0123456789abcdef0", 17), 17);
        ::close(out);
    }
    return ::read(fd, buffer, count);
}

// The first write goes through, so the failure comes when part of the new output has already been
// written.
ssize_t FailSecondWrite(int fd, const void* buffer, std::size_t count) {
    if (++writeCalls == 2) {
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, buffer, count);
}

ssize_t FailEveryWrite(int, const void*, std::size_t) {
    errno = ENOSPC;
    return -1;
}

// Here the data is written without error and the failure comes only from the sync.
int FailSync(int) {
    errno = EIO;
    return -1;
}

class ContainerFaultTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        readCalls = writeCalls = 0;
        // 196708 bytes, long enough that a run makes a second read and a second write for the
        // hooks to act on.
        Source = Pattern(3 * 65536 + 100);
        WriteFile("big", Source);
        // Made before a test sets its hooks, so this run is neither disturbed nor counted. It
        // gives every test an input for decryption and an existing output for encryption to
        // preserve.
        ASSERT_EQ(CryptFile(Path("big"), Key, 'E'), 0);
        changedFile = Path("big");
    }

    // Runs CryptFile with standard output captured; checks that only `names` remain.
    int32_t Run(const std::string& name, char mode, const std::string& expectedText,
                const std::vector<std::string>& names) {
        testing::internal::CaptureStdout();
        const int32_t result = CryptFile(Path(name), Key, mode);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), expectedText);
        // Names() includes dot files, so a temporary file left behind by a failed run shows up as
        // an extra name.
        EXPECT_EQ(Names(), names);
        return result;
    }

    Bytes Source;
};

TEST_F(ContainerFaultTest, ReadFailureInMidFileGivesMinusThirteenBothWays) {
    const Bytes container = ReadFile("big.wyb");
    platform::SetReadHook(FailSecondRead);
    EXPECT_EQ(
        Run("big", 'E', "Error reading from input file: " + Path("big") + "\n", {"big", "big.wyb"}),
        -13);
    EXPECT_EQ(ReadFile("big.wyb"), container);

    // The encryption above has taken the counter to 2 or beyond, so without this reset the hook
    // would not fail again.
    readCalls = 0;
    // Content that differs from the decrypted data shows whether the old output was really kept.
    const Bytes precious = Pattern(99, 3);
    WriteFile("big", precious);
    EXPECT_EQ(Run("big.wyb", 'D', "Error reading from input file: " + Path("big.wyb") + "\n",
                  {"big", "big.wyb"}),
              -13);
    EXPECT_EQ(ReadFile("big"), precious);
}

TEST_F(ContainerFaultTest, ReadFailureAtTheEndOfTheFileGivesMinusThirteen) {
    platform::SetReadHook(FailAtTheEnd);
    EXPECT_EQ(
        Run("big", 'E', "Error reading from input file: " + Path("big") + "\n", {"big", "big.wyb"}),
        -13);
    EXPECT_EQ(Run("big.wyb", 'D', "Error reading from input file: " + Path("big.wyb") + "\n",
                  {"big", "big.wyb"}),
              -13);
}

TEST_F(ContainerFaultTest, ReadFailureOfTheFirstBlocksIsNoShortContainer) {
    // 48 bytes are an IV and two blocks, a size that passes the length checks. The failure must
    // therefore give -13, not the -9 or -10 of a container that is too short.
    WriteFile("small.wyb", Pattern(48));
    platform::SetReadHook(FailSecondRead);
    readCalls = 1; // the first read of the run fails
    EXPECT_EQ(Run("small.wyb", 'D', "Error reading from input file: " + Path("small.wyb") + "\n",
                  {"big", "big.wyb", "small.wyb"}),
              -13);
}

TEST_F(ContainerFaultTest, SourceThatChangesWhileReadGivesMinusThirteen) {
    for (auto hook : {TruncateBeforeSecondRead, AppendBeforeSecondRead}) {
        // The hook of the previous pass has cut or extended the file, so it is restored first.
        WriteFile("big", Source);
        readCalls = 0;
        platform::SetReadHook(hook);
        EXPECT_EQ(Run("big", 'E', "Error reading from input file: " + Path("big") + "\n",
                      {"big", "big.wyb"}),
                  -13);
    }
    platform::SetReadHook(nullptr);
    WriteFile("big", Source);
    ASSERT_EQ(CryptFile(Path("big"), Key, 'E'), 0);
    // From here the hooks change the container, which is now the input, instead of the plain file.
    changedFile = Path("big.wyb");
    for (auto hook : {TruncateBeforeSecondRead, AppendBeforeSecondRead}) {
        // Builds a whole container again, since the previous pass left it truncated or extended.
        ASSERT_EQ(CryptFile(Path("big"), Key, 'E'), 0);
        readCalls = 0;
        platform::SetReadHook(hook);
        EXPECT_EQ(Run("big.wyb", 'D', "Error reading from input file: " + Path("big.wyb") + "\n",
                      {"big", "big.wyb"}),
                  -13);
        platform::SetReadHook(nullptr);
        EXPECT_EQ(ReadFile("big"), Source);
    }
}

TEST_F(ContainerFaultTest, WriteFailureInMidFileGivesMinusSevenAndMinusEleven) {
    platform::SetWriteHook(FailSecondWrite);
    const std::string message = "Error writing to output file: " + Path("big.wyb") + "\n";
    const Bytes container = ReadFile("big.wyb");
    EXPECT_EQ(Run("big", 'E', message, {"big", "big.wyb"}), -7);
    EXPECT_EQ(ReadFile("big.wyb"), container);

    // Encryption used up the count; decryption needs its own second write to fail.
    writeCalls = 0;
    EXPECT_EQ(Run("big.wyb", 'D', "Error writing to output file: " + Path("big") + "\n",
                  {"big", "big.wyb"}),
              -11);
    EXPECT_EQ(ReadFile("big"), Source);
}

TEST_F(ContainerFaultTest, FailureWhenTheOutputIsClosedGivesMinusEightAndMinusTwelve) {
    // 20 bytes give a container of 16 + 32 = 48 bytes. With so little output the failure is
    // reported on closing, as -8 or -12, and not in mid-file as -7 or -11.
    WriteFile("small", Pattern(20));
    ASSERT_EQ(CryptFile(Path("small"), Key, 'E'), 0);
    const Bytes container = ReadFile("small.wyb");
    const std::vector<std::string> names = {"big", "big.wyb", "small", "small.wyb"};
    for (bool syncFails : {false, true}) {
        // One hook is set per pass and the other cleared: first the writes fail, then the sync.
        platform::SetWriteHook(syncFails ? nullptr : FailEveryWrite);
        platform::SetSyncHook(syncFails ? FailSync : nullptr);
        EXPECT_EQ(
            Run("small", 'E', "Error writing to output file: " + Path("small.wyb") + "\n", names),
            -8);
        EXPECT_EQ(ReadFile("small.wyb"), container);
        EXPECT_EQ(
            Run("small.wyb", 'D', "Error writing to output file: " + Path("small") + "\n", names),
            -12);
        EXPECT_EQ(ReadFile("small"), Pattern(20));
    }
}

} // namespace
