// Replacing a file's whole content so that a failure never leaves it half written: the new
// content goes into a new file beside the real target (a chain of symbolic links is followed,
// so a link keeps pointing at the file), which takes the target's mode and is renamed over the
// target only once it is complete and synced to the disk.
#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace platform {

class TFileReplacement {
public:
    TFileReplacement() = default;
    ~TFileReplacement();
    TFileReplacement(const TFileReplacement&) = delete;
    TFileReplacement& operator=(const TFileReplacement&) = delete;

    enum TOpenResult {
        Opened,
        // A link loop, something other than a writable regular file under the name, a folder
        // that cannot be opened, or a new file that cannot be made.
        Refused,
        // The target is a writable regular file, but its folder admits no new file.
        NoNewFile,
    };
    // Creates the new file for `name`.
    TOpenResult Open(const std::string& name);

    // The file the name finally points at, once Open has resolved it.
    const std::string& Target() const { return TargetName; }

    // Writes all `count` bytes; false when a write fails, and from then on.
    bool Write(const void* buffer, std::size_t count);

    // Syncs the new file to the disk, closes it and renames it over the target. False when any
    // of these or an earlier write failed; the new file is then removed.
    bool Commit();

    // Closes and removes the new file: the target keeps what it held before.
    void Discard();

private:
    int Fd = -1;
    int FolderFd = -1;
    std::string TargetName;
    std::string TempName; // in the folder
    std::string BaseName; // in the folder
    bool WriteFailed = false;
};

// Rewrites an existing regular file through its own descriptor, for a folder that admits no new
// file. Room is reserved first where the file system allows it, so that a full disk fails
// before the old content is touched.
bool RewriteInPlace(const std::string& target, const std::string& content);

// Lets tests stand in for write(2) and fsync(2) of the file being written; nullptr restores the
// real call.
using WriteHook = ssize_t (*)(int fd, const void* buffer, std::size_t count);
using SyncHook = int (*)(int fd);
void SetWriteHook(WriteHook hook);
void SetSyncHook(SyncHook hook);

} // namespace platform
