// The one way the system opens a file for reading, and the file-existence test.
#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace platform {

// Opens a regular file for reading. Anything else (missing, a folder, a FIFO, a device, a
// socket, no access) gives -1 at once and never blocks. The descriptor is close-on-exec.
int OpenForRead(const std::string& path);

// Reads up to `count` bytes: the number read, 0 at the end of the file, -1 when the read
// failed. Interrupted reads are retried.
ssize_t ReadFrom(int fd, void* buffer, std::size_t count);

// Closes a descriptor from OpenForRead.
void CloseFile(int fd);

// Lets tests stand in for read(2) below ReadFrom; nullptr restores the real read.
using ReadHook = ssize_t (*)(int fd, void* buffer, std::size_t count);
void SetReadHook(ReadHook hook);

// True when `path` names something that exists and is not a directory.
bool FileExists(const std::string& path);

} // namespace platform
