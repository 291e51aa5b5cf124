// The configuration file (*.cfg): what a hashing run covers, one item a line.
//
//   # QORB configuration file version <version>
//   $ DIRS / one directory a line / $ ENDDIRS
//   $ FILES / one pattern a line / $ ENDFILES
//   $ OPTIONS=C
//   $ OUTPUT=<output hash file>
#pragma once

#include <string>

#include "platform/StringList.h"

// The lines of a configuration file, in their order. A directory or an output file name
// holding CR or LF would read back as other lines (other directories, another output file):
// such a name throws platform::Exception and nothing is built.
platform::TStringList ConfigurationLines(const std::string& version,
                                         const platform::TStringList& directories,
                                         const platform::TStringList& patterns,
                                         const std::string& outputFile);

// What a configuration file's lines give; the lists are appended to, the texts replaced only
// where a line sets them.
struct TConfigurationTarget {
    platform::TStringList& Directories;
    platform::TStringList& Patterns;
    std::string& Options;
    std::string& OutputFile;
};

// False, and nothing taken, when the first line does not begin with the header
// "# QORB configuration file". Otherwise every directory and pattern section adds its lines
// up to its end marker (or the end of the file), an options line sets the options to at most
// 14 characters, an output line with a name sets the output file, and every other line is
// skipped.
bool TakeConfiguration(const platform::TStringList& lines, const TConfigurationTarget& target);

// Reads the configuration file `inputFile` into `target`: false when the file does not exist
// or its lines are not a configuration. What it leaves unset then has its default: every
// file ("*.*"), the root folder ("/"), and "qorb.kdh" in `installDir` for the output file.
bool LoadConfiguration(const std::string& inputFile, const std::string& installDir,
                       const TConfigurationTarget& target);
