// The hash file (*.kdh), written by Process and read back by Verify. Its lines, every one
// followed by CR LF when the list is saved:
//   "# BEGINQORB - " + version
//   "$ DIRS - " + each folder followed by ";"
//   "$ FILES - " + each pattern followed by ";"
//   one hash line per file (scan/HashLine.h): 40 upper-case hexadecimal digits, a TAB, the path
//   "# ENDQORB - " + the number of hash lines
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/StringList.h"
#include "scan/HashLine.h"
#include "scan/ScanContext.h"
#include "scan/ScanProgress.h"

namespace hashfile {

using ::AssignHashLine;
using ::DigestLength;
using ::PathStart;

constexpr std::string_view BeginPrefix = "# BEGINQORB - ";
constexpr std::string_view DirsPrefix = "$ DIRS - ";
constexpr std::string_view FilesPrefix = "$ FILES - ";
constexpr std::string_view EndPrefix = "# ENDQORB - ";
// The oldest first line read back; the first line that sorts before it is of an older version.
constexpr std::string_view OldestBeginLine = "# BEGINQORB - 0.3";

// Begin, folders and patterns come before the first hash line.
constexpr int HeaderLines = 3;
constexpr int FirstHashLine = HeaderLines;

// The writers.
std::string BeginLine(const std::string& version);
// `items` as Items() gives them.
std::string DirsLine(const std::string& items);
std::string FilesLine(const std::string& items);
std::string EndLine(int32_t count);

// Every entry of the list followed by ";"; an empty list gives "".
std::string Items(const platform::TStringList& list);

// Puts the three header lines before the first line of `lines`.
void InsertHeader(platform::TStringList& lines, const std::string& version,
                  const std::string& dirItems, const std::string& fileItems);

// Replaces every found path of FileLines, from the first line after the header, by its hash
// line. A file that cannot be hashed loses its line and its count. The first pane line shows
// every tenth position the walk left a file at, header lines counted.
void HashFoundFiles(TScanContext* context, TScanProgressSink& progress);

// The reader.
// True when `line` opens a hash file of any version.
bool IsBeginLine(std::string_view line);
// True when the first line sorts before OldestBeginLine: its first characters compared byte
// for byte as unsigned values, a text that begins the other sorting first.
bool TooOld(std::string_view firstLine);
// The items of a folders or patterns line, as Items() wrote them; false when `line` is not one.
bool DirsItems(std::string_view line, std::string& items);
bool FilesItems(std::string_view line, std::string& items);
// The hash lines of a hash file read into `lines` lie in [FirstHashLine, HashLinesEnd(lines)):
// the last line, the end line, is not one.
int HashLinesEnd(const platform::TStringList& lines);

} // namespace hashfile
