// Replacing a file's whole content so that a failure never leaves it half written: the new
// content goes into a new file beside the real target, private while it is written, which then
// takes the target's mode, owner and group and is renamed over the target only once it is
// complete and synced to the disk. A symbolic link is followed only where the kernel itself
// follows it for writing, so a link another user planted in a shared folder is refused.
#pragma once

#include <cstddef>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

class TFileReplacement {
public:
    TFileReplacement() = default;
    ~TFileReplacement();
    TFileReplacement(const TFileReplacement&) = delete;
    TFileReplacement& operator=(const TFileReplacement&) = delete;

    enum TOpenResult {
        orOpened,
        // A link the kernel does not follow or a loop, something other than a writable regular
        // file under the name, the file being read, a folder that cannot be opened, or a new
        // file that cannot be made.
        orRefused,
        // The target is a writable regular file, but its folder admits no new file.
        orNoNewFile,
    };
    // Creates the new file for `name`. `source`, when given, is the file a command reads to
    // make the new content: a name leading to that very file is refused, and a new file takes
    // its permission bits (instead of those the umask gives) and, where the process may, its
    // group.
    TOpenResult Open(const std::string& name, const struct stat* source = nullptr);

    // The file the name finally points at, once Open has resolved it.
    const std::string& Target() const { return TargetName; }

    // Writes all `count` bytes; false when a write fails, and from then on.
    bool Write(const void* buffer, std::size_t count);

    // Gives the new file its access, syncs it to the disk, closes it and renames it over the
    // target. False when any of these or an earlier write failed; the new file is then removed.
    bool Commit();

    // Closes and removes the new file: the target keeps what it held before.
    void Discard();

    // After orNoNewFile: rewrites the target through the descriptor the kernel opened for it.
    // Room is reserved first where the file system allows it, so that a full disk fails before
    // the old content is touched.
    bool RewriteInPlace(const std::string& content);

private:
    int Fd = -1;
    int FolderFd = -1;
    int TargetFd = -1; // the existing target, as the kernel opened it for writing
    std::string TargetName;
    std::string TempName; // in the folder
    std::string BaseName; // in the folder
    // Who may use the new file once it is in place: the owner and group to give it where the
    // process may (-1: none), and its mode.
    uid_t Owner = static_cast<uid_t>(-1);
    gid_t Group = static_cast<gid_t>(-1);
    mode_t Mode = 0;
    // An existing target's mode must be kept; a new file that cannot take its mode (a file
    // system without modes) stays as private as it was made.
    bool ModeRequired = false;
    bool WriteFailed = false;
};

// Lets tests stand in for write(2), fsync(2) and fchmod(2) of the file being written; nullptr
// restores the real call.
using TWriteHook = ssize_t (*)(int fd, const void* buffer, std::size_t count);
using TSyncHook = int (*)(int fd);
using TModeHook = int (*)(int fd, mode_t mode);
void SetWriteHook(TWriteHook hook);
void SetSyncHook(TSyncHook hook);
void SetModeHook(TModeHook hook);

} // namespace platform
