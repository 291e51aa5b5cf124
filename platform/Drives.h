// The drive table: mounted file systems as drive letters, read from the mount table. Every
// drive lookup, and every directory search as it starts, takes the mount table as it stands
// then: it is read again whenever a file system was mounted or unmounted since.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

enum {
    DRIVE_UNKNOWN = 0,
    DRIVE_NO_ROOT_DIR = 1,
    DRIVE_REMOVABLE = 2,
    DRIVE_FIXED = 3,
    DRIVE_REMOTE = 4,
    DRIVE_CDROM = 5,
    DRIVE_RAMDISK = 6
};

struct TDrive {
    char Letter;
    std::string Root; // its mount point
    int Type;
};

// The number of the drive holding the current directory (0 for A), -1 when there is none.
int GetCurrentDrive();

// Changes nothing; gives the number of drives, 0 when the current directory no longer exists.
int SelectDrive(int number);

// The type of the drive whose root is "X:\"; DRIVE_NO_ROOT_DIR when there is no such drive.
int GetDriveTypeA(const std::string& root);

// The mount point of the drive, "" when there is none.
std::string DriveRoot(char letter);

// The drive whose root is the longest leading run of whole components of `path`; 0 when none.
char DriveOfPath(const std::string& path);

// The drives, by letter; valid until the next lookup.
const std::vector<TDrive>& Drives();

// Reads the mount table again when it changed since it was last read.
void RefreshMountTable();

// The drive table that a mount table (as /proc/self/mounts writes it) gives.
std::vector<TDrive> ParseDrives(const std::string& mountsText);

// The three tests below answer from the mount table as last read.

// True when `path` (absolute, resolved) is a mount point in the mount table, of any file
// system, pseudo ones included.
bool IsMountPoint(const std::string& path);

// True when some mount point in the mount table lies directly in the directory `path`.
bool HoldsMountPoint(const std::string& path);

// True when `device` (a stat's st_dev) is that of a pseudo file system the drive table leaves
// out (proc, sysfs, devtmpfs, ...): its folders are never walked and its files never opened.
bool IsPseudoDevice(dev_t device);

// Test seams. SetDrivesForTests replaces the drive table alone; SetMountsForTests replaces
// the mount table and the drives it gives; SetMountsFileForTests reads the mount table from a
// file instead of the system's, again at every lookup and search; SetBlockDevicesForTests
// stands in a folder for /sys/class/block; ResetDrivesForTests goes back to the system's tables.
void SetDrivesForTests(std::vector<TDrive> drives);
void SetMountsForTests(const std::string& mountsText);
void SetMountsFileForTests(const std::string& path);
void SetBlockDevicesForTests(const std::string& folder);
void ResetDrivesForTests();

} // namespace platform
