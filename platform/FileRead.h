// The one way the system opens a file for reading, the file-existence test and deletion. A
// name holding a zero byte names no file for any of them (see TPathArg).
#pragma once

#include <cstddef>
#include <sys/types.h>

#include "platform/PathArg.h"

namespace platform {

// Opens a regular file for reading. Anything else (missing, a folder, a FIFO, a device, a
// socket, no access, a file of a pseudo file system such as /proc) gives -1 at once and never
// blocks. The descriptor is close-on-exec.
int OpenForRead(TPathArg path);

// While one lives, OpenForRead looks a name up from the folder of the name before it when the
// two share their folder text, and the folder's listing, read once, stands for the stat by
// name of the names it gives as regular files (opened without following a link, which such a
// name may have become since). A pass over the files of a walk, which come folder by folder,
// then looks up one name per file instead of every component of every path twice. A folder
// replaced while the pass runs is read as it stood when its first file was opened. One pass
// at a time; nested scopes share the outer one.
class TFolderReadingScope {
public:
    TFolderReadingScope();
    ~TFolderReadingScope();
    TFolderReadingScope(const TFolderReadingScope&) = delete;
    TFolderReadingScope& operator=(const TFolderReadingScope&) = delete;

private:
    bool Outer;
};

// Reads up to `count` bytes: the number read, 0 at the end of the file, -1 when the read
// failed. Interrupted reads are retried.
ssize_t ReadFrom(int fd, void* buffer, std::size_t count);

// Closes a descriptor from OpenForRead.
void CloseFile(int fd);

// Lets tests stand in for read(2) below ReadFrom; nullptr restores the real read.
using TReadHook = ssize_t (*)(int fd, void* buffer, std::size_t count);
void SetReadHook(TReadHook hook);

// True when `path` names something that exists and is not a directory.
bool FileExists(TPathArg path);

// Removes the file; false when it is not there or cannot be removed.
bool DeleteFile(TPathArg path);

} // namespace platform
