// What every window test shares: a fresh temporary folder as the current directory and
// XDG_CONFIG_HOME, and the scripted interaction installed.
#pragma once

#include <gtest/gtest.h>
#include <string>

#include "platform/ScriptedInteraction.h"

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The temporary folder's path joined with a name.
    std::string PathOf(const std::string& name) const { return Folder + "/" + name; }
    static std::string ReadFile(const std::string& path);
    static void WriteFile(const std::string& path, const std::string& content);

    std::string Folder;
    platform::ScriptedInteraction Script;

private:
    std::string StartDirectory;
};
