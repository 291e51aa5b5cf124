// The lines of a hash file (*.kdh), every one followed by CR LF when the list is saved:
//   "# BEGINQORB - " + version
//   "$ DIRS - " + each folder followed by ";"
//   "$ FILES - " + each pattern followed by ";"
//   one hash line per file: 40 upper-case hexadecimal digits, a TAB, the full path
//   "# ENDQORB - " + the number of hash lines
#pragma once

#include <cstdint>
#include <string>

#include "platform/StringList.h"

namespace hashfile {

std::string BeginLine(const std::string& version);
// `items` as Items() gives them.
std::string DirsLine(const std::string& items);
std::string FilesLine(const std::string& items);
std::string EndLine(int32_t count);

// Every entry of the list followed by ";"; an empty list gives "".
std::string Items(const platform::TStringList& list);

} // namespace hashfile
