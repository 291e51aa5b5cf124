// Folders and files of the kernel's own file systems: a folder lists nothing, also where a
// search starts in one, and a file does not open. The mount table decides what such a file
// system is; these cases use the machine's own /proc, /sys and /dev, named in an injected table.
#include "PlatformFixture.h"

#include <gmock/gmock.h>

#include "platform/DirSearch.h"
#include "platform/Drives.h"
#include "platform/FileRead.h"

#include <sys/stat.h>

using ::testing::IsEmpty;
using ::testing::Not;

namespace {

std::vector<std::string> Names(const std::string& pattern) {
    std::vector<std::string> names;
    platform::TSearchRec rec;
    if (platform::FindFirst(pattern, platform::faAnyFile, rec) != 0)
        return names;
    do
        names.push_back(rec.Name);
    while (platform::FindNext(rec) == 0);
    platform::FindClose(rec);
    return names;
}

bool Opens(const std::string& path) {
    const int fd = platform::OpenForRead(path);
    platform::CloseFile(fd);
    return fd >= 0;
}

// A folder that is mounted: its device differs from its parent's.
bool IsMounted(const std::string& point) {
    struct stat own {
    }, parent{};
    return ::stat(point.c_str(), &own) == 0 && ::stat((point + "/..").c_str(), &parent) == 0 &&
           own.st_dev != parent.st_dev;
}

struct PseudoCase {
    const char* Type;
    std::string Point;
    std::string Folder; // searched, at or below the point
    std::string File;   // a regular file below the point, "" when there is none to try
};

void PrintTo(const PseudoCase& c, std::ostream* os) {
    *os << c.Type;
}

class InjectedMounts : public PlatformTest {
protected:
    void TearDown() override {
        platform::ResetDrivesForTests();
        PlatformTest::TearDown();
    }
};

class PseudoFileSystem : public InjectedMounts, public ::testing::WithParamInterface<PseudoCase> {
protected:
    void SetUp() override {
        InjectedMounts::SetUp();
        if (!IsMounted(GetParam().Point))
            GTEST_SKIP() << GetParam().Point << " is not mounted on this machine";
    }
    // The table with the point mounted as `type`.
    static void MountAs(const std::string& type) {
        platform::SetMountsForTests("/dev/vda1 / ext4 rw 0 0\n" + type + " " + GetParam().Point +
                                    " " + type + " rw 0 0\n");
    }
};

TEST_P(PseudoFileSystem, ItsFoldersListNothingAndItsFilesDoNotOpen) {
    const PseudoCase& c = GetParam();
    MountAs(c.Type);
    EXPECT_THAT(Names(c.Folder + "/*.*"), IsEmpty());
    if (!c.File.empty()) {
        EXPECT_FALSE(Opens(c.File));
    }
    // The same folder and file, where the table names an ordinary file system there.
    MountAs("ext4");
    EXPECT_THAT(Names(c.Folder + "/*.*"), Not(IsEmpty()));
    if (!c.File.empty()) {
        EXPECT_TRUE(Opens(c.File));
    }
}

INSTANTIATE_TEST_SUITE_P(
    KernelFileSystems, PseudoFileSystem,
    ::testing::Values(PseudoCase{"proc", "/proc", "/proc/self", "/proc/self/status"},
                      PseudoCase{"sysfs", "/sys", "/sys/kernel", "/sys/kernel/uevent_seqnum"},
                      PseudoCase{"devtmpfs", "/dev", "/dev", ""}),
    [](const auto& info) { return std::string(info.param.Type); });

TEST_F(InjectedMounts, APseudoTypeNamedForAPlainFolderLeavesItSearchable) {
    // Only a real mount of such a file system counts: a table naming a plain folder as proc
    // does not hide what the folder holds.
    Write("plain/a.txt", "a");
    platform::SetMountsForTests("/dev/vda1 / ext4 rw 0 0\nproc " + At("plain") + " proc rw 0 0\n");
    EXPECT_THAT(Names(At("plain/*.*")), ::testing::ElementsAre("a.txt"));
    EXPECT_TRUE(Opens(At("plain/a.txt")));
}

} // namespace
