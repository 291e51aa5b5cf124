// Directory walk, pattern match, hashing pass and header-list split over the scan record.
#pragma once

#include <string>

#include "platform/StringList.h"
#include "scan/ScanContext.h"

// Zeroes both counters and empties FileLines, Patterns, Directories and Scratch.
void ClearScan(TScanContext* context);

// Appends the full path of every file below `dir` whose name matches `mask` ("" is "*.*") to
// FileLines, adding 1 to FileCount per file: a folder's own files first, then the subtree of
// each subfolder, both in the file system's order. A folder that cannot be searched, and an
// empty `dir`, add nothing. Status text: every tenth file and at the end of every folder.
void ScanDirectory(TScanContext* context, const std::string& dir, const std::string& mask);

// True when `pattern` matches `path` from its first character ("*.*" matches every path).
bool MatchPattern(TScanContext* context, const std::string& pattern, const std::string& path);

// True at the first entry of Patterns that matches `path`; false for an empty list.
bool MatchesAnyPattern(TScanContext* context, const std::string& path);

// Walks every entry of Directories, keeps the files selected by Patterns and replaces each
// path by its hash line (digest, TAB, path); a file that cannot be hashed is dropped.
// FileCount ends as the number of lines. First pane line: every tenth position and at the end.
void HashSelection(TScanContext* context);

// Splits the one entry of `list`, items each followed by ";", into one entry per item.
// A lone ";" becomes "*.*". False, and the list unchanged, when the entry holds no ";".
bool SplitList(TScanContext* context, platform::TStringList* list);
