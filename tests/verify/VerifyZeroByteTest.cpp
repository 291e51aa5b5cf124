// Hash files made elsewhere whose names hold a zero byte: such a name names no file.
#include <QPlainTextEdit>

#include "ChildWidget.h"
#include "VerifyFixture.h"

namespace {

const std::string Zero(1, '\0');

class VerifyZeroByte : public VerifyTest {
protected:
    void SetUp() override {
        VerifyTest::SetUp();
        Data = PathOf("data");
        Start();
    }

    // The hash file of the header over `folders`, the lines, and an end line.
    std::string HashFile(const std::string& folders, const std::vector<std::string>& lines) {
        std::vector<std::string> all = {"# BEGINQORB - 0.6", "$ DIRS - " + folders,
                                        "$ FILES - *.*;"};
        all.insert(all.end(), lines.begin(), lines.end());
        all.push_back("# ENDQORB - " + std::to_string(lines.size()));
        return WriteHashFile("check.kdh", all);
    }

    std::string Data;
};

TEST_F(VerifyZeroByte, AStoredPathHoldingAZeroIsDeletedNotTheFileBeforeTheZero) {
    const std::string a = Write("data/a.txt", "a");
    const std::string stored = HashLine(a) + Zero + ".junk";
    Verify(HashFile(Data + ";", {stored}));
    EXPECT_EQ(TabCaption(0), "Modified files: 0");
    EXPECT_EQ(TabCaption(1), "Deleted files: 1");
    EXPECT_EQ(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit2")).size(), 1u);
    // a.txt itself was never listed: it is added.
    EXPECT_EQ(TabCaption(2), "Added files: 1");
    EXPECT_EQ(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit3")), std::vector<std::string>{a});
}

TEST_F(VerifyZeroByte, AFolderTextHoldingAZeroWalksNothing) {
    // Cut at the zero, the text would name data, and data\0x/sub data again, level after level.
    Write("data/a.txt", "a");
    Write("data/sub/b.txt", "b");
    Verify(HashFile(Data + Zero + "x;", {}));
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_EQ(TabCaption(2), "Added files: 0");
    EXPECT_TRUE(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit3")).empty());
    EXPECT_EQ(Status(), "No modified file");
}

} // namespace
