// What every window test shares: a fresh temporary folder as the current directory and
// XDG_CONFIG_HOME, and the scripted interaction installed.
#pragma once

#include <gtest/gtest.h>
#include <string>

#include "FileLines.h"
#include "TempFolder.h"
#include "platform/ScriptedInteraction.h"

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The temporary folder's path joined with a name.
    std::string PathOf(const std::string& name) const { return Temp.Join(name); }
    // Writes `content` into the file `relative` of the temporary folder, making its folders;
    // gives its full path.
    std::string Write(const std::string& relative, const std::string& content = "") const {
        return Temp.Write(relative, content);
    }
    std::string MakeFolder(const std::string& relative) const { return Temp.MakeFolder(relative); }
    static std::string ReadFile(const std::string& path);
    static void WriteFile(const std::string& path, const std::string& content);

    TempFolder Temp;
    const std::string Folder = Temp.Path();
    platform::TScriptedInteraction Script;
};
