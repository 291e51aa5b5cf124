// Every digest either writer puts in a hash file is sha1sum's, over names a shell would trip on.
#include <algorithm>

#include "ProcessFixture.h"
#include "Sha1sum.h"
#include "WalkOrder.h"

namespace {

using ::testing::ElementsAreArray;

class DigestTest : public ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        const std::string names[] = {
            "a b.txt",
            " leading blank",
            "trailing blank ",
            "-rf",
            "--",
            "-n x",
            "\xe9t\xe9.txt",
            "caf\xc3\xa9.doc",
            "\xff\xfe",
            "tab\there",
            "back\\slash",
            "*.*",
            "dir with blank/-sub/\xe0 la ligne",
            "dir with blank/-sub/-",
        };
        // Empty, around the 64-byte block and its padding, around the 64 KiB read buffer.
        const std::size_t sizes[] = {0, 1, 55, 56, 64, 4099, 65535, 65536, 65537, 200000};
        std::size_t next = 0;
        for (const std::string& name : names)
            Write("odd/" + name, Content(sizes[next++ % std::size(sizes)]));
    }
    static std::string Content(std::size_t size) {
        std::string content(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            content[i] = static_cast<char>(i * 131 + i / 7);
        return content;
    }
    // Checks every file line: 40 digits, the TAB at character 41, then the path, in walk order.
    void ExpectSha1sumDigests(const std::vector<std::string>& lines) {
        const std::vector<std::string> walk = ExpectedWalk(PathOf("odd"), PathOf("odd"));
        ASSERT_EQ(lines.size(), walk.size() + 4);
        for (std::size_t i = 0; i < walk.size(); ++i) {
            const std::string& line = lines[i + 3];
            ASSERT_GT(line.size(), 41u) << line;
            EXPECT_EQ(line[40], '\t') << line;
            EXPECT_EQ(line.substr(41), walk[i]);
            EXPECT_EQ(line.substr(0, 40), Sha1sumOf(walk[i])) << walk[i];
            EXPECT_TRUE(std::all_of(line.begin(), line.begin() + 40, [](char c) {
                return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
            }));
        }
    }
};

TEST_F(DigestTest, ProcessDirectoryWritesSha1sumDigests) {
    ProcessDirectory(PathOf("odd"), PathOf("odd.kdh"));
    ExpectSha1sumDigests(LinesOfFile(PathOf("odd.kdh")));
}

TEST_F(DigestTest, ProcessConfigurationWritesSha1sumDigests) {
    ScanContext.Directories->Add(PathOf("odd"));
    ScanContext.Patterns->Add("*.*");
    Window->OutputFile = PathOf("odd.kdh");
    ProcessConfiguration();
    ExpectSha1sumDigests(LinesOfFile(PathOf("odd.kdh")));
}

} // namespace
