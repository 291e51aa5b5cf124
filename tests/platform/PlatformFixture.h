// Shared fixture of the layer's suites: a fresh temporary folder as current directory and
// XDG_CONFIG_HOME, removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"

class PlatformTest : public ::testing::Test {
protected:
    // Path of `relative` inside the temporary folder.
    std::string At(const std::string& relative) const { return Temp.Join(relative); }
    // Writes `bytes` into the file `relative`, making its folders first; gives its path.
    std::string Write(const std::string& relative, const std::string& bytes = "") const {
        return Temp.Write(relative, bytes);
    }
    // Makes the folder `relative` and its parents; gives its path.
    std::string MakeDir(const std::string& relative) const { return Temp.MakeFolder(relative); }

    TempFolder Temp;
    const std::string Root = Temp.Path();
};

// The whole content of a file ("" when it cannot be read).
std::string ReadBytes(const std::string& path);

// The names in a folder in readdir order, without "." and "..".
std::vector<std::string> NamesIn(const std::string& dir);
