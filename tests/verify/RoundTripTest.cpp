// A hash file written by either writer and verified at once finds every file unchanged.
#include <QLineEdit>
#include <QPlainTextEdit>

#include "ChildWidget.h"
#include "VerifyFixture.h"
#include "scan/ScanContext.h"

namespace {

class RoundTrip : public VerifyTest {
protected:
    void SetUp() override {
        VerifyTest::SetUp();
        Start();
        for (const char* name : {"data/a.txt", "data/with blank.txt", "data/-dash.txt",
                                 "data/caf\xc3\xa9.txt", "data/raw\xff.bin", "data/.hidden",
                                 "data/sub/b.TXT", "data/sub/deeper/c.doc", "data/empty.txt"})
            Write(name, name);
        Write("data/empty.txt", "");
    }

    void ExpectNothingChanged(const std::string& hashFile, int files) {
        Verify(hashFile);
        EXPECT_TRUE(MessageTexts().empty());
        EXPECT_EQ(TabCaption(0), "Modified files: 0");
        EXPECT_EQ(TabCaption(1), "Deleted files: 0");
        EXPECT_EQ(TabCaption(2), "Added files: 0");
        EXPECT_EQ(Child<QLineEdit>(*Results, "Edit1")->text().toStdString(),
                  "Verified files: " + std::to_string(files));
        EXPECT_EQ(Status(), "No modified file");
        EXPECT_EQ(LogSinceStart().back(), "CHECK: NO MODIFIED FILE");
    }
};

TEST_F(RoundTrip, ProcessDirectory) {
    const std::string hashFile = PathOf("data.kdh");
    Seam.AnswerFolder(PathOf("data"));
    Seam.AnswerFile(hashFile);
    Form->Directory->trigger();
    ExpectNothingChanged(hashFile, 9);
}

TEST_F(RoundTrip, ProcessConfiguration) {
    // A configuration of two folders and two patterns, as the configuration commands leave it.
    ScanContext.Directories->Add(PathOf("data/sub"));
    ScanContext.Directories->Add(PathOf("data"));
    ScanContext.Patterns->Add("*.TXT");
    ScanContext.Patterns->Add("*.doc");
    Form->OutputFile = PathOf("configured.kdh");
    Form->Configuration->setEnabled(true);
    Form->Configuration->trigger();
    // data/sub is walked twice: its files have two lines each, and both are struck off.
    ExpectNothingChanged(Form->OutputFile, 9);
}

} // namespace
