// What the configuration view shows: one text a row, in its order (installation folder,
// input file, output file, log file, directories, patterns, options).
#pragma once

#include <array>
#include <string>

#include "platform/StringList.h"

// The configuration as the main window holds it.
struct TConfigurationState {
    const std::string& InstallDir;
    const std::string& InputFile;
    const std::string& OutputFile;
    const std::string& LogFile;
    const platform::TStringList& Directories;
    const platform::TStringList& Patterns;
    const std::string& Options;
};

constexpr int ConfigurationRowCount = 7;
using TConfigurationRows = std::array<std::string, ConfigurationRowCount>;

// An input file, output file or options not set show as "[not selected]", and so does an
// empty list; a list shows its entries joined by ";" (a list of one empty entry is an empty
// text). The installation folder and the log file show as they are.
TConfigurationRows ConfigurationRows(const TConfigurationState& state);
