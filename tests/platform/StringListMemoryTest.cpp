// Loading a text that cannot be held in memory: refused with the open error, the list unchanged,
// and without reading what cannot be kept.
#include "PlatformFixture.h"

#include "platform/Exceptions.h"
#include "platform/FileRead.h"
#include "platform/StringList.h"

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using platform::TStringList;

namespace {

std::size_t bytesRead = 0;

// Counts what is read through the real read(2).
ssize_t CountingRead(int fd, void* buffer, std::size_t count) {
    const ssize_t n = ::read(fd, buffer, count);
    if (n > 0)
        bytesRead += static_cast<std::size_t>(n);
    return n;
}

// A file that reads as zeros without end, whatever size it claims.
ssize_t EndlessZeros(int, void* buffer, std::size_t count) {
    std::memset(buffer, 0, count);
    bytesRead += count;
    return static_cast<ssize_t>(count);
}

class StringListMemory : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        bytesRead = 0;
        Kept.Add("kept");
    }
    void TearDown() override {
        platform::SetReadHook(nullptr);
        platform::SetTextMemoryLimitForTests(0);
        PlatformTest::TearDown();
    }
    // Loads the file into Kept; the open error's text, "" when it loaded.
    std::string Load(const std::string& path) {
        try {
            Kept.LoadFromFile(path);
            return "";
        } catch (const platform::EFOpenError& e) {
            return e.what();
        }
    }
    void ExpectUnchanged() const {
        ASSERT_EQ(Kept.Count(), 1);
        EXPECT_EQ(Kept[0], "kept");
    }

    TStringList Kept;
};

TEST_F(StringListMemory, ASparseFileOfATerabyteIsRefusedUnread) {
    constexpr off_t terabyte = off_t(1) << 40;
    if (static_cast<double>(::sysconf(_SC_PHYS_PAGES)) *
            static_cast<double>(::sysconf(_SC_PAGESIZE)) >=
        2.0 * static_cast<double>(terabyte))
        GTEST_SKIP() << "this machine could hold a terabyte of text";
    const std::string path = Write("sparse.kdh");
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    const bool grown = ::ftruncate(fd, terabyte) == 0;
    ::close(fd);
    if (!grown)
        GTEST_SKIP() << "the temporary folder holds no file of a terabyte";
    platform::SetReadHook(CountingRead);
    EXPECT_EQ(Load(path), "Impossible d'ouvrir le fichier " + path);
    EXPECT_EQ(bytesRead, 0u);
    ExpectUnchanged();
}

TEST_F(StringListMemory, AFileReadingMoreThanCanBeHeldIsRefusedOnceThatMuchIsRead) {
    // It claims nothing (as files of some file systems do) and reads without end.
    constexpr std::size_t limit = 4 << 20;
    platform::SetTextMemoryLimitForTests(limit);
    const std::string path = Write("endless.txt");
    platform::SetReadHook(EndlessZeros);
    EXPECT_EQ(Load(path), "Impossible d'ouvrir le fichier " + path);
    EXPECT_GT(bytesRead, limit);
    EXPECT_LE(bytesRead, 2 * limit);
    ExpectUnchanged();
}

TEST_F(StringListMemory, LinesCountTowardsWhatATextTakes) {
    // 200,000 empty lines are small as bytes but each is a line of the list.
    platform::SetTextMemoryLimitForTests(1 << 20);
    const std::string path = Write("ends.txt", std::string(200000, '\n'));
    EXPECT_EQ(Load(path), "Impossible d'ouvrir le fichier " + path);
    ExpectUnchanged();
}

TEST_F(StringListMemory, ATextThatCanBeHeldLoadsWhole) {
    platform::SetTextMemoryLimitForTests(1 << 20);
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    const std::string path = Write("fits.txt", text);
    EXPECT_EQ(Load(path), "");
    ASSERT_EQ(Kept.Count(), 1000);
    EXPECT_EQ(Kept[999], "line 999");
}

} // namespace
