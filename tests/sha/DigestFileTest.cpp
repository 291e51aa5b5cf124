// DigestFile: digests of files of many sizes against sha1sum, the -100 and -110 results, and the
// rules that the output is written only on success and the file is closed on every way out.
#include "ShaTestSupport.h"

#include "platform/FileRead.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Forty characters and the terminator make 41 bytes, the size of `output`, so SetUp can copy the
// whole array and EXPECT_STREQ can compare it.
const char untouched[] = "untouched output text, forty characters.";
// The digest of "abc", placed in the engine before each test to show whether DigestFile leaves it,
// empties it or replaces it.
const char rememberedDigest[] = "A9993E364706816ABA3E25717850C26C9CD0D89D";

// Reads through the real read(2), remembering the descriptor; fails read number `failAt`.
int readsSoFar = 0;
int failAt = 0;
int lastFd = -1;

ssize_t CountingRead(int fd, void* buffer, std::size_t count) {
    lastFd = fd;
    // The counter is raised before the comparison, so reads are numbered from 1 and a failAt of 0
    // lets every read through.
    if (++readsSoFar == failAt) {
        errno = EIO;
        return -1;
    }
    return ::read(fd, buffer, count);
}

// fcntl fails with EBADF only when the number is not an open descriptor; any other outcome counts
// as open, and the -1 set by SetUp counts as closed.
bool IsOpen(int fd) {
    return fcntl(fd, F_GETFD) != -1 || errno != EBADF;
}

class DigestFileTest : public CompressionTest {
protected:
    void SetUp() override {
        CompressionTest::SetUp();
        std::memcpy(output, untouched, sizeof output);
        std::memcpy(Sha1Engine.Digest, rememberedDigest, sizeof Sha1Engine.Digest);
        readsSoFar = 0;
        failAt = 0;
        lastFd = -1;
        platform::SetReadHook(CountingRead);
    }
    void TearDown() override {
        // The hook is shared by the whole program, so it is removed before other tests read files.
        platform::SetReadHook(nullptr);
        CompressionTest::TearDown();
    }

    TempFolder folder;
    char output[41];
};

// The sizes lie on both sides of the 64-byte block and of the 65536-byte read piece, and the last
// one takes many reads. Two independent results are compared, that of sha1sum and that of the
// engine fed in one call.
TEST_P(DigestFileTest, FilesOfEverySizeGiveTheDigestOfTheirBytes) {
    for (std::size_t size : {0, 1, 63, 64, 65, 65535, 65536, 65537, 3 * 1024 * 1024 + 17}) {
        const std::string path = folder.Join("file" + std::to_string(size));
        const Bytes bytes = NoiseBytes(size, uint32_t(size));
        WriteFileBytes(path, bytes);
        std::memcpy(output, untouched, sizeof output);

        ASSERT_EQ(DigestFile(&Sha1Engine, output, path.c_str()), 1) << size;
        EXPECT_FALSE(IsOpen(lastFd)) << "the file is closed after a digest";
        EXPECT_EQ(std::string(output), Sha1sumOf(path)) << size << " bytes, against sha1sum";
        EXPECT_EQ(std::string(output), DigestOf(bytes)) << size << " bytes, in one piece";
    }
}

TEST_P(DigestFileTest, TheEmptyFileGivesTheDigestOfNoBytes) {
    const std::string path = folder.Join("empty");
    WriteFileBytes(path, {});
    ASSERT_EQ(DigestFile(&Sha1Engine, output, path.c_str()), 1);
    EXPECT_STREQ(output, "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
}

// Opening the file clears the engine's digest and the result goes to `output` alone. The expected
// output equals the remembered text because the file holds "abc".
TEST_P(DigestFileTest, AnOpenedFileLeavesTheEngineDigestEmpty) {
    const std::string path = folder.Join("some");
    WriteFileBytes(path, BytesOf("abc"));
    ASSERT_EQ(DigestFile(&Sha1Engine, output, path.c_str()), 1);
    EXPECT_STREQ(Sha1Engine.Digest, "");
    EXPECT_STREQ(output, rememberedDigest);
}

TEST_P(DigestFileTest, WhatCannotBeOpenedGivesMinus100AndTouchesNothing) {
    ASSERT_EQ(mkdir(folder.Join("folder").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(folder.Join("fifo").c_str(), 0644), 0);
    folder.Write("file", "bytes");
    // A name holding a zero byte names no file, whatever the text before the zero names.
    const std::string zeroInName("file\0.junk", 10);
    for (const std::string& name :
         {std::string("missing"), std::string("folder"), std::string("fifo"), zeroInName}) {
        alarm(20); // a FIFO without a writer must not block: a hang ends the test program
        EXPECT_EQ(DigestFile(&Sha1Engine, output, folder.Join(name)), -100) << name;
        alarm(0);
        EXPECT_STREQ(output, untouched) << name;
        EXPECT_STREQ(Sha1Engine.Digest, rememberedDigest) << name;
        EXPECT_EQ(readsSoFar, 0) << name;
    }
    EXPECT_EQ(DigestFile(&Sha1Engine, output, ""), -100);
}

TEST_P(DigestFileTest, AFailedReadGivesMinus110ClosesTheFileAndWritesNothing) {
    const std::string path = folder.Join("big");
    // Three full pieces and a last one of 100 bytes, so each of the reads 1 to 4 would return data
    // if it were not made to fail.
    WriteFileBytes(path, NoiseBytes(3 * 65536 + 100, 5));
    for (int failing : {1, 2, 4}) { // the first read, one in mid-file, the one after the end
        readsSoFar = 0;
        failAt = failing;
        EXPECT_EQ(DigestFile(&Sha1Engine, output, path.c_str()), -110) << "read " << failing;
        // The count stops at the failed read, so DigestFile neither retries nor reads on.
        EXPECT_EQ(readsSoFar, failing);
        EXPECT_FALSE(IsOpen(lastFd)) << "read " << failing;
        EXPECT_STREQ(output, untouched) << "read " << failing;
        EXPECT_EQ(Sha1Engine.Digest[0], '\0') << "read " << failing;
    }
}

// A short piece does not end the reading; only a read of zero bytes does, which makes the fourth
// call.
TEST_P(DigestFileTest, ReadsArePiecesOf65536Bytes) {
    const std::string path = folder.Join("pieces");
    WriteFileBytes(path, NoiseBytes(2 * 65536 + 1, 11));
    ASSERT_EQ(DigestFile(&Sha1Engine, output, path.c_str()), 1);
    EXPECT_EQ(readsSoFar, 4) << "two full pieces, one byte, then the end";
}

INSTANTIATE_FOR_BOTH_COMPRESSIONS(DigestFileTest);

} // namespace
