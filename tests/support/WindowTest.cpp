/*
 * Lends each test its own script as the platform's interaction and takes it back afterwards, and
 * reads and writes whole files in binary mode, so bytes pass unchanged.
 */
#include "WindowTest.h"

#include <fstream>
#include <sstream>

#include "platform/Interaction.h"

void WindowTest::SetUp() {
    platform::SetInteraction(&Script);
}

void WindowTest::TearDown() {
    platform::SetInteraction(nullptr);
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
