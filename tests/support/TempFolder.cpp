/*
 * Creates a uniquely named folder, makes it the current directory for the object's lifetime and
 * removes it at the end, so only one should live at a time.
 */
#include "TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    // mkdtemp replaces the six X in place, so the string must be writable and holds the real name
    // afterwards.
    std::string pattern = (fs::temp_directory_path() / "qorb-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a folder like " + pattern);
    Folder = fs::canonical(pattern).string();
    Previous = fs::current_path().string();
    fs::current_path(Folder);
    ::setenv("XDG_CONFIG_HOME", Folder.c_str(), 1);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::current_path(Previous, ignored);
    // A folder a test left closed is opened again, so that what it holds can be removed.
    fs::permissions(Folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    // A folder is opened up before the iterator steps into it. Links are skipped because changing
    // permissions follows them and would reach a target outside this folder.
    for (const auto& entry : fs::recursive_directory_iterator(Folder, ignored)) {
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(Folder, ignored);
}

std::string TempFolder::Write(const std::string& relative, const std::string& content) const {
    const std::string path = Join(relative);
    fs::create_directories(fs::path(path).parent_path());
    // The temporary stream closes at the end of the statement, so the content is written out
    // before the path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::string TempFolder::MakeFolder(const std::string& relative) const {
    const std::string path = Join(relative);
    fs::create_directories(path);
    return path;
}
