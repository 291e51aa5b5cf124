// The one scan record shared by the walk, the hashing pass and the commands around them.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/StringList.h"

struct TScanContext {
    std::unique_ptr<platform::TStringList> Patterns;    // "*.EXT" entries, or "*.*" alone
    std::unique_ptr<platform::TStringList> Directories; // folders to walk, as given
    std::unique_ptr<platform::TStringList> FileLines;   // full paths, later hash lines
    std::unique_ptr<platform::TStringList> Scratch;     // work list, empty between commands
    int32_t FileCount = 0;
    int32_t ModifiedCount = 0;
};

// Created and freed by the main window; every scanner operation takes it first.
extern TScanContext ScanContext;
