// A name holding a zero byte names no file: every operation of the layer that takes a name
// finds nothing for it, though the text before the zero names something that exists.
#include "PlatformFixture.h"

#include "platform/DirSearch.h"
#include "platform/Drives.h"
#include "platform/Exceptions.h"
#include "platform/FileRead.h"
#include "platform/StringList.h"

#include <algorithm>

namespace {

bool Opens(const std::string& name) {
    const int fd = platform::OpenForRead(name);
    platform::CloseFile(fd);
    return fd >= 0;
}

bool Loads(const std::string& name) {
    platform::TStringList list;
    try {
        list.LoadFromFile(name);
        return true;
    } catch (const platform::EFOpenError&) {
        return false;
    }
}

// Saving makes a new file; the name with the zero must make none, not even "new.txt".
bool Saves(const std::string& name) {
    platform::TStringList list;
    list.Add("saved");
    try {
        list.SaveToFile(name);
        return true;
    } catch (const platform::EFCreateError&) {
        return false;
    }
}

bool Searches(const std::string& pattern) {
    platform::TSearchRec rec;
    return platform::FindFirst(pattern, platform::faAnyFile, rec) == 0;
}

struct NameCase {
    const char* What;
    std::string Name; // inside the temporary folder unless it is a drive root
    bool (*Finds)(const std::string& name);
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.What;
}

class ZeroByteName : public PlatformTest, public ::testing::WithParamInterface<NameCase> {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        Write("top/a.txt", "a\r\n");
        Write("doomed.txt");
        platform::SetDrivesForTests({{'D', Root, platform::DRIVE_FIXED}});
    }
    void TearDown() override {
        platform::ResetDrivesForTests();
        PlatformTest::TearDown();
    }
};

TEST_P(ZeroByteName, NamesNothingThoughItsTextBeforeTheZeroDoes) {
    const NameCase& c = GetParam();
    const std::string name = c.Name.ends_with(":\\") ? c.Name : At(c.Name);
    // The name with the zero first: it must not reach (or remove) what the text before it names.
    EXPECT_FALSE(c.Finds(name + std::string(1, '\0') + ".junk"));
    EXPECT_TRUE(c.Finds(name));
}

INSTANTIATE_TEST_SUITE_P(
    EveryOperation, ZeroByteName,
    ::testing::Values(
        NameCase{"open", "top/a.txt", Opens},
        NameCase{"exists", "top/a.txt",
                 [](const std::string& n) { return platform::FileExists(n); }},
        NameCase{"load", "top/a.txt", Loads}, NameCase{"save", "top/new.txt", Saves},
        NameCase{"delete", "doomed.txt",
                 [](const std::string& n) { return platform::DeleteFile(n); }},
        NameCase{"search folder", "top", [](const std::string& n) { return Searches(n + "/*.*"); }},
        NameCase{"search mask", "top/*.txt", Searches},
        NameCase{"drive of path", "top/a.txt",
                 [](const std::string& n) { return platform::DriveOfPath(n) == 'D'; }},
        NameCase{"drive type", "D:\\",
                 [](const std::string& n) {
                     return platform::GetDriveTypeA(n) == platform::DRIVE_FIXED;
                 }}),
    [](const auto& info) {
        std::string name = info.param.What;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

} // namespace
