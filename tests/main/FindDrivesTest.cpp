// The drive lists: count + 10 letters examined, removable drives apart, 15 letters a list.
#include <filesystem>
#include <unistd.h>

#include "MainWindowTest.h"
#include "platform/Drives.h"

namespace {

using platform::TDrive;

// The drive table has to be set before Start(), because the start is what makes the lists the
// tests read.
class FindDrivesTest : public MainWindowTest {};

TDrive Fixed(char letter) {
    return {letter, std::string("/mnt/") + letter, platform::DRIVE_FIXED};
}

struct Case {
    const char* Name;
    std::vector<TDrive> Drives;
    const char* Removable;
    const char* Other;
};

TEST_F(FindDrivesTest, ListsFromTheDriveTable) {
    // In the first case 4 drives + 10 give 14 letters, A to N, so Z is not reached. In the second,
    // 3 + 10 give 13, so M is the last letter and N falls out. In the third, F with DRIVE_UNKNOWN
    // is left out, while G with the plain number 7 is listed.
    const Case cases[] = {
        {"A C D Z: count 4, A to N",
         {{'A', "/media/a", platform::DRIVE_REMOVABLE},
          {'C', "/", platform::DRIVE_FIXED},
          {'D', "/media/cd", platform::DRIVE_CDROM},
          {'Z', "/net", platform::DRIVE_REMOTE}},
         "A",
         "CD"},
        {"C M N: count 3, A to M",
         {{'C', "/", platform::DRIVE_FIXED}, Fixed('M'), Fixed('N')},
         "",
         "CM"},
        {"every other type and unknown ones",
         {{'C', "/", platform::DRIVE_FIXED},
          {'E', "/run/ram", platform::DRIVE_RAMDISK},
          {'F', "/f", platform::DRIVE_UNKNOWN},
          {'G', "/g", 7}},
         "",
         "CEG"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        platform::SetDrivesForTests(test.Drives);
        // Started anew for each case, so that the lists come from the table just set.
        TLogoAppForm& window = Start();
        EXPECT_STREQ(window.RemovableDrives, test.Removable);
        EXPECT_STREQ(window.OtherDrives, test.Other);
    }
}

TEST_F(FindDrivesTest, AtMostFifteenLettersAList) {
    std::vector<TDrive> drives{{'C', "/", platform::DRIVE_FIXED}};
    // C to Z and A make 25 drives, enough for the whole alphabet to be examined, so the limit of
    // 15 is what ends the list at Q.
    for (char letter = 'D'; letter <= 'Z'; ++letter)
        drives.push_back(Fixed(letter));
    drives.push_back({'A', "/media/a", platform::DRIVE_REMOVABLE});
    platform::SetDrivesForTests(drives);
    TLogoAppForm& window = Start();
    EXPECT_STREQ(window.OtherDrives, "CDEFGHIJKLMNOPQ");
    EXPECT_STREQ(window.RemovableDrives, "A");
}

// A start-up in a removed directory ends before the drive lists (StartUpTest): here the
// directory goes after the start, and the lists are made again.
TEST_F(FindDrivesTest, FailedDriveSelectionExaminesAToJ) {
    platform::SetDrivesForTests({{'C', "/", platform::DRIVE_FIXED}, Fixed('J'), Fixed('K')});
    TLogoAppForm& window = Start();
    // Three drives give the letters A to M, which take in K.
    ASSERT_STREQ(window.OtherDrives, "CJK");
    std::filesystem::create_directory(PathOf("gone"));
    // The process must be inside the directory when it is removed; its current directory then no
    // longer exists.
    ASSERT_EQ(chdir(PathOf("gone").c_str()), 0);
    std::filesystem::remove(PathOf("gone"));
    // Makes sure the selection really fails. The count is then 0, and 0 + 10 letters end at J, so
    // K drops out of the list.
    ASSERT_EQ(platform::SelectDrive(platform::GetCurrentDrive()), 0);
    window.FindDrives();
    EXPECT_STREQ(window.OtherDrives, "CJ");
    EXPECT_STREQ(window.RemovableDrives, "");
}

} // namespace
