/*
 * Moves the process into a new temporary folder before each test and back to where it started
 * afterwards. The scripted interaction is installed last and taken out first.
 */
#include "WindowTest.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/Interaction.h"

void WindowTest::SetUp() {
    char start[PATH_MAX];
    ASSERT_NE(getcwd(start, sizeof start), nullptr);
    StartDirectory = start;
    std::string pattern = (std::filesystem::temp_directory_path() / "qorb-window-XXXXXX").string();
    // `mkdtemp` replaces the X's in place, so `pattern` then holds the real path.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Folder = pattern;
    ASSERT_EQ(chdir(Folder.c_str()), 0);
    setenv("XDG_CONFIG_HOME", Folder.c_str(), 1);
    platform::SetInteraction(&Script);
}

void WindowTest::TearDown() {
    platform::SetInteraction(nullptr);
    EXPECT_EQ(chdir(StartDirectory.c_str()), 0);
    // With an error code, a failed removal doesn't throw.
    std::error_code ignored;
    std::filesystem::remove_all(Folder, ignored);
}

std::string WindowTest::ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

void WindowTest::WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}
