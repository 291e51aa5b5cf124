#include "ScanFixture.h"

#include <dirent.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

extern char** environ;

void ScanTest::SetUp() {
    std::string pattern = std::filesystem::temp_directory_path() / "qorb-scan-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Root = pattern;
    ASSERT_EQ(setenv("XDG_CONFIG_HOME", Root.c_str(), 1), 0);
    ASSERT_EQ(chdir(Root.c_str()), 0);
    Context.Patterns = std::make_unique<platform::TStringList>();
    Context.Directories = std::make_unique<platform::TStringList>();
    Context.FileLines = std::make_unique<platform::TStringList>();
    Context.Scratch = std::make_unique<platform::TStringList>();
    SetScanProgressSink(&Sink);
}

void ScanTest::TearDown() {
    SetScanProgressSink(nullptr);
    ASSERT_EQ(chdir("/"), 0);
    std::error_code ignored;
    std::filesystem::remove_all(Root, ignored);
}

std::string ScanTest::Write(const std::string& relative, const std::string& content) {
    const std::filesystem::path path = At(relative);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

void ScanTest::WriteFiles(const std::string& relative, int count, const std::string& seed) {
    for (int i = 0; i < count; ++i) {
        const std::string name = seed + std::to_string(i);
        Write(relative + "/" + name, "content of " + name);
    }
}

std::string ScanTest::MakeDir(const std::string& relative) {
    std::filesystem::create_directories(At(relative));
    return At(relative);
}

std::vector<std::string> ScanTest::Lines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < Context.FileLines->Count(); ++i) {
        lines.push_back((*Context.FileLines)[i]);
    }
    return lines;
}

std::vector<DirEntry> ReadDirOrder(const std::string& dir) {
    std::vector<DirEntry> entries;
    DIR* stream = opendir(dir.c_str());
    if (stream == nullptr) {
        return entries;
    }
    while (dirent* entry = readdir(stream)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        struct stat own {};
        struct stat target {};
        const std::string path = dir + "/" + name;
        lstat(path.c_str(), &own);
        const bool link = S_ISLNK(own.st_mode);
        const bool linkToDir = link && stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode);
        entries.push_back({name, S_ISDIR(own.st_mode), linkToDir});
    }
    closedir(stream);
    return entries;
}

std::vector<std::string> ExpectedWalk(const std::string& dir, const std::string& prefix) {
    const std::string joined = prefix.ends_with('/') ? prefix : prefix + "/";
    std::vector<std::string> paths;
    const std::vector<DirEntry> entries = ReadDirOrder(dir);
    for (const DirEntry& entry : entries) {
        if (!entry.IsDirectory && !entry.IsLinkToDirectory) {
            paths.push_back(joined + entry.Name);
        }
    }
    for (const DirEntry& entry : entries) {
        if (entry.IsDirectory) {
            for (std::string& path : ExpectedWalk(dir + "/" + entry.Name, joined + entry.Name)) {
                paths.push_back(std::move(path));
            }
        }
    }
    return paths;
}

std::string Sha1sumOf(const std::string& path) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return "";
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::string tool = "sha1sum";
    std::string endOfOptions = "--";
    std::string file = path;
    char* argv[] = {tool.data(), endOfOptions.data(), file.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "sha1sum", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    std::string output;
    char buffer[256];
    ssize_t got = 0;
    while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        output.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeFds[0]);
    if (spawned != 0) {
        return "";
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::string digest = output.substr(0, 40);
    for (char& c : digest) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return digest;
}
