// The drive table from the mount table: exclusions, letters, types, and the drive of a path.
#include "PlatformFixture.h"

#include <gmock/gmock.h>

#include "platform/Drives.h"

#include <filesystem>
#include <sstream>
#include <unistd.h>

using platform::TDrive;

namespace {

// An expected drive, compared with what the parser or the lookups give for a mount table. The
// tests write such tables as text with Mount, or set the drives directly, and point the
// block-device folder at a place of their own so that the machine's hardware has no say. These
// settings are shared by the whole process, so the fixtures reset them afterwards. From the table
// follow the letters, the types, the drive holding a path and the current drive.
struct Letter {
    char Name;
    std::string Root;
    int Type;
};

// Lets EXPECT_EQ take a TDrive on the left and a Letter on the right, though the types differ.
bool operator==(const TDrive& d, const Letter& l) {
    return d.Letter == l.Name && d.Root == l.Root && d.Type == l.Type;
}

// Gives one line of six fields: device, mount point, type, options and two numbers. Nothing is
// escaped here, so a caller wanting a blank in a name must write \040 itself.
std::string Mount(const std::string& device, const std::string& point, const std::string& type) {
    return device + " " + point + " " + type + " rw,relatime 0 0\n";
}

// A table with the drives it must give, in order. What names the case in failure messages.
struct DrivesCase {
    const char* What;
    std::string Mounts;
    std::vector<Letter> Expected;
};

void PrintTo(const DrivesCase& c, std::ostream* os) {
    *os << c.What;
}

// The machine's own block devices never decide a type here.
class NoBlockDevices {
public:
    // The folder does not exist, so no removable flag can be found and the type follows from the
    // table's own fields.
    NoBlockDevices() { platform::SetBlockDevicesForTests("/nonexistent/block-devices"); }
    ~NoBlockDevices() { platform::ResetDrivesForTests(); }
};

// The member is built before the test body and destroyed after it, so the setting covers exactly
// one case.
class DriveParsing : public ::testing::TestWithParam<DrivesCase> {
    NoBlockDevices Isolated;
};

// Order counts: the root comes first as C, and the others follow in table order. In the
// replacement case /net is first autofs, then nfs4, and it keeps its earlier place, D, before
// /mnt/x. /scratch turns from tmpfs to proc and so drops out altogether.
TEST_P(DriveParsing, GivesTheDrivesByLetter) {
    const std::vector<TDrive> drives = platform::ParseDrives(GetParam().Mounts);
    // Stops on a difference in length, as the loop indexes Expected by the size of drives.
    ASSERT_EQ(drives.size(), GetParam().Expected.size()) << GetParam().What;
    for (std::size_t i = 0; i < drives.size(); ++i)
        EXPECT_EQ(drives[i], GetParam().Expected[i])
            << GetParam().What << ": " << drives[i].Letter << " " << drives[i].Root << " "
            << drives[i].Type;
}

using platform::DRIVE_CDROM;
using platform::DRIVE_FIXED;
using platform::DRIVE_RAMDISK;
using platform::DRIVE_REMOTE;
using platform::DRIVE_REMOVABLE;

// Near misses worth keeping: an overlay counts on "/" but not under /var/lib/docker; \04 has only
// two digits and stays as written; iso9660 under /media is a CD-ROM, not removable; /mediafiles
// merely begins like /media and is fixed. In the last case the line of two fields is skipped,
// while the one separated by tabs and lacking a line end still counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, DriveParsing,
    ::testing::Values(
        DrivesCase{"empty", "", {}},
        DrivesCase{"root and pseudo file systems",
                   Mount("/dev/nvme0n1p2", "/", "ext4") + Mount("proc", "/proc", "proc") +
                       Mount("sysfs", "/sys", "sysfs") + Mount("udev", "/dev", "devtmpfs") +
                       Mount("devpts", "/dev/pts", "devpts") +
                       Mount("cgroup2", "/sys/fs/cgroup", "cgroup2") +
                       Mount("tmpfs", "/run", "tmpfs") + Mount("tmpfs", "/run/user/1000", "tmpfs") +
                       Mount("tmpfs", "/dev/shm", "tmpfs") + Mount("none", "/sys/x", "tmpfs") +
                       Mount("/dev/loop3", "/snap/core/1", "squashfs") +
                       Mount("portal", "/run/user/1000/doc", "fuse.portal") +
                       Mount("gvfsd-fuse", "/home/u/.gvfs", "fuse.gvfsd-fuse") +
                       Mount("systemd-1", "/proc/sys/fs/binfmt_misc", "autofs") +
                       Mount("nsfs", "/run/netns/x", "nsfs") +
                       Mount("overlay", "/var/lib/docker/overlay2/m", "overlay") +
                       Mount("/dev/nvme0n1p1", "/boot/efi", "vfat"),
                   {{'C', "/", DRIVE_FIXED}, {'D', "/boot/efi", DRIVE_FIXED}}},
        DrivesCase{"overlay on the root is the root",
                   Mount("overlay", "/", "overlay") + Mount("tmpfs", "/tmp", "tmpfs"),
                   {{'C', "/", DRIVE_FIXED}, {'D', "/tmp", DRIVE_RAMDISK}}},
        DrivesCase{
            "letters in mount-table order, the root always C",
            Mount("/dev/sdb1", "/data", "xfs") + Mount("/dev/sda1", "/", "ext4") +
                Mount("/dev/sdc1", "/backup", "btrfs"),
            {{'C', "/", DRIVE_FIXED}, {'D', "/data", DRIVE_FIXED}, {'E', "/backup", DRIVE_FIXED}}},
        DrivesCase{"octal escapes decoded",
                   Mount("/dev/sda1", "/", "ext4") +
                       Mount("/dev/sdb1", "/mnt/My\\040Disk\\011tab\\134back\\012nl", "ext4") +
                       Mount("//srv/share\\040x", "/mnt/a\\\\b\\04", "cifs"),
                   {{'C', "/", DRIVE_FIXED},
                    {'D', "/mnt/My Disk\ttab\\back\nnl", DRIVE_FIXED},
                    {'E', "/mnt/a\\\\b\\04", DRIVE_REMOTE}}},
        DrivesCase{
            "a later entry replaces the earlier at its place",
            Mount("/dev/sda1", "/", "ext4") + Mount("auto", "/net", "autofs") +
                Mount("/dev/sdb1", "/mnt/x", "ext4") + Mount("srv:/export", "/net", "nfs4") +
                Mount("/dev/sdc1", "/mnt/x", "iso9660") + Mount("tmpfs", "/scratch", "tmpfs") +
                Mount("proc", "/scratch", "proc"),
            {{'C', "/", DRIVE_FIXED}, {'D', "/net", DRIVE_REMOTE}, {'E', "/mnt/x", DRIVE_CDROM}}},
        DrivesCase{"types",
                   Mount("/dev/sda1", "/", "ext4") + Mount("/dev/sr0", "/mnt/cd", "iso9660") +
                       Mount("/dev/sr1", "/mnt/dvd", "udf") + Mount("s:/e", "/n1", "nfs") +
                       Mount("s:/e", "/n2", "nfs4") + Mount("//s/e", "/n3", "smb3") +
                       Mount("//s/e", "/n4", "smbfs") + Mount("h", "/n5", "9p") +
                       Mount("c", "/n6", "ceph") + Mount("g", "/n7", "glusterfs") +
                       Mount("u@h:", "/n8", "fuse.sshfs") + Mount("w", "/n9", "davfs") +
                       Mount("none", "/ram", "ramfs") + Mount("tmpfs", "/tmp", "tmpfs") +
                       Mount("/dev/sdz1", "/media/u/STICK", "vfat") +
                       Mount("/dev/sdz2", "/run/media/u/DISK", "exfat") +
                       Mount("/dev/sr2", "/media/u/CD", "iso9660") +
                       Mount("/dev/sdy1", "/mediafiles", "ext4"),
                   {{'C', "/", DRIVE_FIXED},
                    {'D', "/mnt/cd", DRIVE_CDROM},
                    {'E', "/mnt/dvd", DRIVE_CDROM},
                    {'F', "/n1", DRIVE_REMOTE},
                    {'G', "/n2", DRIVE_REMOTE},
                    {'H', "/n3", DRIVE_REMOTE},
                    {'I', "/n4", DRIVE_REMOTE},
                    {'J', "/n5", DRIVE_REMOTE},
                    {'K', "/n6", DRIVE_REMOTE},
                    {'L', "/n7", DRIVE_REMOTE},
                    {'M', "/n8", DRIVE_REMOTE},
                    {'N', "/n9", DRIVE_REMOTE},
                    {'O', "/ram", DRIVE_RAMDISK},
                    {'P', "/tmp", DRIVE_RAMDISK},
                    {'Q', "/media/u/STICK", DRIVE_REMOVABLE},
                    {'R', "/run/media/u/DISK", DRIVE_REMOVABLE},
                    {'S', "/media/u/CD", DRIVE_CDROM},
                    {'T', "/mediafiles", DRIVE_FIXED}}},
        DrivesCase{"malformed lines are skipped",
                   "\n  \nonly-two fields\n" + Mount("/dev/sda1", "/", "ext4") +
                       "/dev/sdb1\t/tabbed\text4 rw 0 0",
                   {{'C', "/", DRIVE_FIXED}, {'D', "/tabbed", DRIVE_FIXED}}}));

TEST(DriveLetters, NoneIsGivenPastZ) {
    NoBlockDevices isolated;
    std::string mounts;
    for (int i = 0; i < 30; ++i)
        mounts += Mount("/dev/x" + std::to_string(i), "/m" + std::to_string(i), "ext4");
    // Listed last, after the letters have run out, and still it must get C.
    mounts += Mount("/dev/sda1", "/", "ext4");
    const std::vector<TDrive> drives = platform::ParseDrives(mounts);
    // D to Z are 23 letters, so /m0 to /m22 get one, and /m23 to /m29 are left without a drive.
    ASSERT_EQ(drives.size(), 24u); // C, and D to Z
    EXPECT_EQ(drives.front(), (Letter{'C', "/", DRIVE_FIXED}));
    EXPECT_EQ(drives[1], (Letter{'D', "/m0", DRIVE_FIXED}));
    EXPECT_EQ(drives.back(), (Letter{'Z', "/m22", DRIVE_FIXED}));
}

class DriveTable : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // No such folder is made, so types come from the table unless a test sets another folder.
        platform::SetBlockDevicesForTests(At("no-block-devices"));
    }
    void TearDown() override {
        // Undone before the base class clears up, so that no later test sees these tables.
        platform::ResetDrivesForTests();
        PlatformTest::TearDown();
    }
};

TEST_F(DriveTable, RemovableFlagOfTheDeviceOrItsDisk) {
    // A stand-in for /sys/class/block: entries link to the device folders, partitions lie
    // inside their disk's folder.
    namespace fs = std::filesystem;
    Write("devices/sdb/removable", "1\n");
    // The partition has no removable file of its own; its flag has to be found in the disk's
    // folder above it.
    MakeDir("devices/sdb/sdb1");
    Write("devices/sda/removable", "0\n");
    MakeDir("devices/sda/sda1");
    Write("devices/sr0/removable", "1\n");
    MakeDir("block");
    for (const char* name : {"sdb", "sdb1", "sda", "sda1"}) {
        // Names of three letters are disks. For "sdb1" the first three give the disk, so the link
        // leads to devices/sdb/sdb1.
        const std::string target = std::string(name).size() == 3
                                       ? At("devices/") + name
                                       : At("devices/") + std::string(name, 3) + "/" + name;
        fs::create_directory_symlink(target, At("block/") + name);
    }
    // Replaces the folder set in SetUp; from here on the flags written above count.
    platform::SetBlockDevicesForTests(At("block"));
    const std::vector<TDrive> drives = platform::ParseDrives(
        Mount("/dev/sda1", "/", "ext4") + Mount("/dev/sdb1", "/mnt/stick", "vfat") +
        Mount("/dev/sdb", "/mnt/whole", "vfat") + Mount("/dev/sda", "/mnt/disk", "ext4") +
        Mount("/dev/nothere9", "/mnt/gone", "ext4") + Mount("server:/x", "/mnt/nfs", "ext4"));
    ASSERT_EQ(drives.size(), 6u);
    EXPECT_EQ(drives[0].Type, DRIVE_FIXED);
    // sdb1 takes the 1 from its disk, while sdb on the next line has the flag itself.
    EXPECT_EQ(drives[1].Type, DRIVE_REMOVABLE);
    EXPECT_EQ(drives[2].Type, DRIVE_REMOVABLE);
    EXPECT_EQ(drives[3].Type, DRIVE_FIXED);
    // A device without an entry in the folder, and a source that is no device at all, both fall
    // back to fixed.
    EXPECT_EQ(drives[4].Type, DRIVE_FIXED);
    EXPECT_EQ(drives[5].Type, DRIVE_FIXED);
}

TEST_F(DriveTable, TypesAndRootsByLetter) {
    platform::SetMountsForTests(Mount("/dev/sda1", "/", "ext4") +
                                Mount("/dev/sr0", "/mnt/cd", "iso9660") +
                                Mount("s:/x", "/mnt/net", "nfs"));
    EXPECT_EQ(platform::GetDriveTypeA("C:\\"), DRIVE_FIXED);
    // A small letter works as well as a capital.
    EXPECT_EQ(platform::GetDriveTypeA("d:\\"), DRIVE_CDROM);
    EXPECT_EQ(platform::GetDriveTypeA("E:\\"), DRIVE_REMOTE);
    // No drive has these letters, and the last three strings are not of the form letter, colon,
    // backslash. A bare "C" is refused although drive C exists.
    for (const char* root : {"A:\\", "B:\\", "F:\\", "Z:\\", "", "C", "/"})
        EXPECT_EQ(platform::GetDriveTypeA(root), platform::DRIVE_NO_ROOT_DIR) << root;
    EXPECT_EQ(platform::DriveRoot('C'), "/");
    EXPECT_EQ(platform::DriveRoot('e'), "/mnt/net");
    EXPECT_EQ(platform::DriveRoot('F'), "");
    EXPECT_EQ(platform::Drives().size(), 3u);
}

TEST_F(DriveTable, DriveOfAPathIsItsLongestRootOfWholeComponents) {
    // Deliberately not sorted by length: taking the first root that fits would give E for
    // /mnt/usb/inner/x instead of F.
    platform::SetDrivesForTests({{'E', "/mnt/usb", DRIVE_REMOVABLE},
                                 {'C', "/", DRIVE_FIXED},
                                 {'D', "/mnt", DRIVE_FIXED},
                                 {'F', "/mnt/usb/inner", DRIVE_FIXED}});
    // A root must end where a path component ends. /mnt/usbstick/a begins with the text /mnt/usb
    // but belongs to /mnt, hence D. Doubled slashes count as one. The 0 is the character with
    // value zero, meaning no drive, and not the digit.
    const std::pair<std::string, char> cases[] = {
        {"/", 'C'},
        {"/home/u/a.txt", 'C'},
        {"/mnt", 'D'},
        {"/mnt/", 'D'},
        {"/mnt/usbstick/a", 'D'},
        {"/mnt/usb", 'E'},
        {"/mnt/usb/a.txt", 'E'},
        {"//mnt//usb/a.txt", 'E'},
        {"/mnt/usb/inner/x", 'F'},
        {"/mnt/usb/innerx", 'E'},
        {"relative/path", 0},
        {"", 0},
    };
    for (const auto& [path, letter] : cases)
        EXPECT_EQ(platform::DriveOfPath(path), letter) << path;
}

TEST_F(DriveTable, PathOutsideEveryDriveHasNone) {
    // Without a drive on "/", there is nothing to catch the remaining paths.
    platform::SetDrivesForTests({{'D', "/data", DRIVE_FIXED}});
    EXPECT_EQ(platform::DriveOfPath("/home/u"), 0);
    EXPECT_EQ(platform::DriveOfPath("/data2/x"), 0);
    EXPECT_EQ(platform::DriveOfPath("/data/x"), 'D');
}

TEST_F(DriveTable, CurrentDriveHoldsTheCurrentDirectory) {
    MakeDir("mnt/stick/folder");
    // The root of Z begins with the same text as that of A, yet must not be taken for the folder
    // inside it.
    platform::SetDrivesForTests({{'A', At("mnt/stick"), DRIVE_REMOVABLE},
                                 {'C', "/", DRIVE_FIXED},
                                 {'Z', At("mnt/stickier"), DRIVE_REMOTE}});
    // Drives are numbered from A as 0, so C is 2. The test starts outside mnt/stick, where only
    // "/" fits.
    EXPECT_EQ(platform::GetCurrentDrive(), 2);
    ASSERT_EQ(::chdir(At("mnt/stick/folder").c_str()), 0);
    EXPECT_EQ(platform::GetCurrentDrive(), 0);
    // The result is the number of drives, 3, whichever drive is named, even one missing from the
    // table.
    EXPECT_EQ(platform::SelectDrive(0), 3);
    EXPECT_EQ(platform::SelectDrive(25), 3);
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(std::string(cwd), At("mnt/stick/folder")); // selection changes nothing
}

TEST_F(DriveTable, NoDriveHoldsTheCurrentDirectory) {
    platform::SetDrivesForTests({{'D', "/nowhere-at-all", DRIVE_FIXED}});
    EXPECT_EQ(platform::GetCurrentDrive(), -1);
    // The count is still given when no drive holds the current directory; only a directory that
    // cannot be determined makes it 0.
    EXPECT_EQ(platform::SelectDrive(3), 1);
}

TEST_F(DriveTable, RemovedCurrentDirectoryGivesNoDriveAndNoSelection) {
    platform::SetDrivesForTests({{'C', "/", DRIVE_FIXED}, {'D', Root, DRIVE_FIXED}});
    MakeDir("gone");
    ASSERT_EQ(::chdir(At("gone").c_str()), 0);
    // Removed while it is the current directory, so its path can no longer be obtained.
    ASSERT_EQ(::rmdir(At("gone").c_str()), 0);
    EXPECT_EQ(platform::GetCurrentDrive(), -1);
    // The table still has two drives, but without a current directory the answer is 0.
    EXPECT_EQ(platform::SelectDrive(3), 0);
    ASSERT_EQ(::chdir(Root.c_str()), 0);
    // "/" and Root both contain the directory; the longer one wins, so D, number 3.
    EXPECT_EQ(platform::GetCurrentDrive(), 3);
    EXPECT_EQ(platform::SelectDrive(3), 2);
}

TEST_F(DriveTable, EveryLookupTakesTheMountTableAsItStandsThen) {
    const std::string withStick =
        Mount("/dev/sda1", "/", "ext4") + Mount("/dev/sdb1", At("stick"), "vfat");
    Write("mounts", withStick);
    // Gives a file rather than text, so rewriting the file between lookups changes what they see.
    // The folder "stick" is never made: the table alone decides.
    platform::SetMountsFileForTests(At("mounts"));
    EXPECT_EQ(platform::DriveOfPath(At("stick/a.txt")), 'D');
    EXPECT_EQ(platform::GetDriveTypeA("D:\\"), DRIVE_FIXED);
    // Unmounted since.
    Write("mounts", Mount("/dev/sda1", "/", "ext4"));
    // The path falls back to "/" as the longest root left, and the letter D is gone with its
    // mount.
    EXPECT_EQ(platform::DriveOfPath(At("stick/a.txt")), 'C');
    EXPECT_EQ(platform::GetDriveTypeA("D:\\"), platform::DRIVE_NO_ROOT_DIR);
    EXPECT_EQ(platform::DriveRoot('D'), "");
    EXPECT_EQ(platform::SelectDrive(0), 1);
    // Mounted again, with a CD as well.
    Write("mounts", withStick + Mount("/dev/sr0", At("cd"), "iso9660"));
    EXPECT_EQ(platform::DriveRoot('D'), At("stick"));
    EXPECT_EQ(platform::GetDriveTypeA("E:\\"), DRIVE_CDROM);
    // Three drives again: the root, the stick as D and the CD as E.
    EXPECT_EQ(platform::SelectDrive(0), 3);
}

TEST_F(DriveTable, SystemTableHoldsEveryMountPoint) {
    // The real table of this process; where it cannot be read the test is skipped, not failed.
    const std::string mounts = ReadBytes("/proc/self/mounts");
    if (mounts.empty())
        GTEST_SKIP() << "no /proc/self/mounts";
    std::istringstream lines(mounts);
    std::string device, point;
    std::string rest;
    // Takes the first two fields and discards the rest of the line, so the next round starts at a
    // new entry.
    while (lines >> device >> point && std::getline(lines, rest)) {
        // A backslash means an escaped name. The raw text would not be the real path, so such
        // entries are passed over.
        if (point.find('\\') == std::string::npos) {
            EXPECT_TRUE(platform::IsMountPoint(point)) << point;
        }
    }
    // The bound is the number of letters from C to Z, however many mounts the machine has.
    EXPECT_LE(platform::Drives().size(), 24u);
}

} // namespace
