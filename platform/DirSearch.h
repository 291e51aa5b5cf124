// Directory search: the entries of one directory, one by one, each with its name and whether
// it is a directory.
#pragma once

#include <dirent.h>
#include <string>

namespace platform {

constexpr int faDirectory = 0x10;
constexpr int faAnyFile = 0x3F; // read-only, hidden, system, volume, folder, archive

// One search in progress. The search leaves out ".", "..", names holding CR or LF, symbolic
// links to directories and subdirectories that are mount points in the mount table; a folder
// of a pseudo file system (see IsPseudoDevice) lists nothing.
struct TSearchRec {
    std::string Name;
    int Attr = 0;

    TSearchRec() = default;
    TSearchRec(const TSearchRec&) = delete;
    TSearchRec& operator=(const TSearchRec&) = delete;
    ~TSearchRec();

    // Internals of the search.
    DIR* Handle = nullptr;
    std::string Directory;     // as given
    std::string RealDirectory; // resolved once, when a subdirectory is first met
    std::string Mask;
    int Wanted = 0;
};

// Starts a search. `pattern` is a directory joined with a mask ("/data/*.*", "/*.*"): "*.*"
// takes every name, any other mask is matched with fnmatch. Directories are given only when
// `attr` holds faDirectory. Gives 0 when an entry was found (in `rec`), nonzero otherwise;
// a search that found nothing holds nothing to close. A pattern holding a zero byte finds
// nothing (see TPathArg).
int FindFirst(const std::string& pattern, int attr, TSearchRec& rec);

// The next entry: 0 when one was found, nonzero at the end.
int FindNext(TSearchRec& rec);

// Ends a search; harmless on a search already ended.
void FindClose(TSearchRec& rec);

} // namespace platform
