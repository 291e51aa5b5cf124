// The drive lists: the removable drives and all others, among the first count + 10 letters.
#include "main/QorbMain.h"

#include "platform/Drives.h"

namespace {

constexpr int MaxLetters = 15;

void Append(char* list, int& length, char letter) {
    // Letters beyond the fifteenth are dropped, which keeps the index of the closing zero at 15 or
    // less.
    if (length < MaxLetters)
        list[length++] = letter;
}

} // namespace

void TLogoAppForm::FindDrives() {
    const int drive = platform::GetCurrentDrive();
    // Selecting the drive that is already current serves to get the count.
    const int count = platform::SelectDrive(drive);
    int removable = 0;
    int other = 0;
    // A count of 5 checks 15 letters, A to O; the second limit stops at Z.
    for (int j = 0; j < count + 10 && j < 26; ++j) {
        const char letter = static_cast<char>('A' + j);
        switch (platform::GetDriveTypeA(std::string(1, letter) + ":\\")) {
        case platform::DRIVE_UNKNOWN:
        case platform::DRIVE_NO_ROOT_DIR:
            break;
        case platform::DRIVE_REMOVABLE:
            Append(RemovableDrives, removable, letter);
            break;
        default:
            Append(OtherDrives, other, letter);
        }
    }
    // Ends each list as a C string; one without drives becomes empty.
    RemovableDrives[removable] = 0;
    OtherDrives[other] = 0;
    platform::SelectDrive(drive);
}
