/*
 * Turns the mount table into lettered drives and into sets that tell a directory search which
 * folders are mount points or kernel file systems. The text goes through ParseMounts and
 * LastEntryPerPoint to DrivesFrom and PseudoDevicesOf, and Load stores the results in the one
 * shared TDriveState. Drive queries go through Fresh, which reloads after a change; the mount
 * point and pseudo device tests go through Loaded, which does not look for changes. Call
 * RefreshMountTable before a run of those tests. Nothing here locks the shared state.
 */
#include "platform/Drives.h"

#include "platform/CurrentDirectory.h"
#include "platform/MountsFile.h"
#include "platform/PathArg.h"
#include "platform/Text.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>

namespace platform {

namespace {

const char* const SystemBlockDevices = "/sys/class/block";

struct TMountEntry {
    std::string Device;
    std::string Point;
    std::string Type;
};

// Holds the sources and the tables made from them. Load replaces the four tables together; whoever
// changes a source must clear Loaded, or the old tables stay in use.
struct TDriveState {
    bool Loaded = false;
    TMountsFile SystemMounts;
    // Takes precedence over InjectedMountsFile, which takes precedence over SystemMounts.
    std::optional<std::string> InjectedMounts;
    std::optional<std::string> InjectedMountsFile;
    std::optional<std::vector<TDrive>> InjectedDrives;
    std::string BlockDevices = SystemBlockDevices;
    // Holds the points of all entries, also those that get no drive letter.
    std::unordered_set<std::string> MountPoints;
    std::unordered_set<std::string> MountParents; // folders directly holding a mount point
    std::unordered_set<dev_t> PseudoDevices;
    std::vector<TDrive> Table;
};

TDriveState& State() {
    // Built at the first call, so it is ready whenever it is first needed.
    static TDriveState state;
    return state;
}

bool IsOctal(char c) {
    return c >= '0' && c <= '7';
}

// A field of the mount table with its octal escapes ("\040" for a blank) decoded.
std::string Unescape(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        // The bound i + 3 < size makes sure that three characters follow the backslash. For "\040"
        // the digits give 0 + 4 * 8 + 0 = 32, a blank. Any other backslash is copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size() && IsOctal(field[i + 1]) &&
            IsOctal(field[i + 2]) && IsOctal(field[i + 3])) {
            out += static_cast<char>(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) |
                                     (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// Takes the first three fields of each line: device, mount point and type. Fields are split before
// they are unescaped, so an escaped blank does not end a field: "/dev/sda1 /mnt/my\040disk ext4
// rw" gives the point "/mnt/my disk".
std::vector<TMountEntry> ParseMounts(const std::string& text) {
    std::vector<TMountEntry> entries;
    std::string_view rest(text);
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        std::string_view fields[3];
        int count = 0;
        while (count < 3) {
            std::size_t start = line.find_first_not_of(" \t");
            if (start == std::string_view::npos)
                break;
            line.remove_prefix(start);
            std::size_t stop = line.find_first_of(" \t");
            fields[count++] = line.substr(0, stop);
            line.remove_prefix(stop == std::string_view::npos ? line.size() : stop);
        }
        // Blank lines and lines with fewer than three fields are dropped.
        if (count == 3)
            entries.push_back({Unescape(fields[0]), Unescape(fields[1]), Unescape(fields[2])});
    }
    return entries;
}

bool OneOf(const std::string& value, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), value) != names.end();
}

// `path` is `folder` or lies below it.
bool IsAtOrBelow(const std::string& path, std::string_view folder) {
    // The character after the prefix must be a slash or the end: "/run/user" is below "/run",
    // "/runner" is not.
    return path.compare(0, folder.size(), folder) == 0 &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

// The kernel's own file systems: their files stand for kernel state, and some read without
// end (a process's pagemap reads for hundreds of GiB though it is listed as a 0-byte file).
bool IsPseudo(const TMountEntry& e) {
    return OneOf(e.Type,
                 {"proc",       "sysfs",      "devtmpfs", "devpts",      "cgroup", "cgroup2",
                  "securityfs", "debugfs",    "tracefs",  "pstore",      "bpf",    "mqueue",
                  "hugetlbfs",  "configfs",   "fusectl",  "binfmt_misc", "autofs", "nsfs",
                  "efivarfs",   "rpc_pipefs", "selinuxfs"});
}

// Tells which mounts get no drive letter. An overlay counts only as the root. A tmpfs is left out
// below the system folders named here, but one on "/tmp" becomes a drive.
bool IsLeftOut(const TMountEntry& e) {
    if (IsPseudo(e) || OneOf(e.Type, {"squashfs", "fuse.portal", "fuse.gvfsd-fuse"}))
        return true;
    if (e.Type == "overlay")
        return e.Point != "/";
    return e.Type == "tmpfs" && (IsAtOrBelow(e.Point, "/run") || IsAtOrBelow(e.Point, "/dev") ||
                                 IsAtOrBelow(e.Point, "/sys"));
}

bool ReadsOne(const std::string& path) {
    return ReadSmallFile(path).starts_with('1');
}

// "/a/b" gives "/a"; "/a" and "/" both give "/", so the root is its own parent.
std::string ParentFolder(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? "/" : path.substr(0, slash);
}

// The block device, or the disk it is a partition of, is flagged removable.
bool IsRemovableDevice(const std::string& device) {
    // Sources such as "tmpfs" or "server:/export" name no block device.
    if (!device.starts_with("/dev/"))
        return false;
    std::string name = device;
    // Follows links, since a name under /dev may be a link to the node whose name sysfs uses. If
    // it cannot be resolved, the name from the mount table is used. realpath allocates its result,
    // hence the free.
    if (char* real = ::realpath(device.c_str(), nullptr)) {
        name = real;
        std::free(real);
    }
    name = name.substr(name.rfind('/') + 1);
    if (name.empty())
        return false;
    const std::string entry = State().BlockDevices + "/" + name;
    if (ReadsOne(entry + "/removable"))
        return true;
    // The entry is a link into the device tree, where a partition's folder lies inside its disk's
    // folder. For ".../sdb/sdb1" the parent is ".../sdb", whose flag is then read.
    char* real = ::realpath(entry.c_str(), nullptr);
    if (real == nullptr)
        return false;
    const std::string parent = ParentFolder(real);
    std::free(real);
    return ReadsOne(parent + "/removable");
}

// The file system type is tested before the place, so a disc mounted under /media is a CD-ROM and
// not merely removable. The device lookup, which reads files, comes last.
int TypeOf(const TMountEntry& e) {
    if (OneOf(e.Type, {"iso9660", "udf"}))
        return DRIVE_CDROM;
    if (OneOf(e.Type, {"nfs", "nfs4", "cifs", "smb3", "smbfs", "9p", "ceph", "glusterfs",
                       "fuse.sshfs", "davfs"}))
        return DRIVE_REMOTE;
    if (OneOf(e.Type, {"tmpfs", "ramfs"}))
        return DRIVE_RAMDISK;
    if (e.Point.starts_with("/media/") || e.Point.starts_with("/run/media/") ||
        IsRemovableDevice(e.Device))
        return DRIVE_REMOVABLE;
    return DRIVE_FIXED;
}

// One entry per mount point, at the place of its first appearance, the last entry winning.
std::vector<TMountEntry> LastEntryPerPoint(const std::vector<TMountEntry>& entries) {
    std::vector<TMountEntry> points;
    // The keys must view `entries`, which does not change here; `points` may move its strings as
    // it grows.
    std::unordered_map<std::string_view, std::size_t> placeOf; // views into `entries`
    for (const TMountEntry& e : entries) {
        // The size is taken before the push, so it is the index the new entry will get. Points A,
        // B, A leave two entries: the second A in first place, then B.
        const auto [place, first] = placeOf.try_emplace(e.Point, points.size());
        if (first)
            points.push_back(e);
        else
            points[place->second] = e;
    }
    return points;
}

// The drives of the mount points, one entry each (LastEntryPerPoint).
std::vector<TDrive> DrivesFrom(const std::vector<TMountEntry>& points) {
    std::vector<TDrive> drives;
    // The root gets C wherever it stands in the table; the others get D to Z in table order.
    // Left-out mounts use up no letter, and after Z further mounts get no drive.
    char next = 'D';
    for (const TMountEntry& e : points) {
        if (IsLeftOut(e))
            continue;
        if (e.Point == "/")
            drives.push_back({'C', e.Point, TypeOf(e)});
        else if (next <= 'Z')
            drives.push_back({next++, e.Point, TypeOf(e)});
    }
    // The root need not come first in the table, so C may have been added after D.
    std::sort(drives.begin(), drives.end(),
              [](const TDrive& a, const TDrive& b) { return a.Letter < b.Letter; });
    return drives;
}

// The devices of the pseudo file systems mounted at the points, one entry each. A point that
// shares its device with its parent folder is no mount of its own (a table naming a plain
// folder) and gives none.
std::unordered_set<dev_t> PseudoDevicesOf(const std::vector<TMountEntry>& points) {
    std::unordered_set<dev_t> devices;
    for (const TMountEntry& e : points) {
        struct stat point {
        }, parent{};
        // The root has no parent to compare with and is accepted as it is. AT_NO_AUTOMOUNT keeps
        // the look at a point from mounting something there. A point that cannot be examined is
        // passed over.
        if (IsPseudo(e) && e.Point.starts_with('/') &&
            ::fstatat(AT_FDCWD, e.Point.c_str(), &point, AT_NO_AUTOMOUNT) == 0 &&
            (e.Point == "/" ||
             (::fstatat(AT_FDCWD, ParentFolder(e.Point).c_str(), &parent, AT_NO_AUTOMOUNT) == 0 &&
              parent.st_dev != point.st_dev)))
            devices.insert(point.st_dev);
    }
    return devices;
}

bool MountsChanged(TDriveState& s) {
    // Injected text changes only through its setter, which clears Loaded itself.
    if (s.InjectedMounts)
        return false;
    if (s.InjectedMountsFile)
        return true; // a plain file gives no notice of a change
    return s.SystemMounts.Changed();
}

std::string MountsText(TDriveState& s) {
    if (s.InjectedMounts)
        return *s.InjectedMounts;
    if (s.InjectedMountsFile)
        return ReadSmallFile(*s.InjectedMountsFile);
    return s.SystemMounts.Read();
}

void Load(TDriveState& s) {
    std::vector<TMountEntry> entries = ParseMounts(MountsText(s));
    s.MountPoints.clear();
    s.MountParents.clear();
    for (const TMountEntry& e : entries) {
        s.MountPoints.insert(e.Point);
        // The root is its own parent folder and would otherwise be listed as holding a mount
        // point.
        if (e.Point != "/")
            s.MountParents.insert(ParentFolder(e.Point));
    }
    const std::vector<TMountEntry> points = LastEntryPerPoint(entries);
    s.PseudoDevices = PseudoDevicesOf(points);
    // Injected drives replace only the drive list; mount points and pseudo devices still come from
    // the mount table.
    s.Table = s.InjectedDrives ? *s.InjectedDrives : DrivesFrom(points);
    s.Loaded = true;
}

// The tables as last read; read first when they never were.
TDriveState& Loaded() {
    TDriveState& s = State();
    // A directory search asks these tables about many entries, so they are not checked for changes
    // here; FindFirst refreshes them once at its start.
    if (!s.Loaded)
        Load(s);
    return s;
}

// The tables as the mount table stands now.
TDriveState& Fresh() {
    TDriveState& s = State();
    // Loaded is tested first, so a first load does not ask for changes.
    if (!s.Loaded || MountsChanged(s))
        Load(s);
    return s;
}

// Splits a path at its slashes and drops empty parts: "//a/b/" gives "a" and "b", and "/" gives
// none. The parts are views, so the text behind `path` must outlive them.
std::vector<std::string_view> Components(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        std::size_t start = path.find_first_not_of('/');
        if (start == std::string_view::npos)
            break;
        path.remove_prefix(start);
        std::size_t stop = path.find('/');
        parts.push_back(path.substr(0, stop));
        path.remove_prefix(stop == std::string_view::npos ? path.size() : stop);
    }
    return parts;
}

// The pointer leads into the shared table and holds only until the next reload, so callers copy
// what they need at once.
const TDrive* FindDrive(char letter) {
    letter = UpperAZ(letter);
    for (const TDrive& d : Fresh().Table) {
        if (d.Letter == letter)
            return &d;
    }
    return nullptr;
}

} // namespace

const std::vector<TDrive>& Drives() {
    // The reference is to the live table, whose contents a later query may replace.
    return Fresh().Table;
}

void RefreshMountTable() {
    Fresh();
}

std::vector<TDrive> ParseDrives(const std::string& mountsText) {
    // Leaves the stored tables alone, but the drive types still depend on the block device folder
    // in the shared state.
    return DrivesFrom(LastEntryPerPoint(ParseMounts(mountsText)));
}

bool IsMountPoint(const std::string& path) {
    // The text must match the table exactly: "/mnt/usb/" does not find "/mnt/usb".
    return TPathArg(path).Native() != nullptr && Loaded().MountPoints.contains(path);
}

bool HoldsMountPoint(const std::string& path) {
    return TPathArg(path).Native() != nullptr && Loaded().MountParents.contains(path);
}

bool IsPseudoDevice(dev_t device) {
    return Loaded().PseudoDevices.contains(device);
}

char DriveOfPath(const std::string& path) {
    if (TPathArg(path).Native() == nullptr || !path.starts_with('/'))
        return 0;
    const std::vector<std::string_view> parts = Components(path);
    char best = 0;
    std::size_t bestLength = 0;
    for (const TDrive& d : Fresh().Table) {
        if (!d.Root.starts_with('/'))
            continue;
        const std::vector<std::string_view> root = Components(d.Root);
        // The root with the most components wins. With drives at "/" and "/mnt/usb", the path
        // "/mnt/usb/x" first matches "/" with 0 components, then "/mnt/usb" with 2. The test best
        // == 0 lets "/" in, whose length 0 is not greater than bestLength. Whole components are
        // compared, so "/mnt/usb2" belongs to "/".
        if (root.size() <= parts.size() && (best == 0 || root.size() > bestLength) &&
            std::equal(root.begin(), root.end(), parts.begin())) {
            best = d.Letter;
            bestLength = root.size();
        }
    }
    return best;
}

int GetCurrentDrive() {
    std::string cwd;
    if (!CurrentDirectory(cwd))
        return -1;
    char letter = DriveOfPath(cwd);
    // Numbers count from A as 0, so drive C gives 2.
    return letter == 0 ? -1 : letter - 'A';
}

// Selects nothing and ignores the number; it gives the count of drives with a known type, or 0
// when the current directory cannot be had.
int SelectDrive(int /*number*/) {
    std::string cwd;
    if (!CurrentDirectory(cwd))
        return 0;
    const std::vector<TDrive>& drives = Fresh().Table;
    return static_cast<int>(std::count_if(drives.begin(), drives.end(), [](const TDrive& d) {
        return d.Type != DRIVE_UNKNOWN && d.Type != DRIVE_NO_ROOT_DIR;
    }));
}

int GetDriveTypeA(const std::string& root) {
    // Needs a letter and a colon, as in "C:"; what follows them is not looked at.
    if (TPathArg(root).Native() == nullptr || root.size() < 2 || root[1] != ':')
        return DRIVE_NO_ROOT_DIR;
    const TDrive* d = FindDrive(root[0]);
    return d == nullptr ? DRIVE_NO_ROOT_DIR : d->Type;
}

std::string DriveRoot(char letter) {
    const TDrive* d = FindDrive(letter);
    return d == nullptr ? std::string() : d->Root;
}

void SetDrivesForTests(std::vector<TDrive> drives) {
    // Keeps the letter order that DrivesFrom gives.
    std::sort(drives.begin(), drives.end(),
              [](const TDrive& a, const TDrive& b) { return a.Letter < b.Letter; });
    State().InjectedDrives = std::move(drives);
    State().Loaded = false;
}

void SetMountsForTests(const std::string& mountsText) {
    State().InjectedMounts = mountsText;
    // The other injected sources are dropped, so the latest call decides what is read.
    State().InjectedMountsFile.reset();
    State().InjectedDrives.reset();
    State().Loaded = false;
}

void SetMountsFileForTests(const std::string& path) {
    State().InjectedMounts.reset();
    State().InjectedMountsFile = path;
    State().InjectedDrives.reset();
    State().Loaded = false;
}

void SetBlockDevicesForTests(const std::string& folder) {
    State().BlockDevices = folder;
    State().Loaded = false;
}

void ResetDrivesForTests() {
    // Also drops the injected block device folder; the next query loads from the system again.
    State() = TDriveState();
}

} // namespace platform
