// The probe for a medium in removable drives before their files are hashed.
#include <QPlainTextEdit>
#include <filesystem>

#include "ChildWidget.h"
#include "VerifyFixture.h"

namespace {

class VerifyDrives : public VerifyTest {
protected:
    // Drive C is "/", E and F removable drives in the folders usb and card.
    void SetUp() override {
        VerifyTest::SetUp();
        Usb = MakeFolder("usb");
        Card = MakeFolder("card");
        Start({{'C', "/", platform::DRIVE_FIXED},
               {'E', Usb, platform::DRIVE_REMOVABLE},
               {'F', Card, platform::DRIVE_REMOVABLE}});
        ASSERT_EQ(std::string(Form->RemovableDrives), "EF");
    }

    std::string HashFile(const std::string& folders, const std::vector<std::string>& lines) {
        std::vector<std::string> all = {"# BEGINQORB - 0.6", "$ DIRS - " + folders,
                                        "$ FILES - *.*;"};
        all.insert(all.end(), lines.begin(), lines.end());
        all.push_back("# ENDQORB - 0");
        return WriteHashFile("check.kdh", all);
    }

    std::string Usb, Card;
};

TEST_F(VerifyDrives, ARemovableDriveWhoseRootListsNothingHasNoDisk) {
    const auto fixed = Write("data/a", "a");
    Results->show();
    Verify(HashFile(PathOf("data") + ";",
                    {HashLine(fixed), std::string(40, '0') + "\t" + Usb + "/photo.jpg"}));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"No disk in drive E"});
    EXPECT_EQ(Seam.Messages().at(0).Type, platform::mtError);
    EXPECT_FALSE(Results->isVisible());
    EXPECT_EQ(Status(), "VERIFICATION FAILED");
    EXPECT_EQ(LogSinceStart().back(), "VERIFICATION FAILED");
    EXPECT_EQ(Child<QLineEdit>(*Results, "Edit1")->text().toStdString(), "Verified files: 1");
}

TEST_F(VerifyDrives, OnlyTheLinesOnARemovableDriveAreProbed) {
    // E holds its files; F, empty, holds none of the listed ones and is never probed.
    const auto onUsb = Write("usb/photo.jpg", "p");
    const auto fixed = Write("data/a", "a");
    Verify(HashFile(Usb + ";" + PathOf("data") + ";", {HashLine(onUsb), HashLine(fixed)}));
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_EQ(Child<QLineEdit>(*Results, "Edit1")->text().toStdString(), "Verified files: 2");
    EXPECT_EQ(Status(), "No modified file");
    EXPECT_TRUE(Results->isVisible());
}

TEST_F(VerifyDrives, AFileMissingFromAMediumThatHoldsOthersIsDeleted) {
    const auto onCard = Write("card/a", "a");
    const std::string hashFile =
        HashFile(Card + ";", {HashLine(onCard), std::string(40, '0') + "\t" + Card + "/b"});
    Verify(hashFile);
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_EQ(LinesOf(Child<QPlainTextEdit>(*Results, "RichEdit2")),
              std::vector<std::string>{Card + "/b"});
    // Once the root lists nothing, the first line on the drive is refused.
    std::filesystem::remove(onCard);
    Verify(hashFile);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"No disk in drive F"});
}

} // namespace
