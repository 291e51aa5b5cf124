/*
 * Writes new content to a temporary file in the target's own folder, then renames it over the
 * target. Open follows the links, opens the folder and makes the temporary file; Write fills it;
 * Commit syncs, closes and renames. An object that never reaches a successful Commit removes its
 * temporary file through Discard, at the latest in the destructor. Creating, renaming and removing
 * go through the folder descriptor, so they stay in that folder even if its path changes.
 * RewriteInPlace is a separate way that needs no new file.
 */
#include "platform/FileReplacement.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

WriteHook writeHook = nullptr;
SyncHook syncHook = nullptr;

// The name a chain of symbolic links finally points at; it need not exist. False on a loop.
bool ResolveLinks(const std::string& name, std::string& target) {
    target = name;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        // Some file systems report a link's size as 0, and the link may change after lstat, hence
        // the spare bytes. A completely filled buffer may hold a cut name and is refused.
        std::string link(static_cast<std::size_t>(st.st_size) + 256, '\0');
        const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
        if (n <= 0 || static_cast<std::size_t>(n) == link.size())
            return false;
        link.resize(static_cast<std::size_t>(n));
        // A relative link counts from the folder holding the link: "a/b" pointing at "c" gives
        // "a/c". An absolute one replaces the whole name.
        const std::size_t slash = target.rfind('/');
        target = (link.front() == '/' || slash == std::string::npos)
                     ? link
                     : target.substr(0, slash + 1) + link;
    }
    return false;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new, empty file in the folder, named after `base` with a dot in front and a random tail.
int CreateTemporary(int folderFd, const std::string& base, std::string& tempName) {
    static std::atomic<unsigned> counter{0};
    std::string stem(1, '.');
    // At most 200 bytes of the base are kept, so the name has at most 1 + 200 + 1 + 8 = 210 bytes,
    // below the usual limit of 255.
    stem.append(base, 0, 200);
    stem.push_back('.');
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned long long mix = static_cast<unsigned long long>(
                                     std::chrono::steady_clock::now().time_since_epoch().count()) *
                                     0x9E3779B97F4A7C15ull ^
                                 (static_cast<unsigned long long>(::getpid()) << 20) ^ counter++;
        char tail[9];
        for (int i = 0; i < 8; ++i, mix >>= 5)
            tail[i] = "abcdefghijklmnopqrstuvwxyz0123456789"[mix % 36];
        tail[8] = '\0';
        tempName = stem + tail;
        const int fd = ::openat(folderFd, tempName.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        // Only a name already taken is worth another try. For other errors errno must reach Open
        // unchanged, which tells NoNewFile from Refused by it.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteAll(int fd, const void* buffer, std::size_t count) {
    const char* p = static_cast<const char*>(buffer);
    while (count > 0) {
        const ssize_t n = writeHook ? writeHook(fd, p, count) : ::write(fd, p, count);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes counts as a failure; going on would loop without progress.
        if (n <= 0)
            return false;
        p += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

bool Sync(int fd) {
    return (syncHook ? syncHook(fd) : ::fsync(fd)) == 0;
}

} // namespace

TFileReplacement::~TFileReplacement() {
    Discard();
}

TFileReplacement::TOpenResult TFileReplacement::Open(const std::string& name) {
    Discard();
    WriteFailed = false;
    if (!ResolveLinks(name, TargetName))
        return Refused;
    BaseName = BaseOf(TargetName);
    if (BaseName.empty())
        return Refused;
    struct stat st {};
    const bool exists = ::stat(TargetName.c_str(), &st) == 0;
    // ENOENT alone means a file still to be created; after another error nothing is known about
    // the target.
    if (!exists && errno != ENOENT)
        return Refused;
    // Only a regular file that may be written is replaced: never a folder, a device or a FIFO.
    if (exists &&
        (!S_ISREG(st.st_mode) || ::faccessat(AT_FDCWD, TargetName.c_str(), W_OK, AT_EACCESS) != 0))
        return Refused;
    FolderFd = ::open(FolderOf(TargetName).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (FolderFd < 0)
        return Refused;
    std::string tempName;
    Fd = CreateTemporary(FolderFd, BaseName, tempName);
    if (Fd < 0) {
        // Read before Discard, whose system calls may change errno.
        const bool noNewFile = exists && (errno == EACCES || errno == EPERM);
        Discard();
        return noNewFile ? NoNewFile : Refused;
    }
    // Set only once the file exists, so Discard cannot unlink a name this object did not create.
    TempName = tempName;
    // A replaced file keeps its permissions, as when it is rewritten in place.
    if (exists && ::fchmod(Fd, st.st_mode & 07777) != 0) {
        Discard();
        return Refused;
    }
    return Opened;
}

bool TFileReplacement::Write(const void* buffer, std::size_t count) {
    if (WriteFailed || Fd < 0 || !WriteAll(Fd, buffer, count))
        WriteFailed = true;
    return !WriteFailed;
}

bool TFileReplacement::Commit() {
    if (Fd < 0)
        return false;
    bool ok = !WriteFailed && Sync(Fd);
    // close stands before `&& ok` so that it runs even after a failed sync. Fd is then cleared, or
    // Discard would close the same number again.
    ok = ::close(Fd) == 0 && ok;
    Fd = -1;
    ok = ok && ::renameat(FolderFd, TempName.c_str(), FolderFd, BaseName.c_str()) == 0;
    if (!ok) {
        Discard();
        return false;
    }
    ::fsync(FolderFd); // some file systems cannot sync a folder; the rename stands anyway
    ::close(FolderFd);
    FolderFd = -1;
    TempName.clear();
    return true;
}

void TFileReplacement::Discard() {
    if (Fd >= 0)
        ::close(Fd);
    Fd = -1;
    if (FolderFd >= 0) {
        if (!TempName.empty())
            ::unlinkat(FolderFd, TempName.c_str(), 0);
        ::close(FolderFd);
    }
    FolderFd = -1;
    TempName.clear();
}

bool RewriteInPlace(const std::string& target, const std::string& content) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // Only a full disk or an exhausted quota stops the rewrite here; a file system without
    // fallocate goes on unreserved.
    if (ok && !content.empty() &&
        ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(content.size())) != 0)
        ok = errno != ENOSPC && errno != EDQUOT;
    // The file is cut after writing, not emptied at the start: 4 new bytes over 10 old ones are
    // written first, then the length becomes 4.
    ok = ok && WriteAll(fd, content.data(), content.size()) &&
         ::ftruncate(fd, static_cast<off_t>(content.size())) == 0 && Sync(fd);
    return ::close(fd) == 0 && ok;
}

void SetWriteHook(WriteHook hook) {
    writeHook = hook;
}

void SetSyncHook(SyncHook hook) {
    syncHook = hook;
}

} // namespace platform
