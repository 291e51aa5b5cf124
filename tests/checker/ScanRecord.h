// A scan record of its own for a test, with the four lists the main window gives the shared
// one, and the lines of a list to compare.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scan/ScanContext.h"

struct ScanRecord : TScanContext {
    ScanRecord() {
        Patterns = std::make_unique<platform::TStringList>();
        Directories = std::make_unique<platform::TStringList>();
        FileLines = std::make_unique<platform::TStringList>();
        Scratch = std::make_unique<platform::TStringList>();
    }
};

inline std::vector<std::string> LinesOf(const platform::TStringList& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list[i]);
    return lines;
}
