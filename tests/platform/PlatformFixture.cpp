#include "PlatformFixture.h"

#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits.h>
#include <unistd.h>

namespace fs = std::filesystem;

void PlatformTest::SetUp() {
    char cwd[PATH_MAX];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    PreviousDirectory = cwd;
    std::string base = fs::temp_directory_path().string() + "/qorb-platform-XXXXXX";
    ASSERT_NE(::mkdtemp(base.data()), nullptr);
    Root = fs::canonical(base).string();
    ASSERT_EQ(::chdir(Root.c_str()), 0);
    ::setenv("XDG_CONFIG_HOME", Root.c_str(), 1);
}

void PlatformTest::TearDown() {
    ASSERT_EQ(::chdir(PreviousDirectory.c_str()), 0);
    std::error_code ignored;
    fs::permissions(Root, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (const auto& entry : fs::recursive_directory_iterator(Root, ignored)) {
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(Root, ignored);
}

std::string PlatformTest::Write(const std::string& relative, const std::string& bytes) {
    const std::string path = At(relative);
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string PlatformTest::MakeDir(const std::string& relative) {
    const std::string path = At(relative);
    fs::create_directories(path);
    return path;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> NamesIn(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(d);
    }
    return names;
}
