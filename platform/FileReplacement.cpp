#include "platform/FileReplacement.h"

#include "platform/PathArg.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

TWriteHook WriteHook = nullptr;
TSyncHook SyncHook = nullptr;
TModeHook ModeHook = nullptr;

// Every new file's name starts with this, so that one a killed run left behind is recognisably
// the program's and hidden.
constexpr const char TemporaryPrefix[] = ".qorb-";

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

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

enum class TExisting { Found, Missing, Unusable };

// Opens what `name` leads to for writing, neither creating nor truncating it, the kernel
// resolving the name: a link is followed only where the kernel follows it. Missing when nothing
// is there, a dangling link the kernel follows included. Unusable for a link the kernel refuses,
// a loop, anything but a writable regular file, or a name that changed meanwhile.
TExisting OpenExisting(const std::string& name, int& fd, struct stat& st) {
    // A descriptor that only locates the file, so that a FIFO or a device is never opened.
    const int located = ::open(name.c_str(), O_PATH | O_CLOEXEC);
    if (located < 0)
        return errno == ENOENT ? TExisting::Missing : TExisting::Unusable;
    struct stat seen {};
    const bool regular = ::fstat(located, &seen) == 0 && S_ISREG(seen.st_mode);
    ::close(located);
    if (!regular)
        return TExisting::Unusable;
    fd = ::open(name.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0 && ::fstat(fd, &st) == 0 && SameFile(st, seen))
        return TExisting::Found;
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    return TExisting::Unusable;
}

// The mode fopen gives a new file: 0666 less the umask, which can only be read by setting it.
// It is set to a private mask meanwhile, so that nothing made in between gets a wider mode.
mode_t NewFileMode() {
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return 0666 & ~mask;
}

// Gives the file its owner and group where the process may, then its mode. Where the group
// cannot be given, the group the file has instead gets no more than everyone else.
bool GiveAccess(int fd, uid_t owner, gid_t group, mode_t mode) {
    if (group != static_cast<gid_t>(-1) && ::fchown(fd, owner, group) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), group) != 0)
        mode &= ~static_cast<mode_t>(070) | ((mode & 07) << 3);
    return (ModeHook ? ModeHook(fd, mode) : ::fchmod(fd, mode)) == 0;
}

// A new, empty, private file in the folder, named after `base` behind the program's prefix,
// with a random tail.
int CreateTemporary(int folderFd, const std::string& base, std::string& tempName) {
    static std::atomic<unsigned> counter{0};
    std::string stem(TemporaryPrefix);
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
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteAll(int fd, const void* buffer, std::size_t count) {
    const char* p = static_cast<const char*>(buffer);
    while (count > 0) {
        const ssize_t n = WriteHook ? WriteHook(fd, p, count) : ::write(fd, p, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

bool Sync(int fd) {
    return (SyncHook ? SyncHook(fd) : ::fsync(fd)) == 0;
}

} // namespace

TFileReplacement::~TFileReplacement() {
    Discard();
}

TFileReplacement::TOpenResult TFileReplacement::Open(const std::string& name,
                                                     const struct stat* source) {
    Discard();
    WriteFailed = false;
    // A name holding a zero byte names no file: the system would make the one named by the
    // text before the zero.
    if (TPathArg(name).Native() == nullptr)
        return orRefused;
    struct stat st {};
    const TExisting existing = OpenExisting(name, TargetFd, st);
    const bool exists = existing == TExisting::Found;
    // The file being read is never replaced: its content would be lost with the rename.
    if (existing == TExisting::Unusable || (exists && source != nullptr && SameFile(st, *source)) ||
        !ResolveLinks(name, TargetName)) {
        Discard();
        return orRefused;
    }
    BaseName = BaseOf(TargetName);
    if (!BaseName.empty())
        FolderFd = ::open(FolderOf(TargetName).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The resolved name must lead to the very file the kernel opened, or to nothing.
    struct stat here {};
    const bool present =
        FolderFd >= 0 && ::fstatat(FolderFd, BaseName.c_str(), &here, AT_SYMLINK_NOFOLLOW) == 0;
    if (FolderFd < 0 || present != exists || (present && !SameFile(here, st))) {
        Discard();
        return orRefused;
    }
    ModeRequired = exists;
    if (exists) {
        Owner = st.st_uid;
        Group = st.st_gid;
        Mode = st.st_mode & 07777;
    } else {
        Owner = static_cast<uid_t>(-1);
        Group = source != nullptr ? source->st_gid : static_cast<gid_t>(-1);
        Mode = source != nullptr ? source->st_mode & 0777 : NewFileMode();
    }
    std::string tempName;
    Fd = CreateTemporary(FolderFd, BaseName, tempName);
    if (Fd < 0) {
        const bool noNewFile = exists && (errno == EACCES || errno == EPERM);
        ::close(FolderFd);
        FolderFd = -1;
        if (noNewFile)
            return orNoNewFile; // the target stays open for RewriteInPlace
        Discard();
        return orRefused;
    }
    TempName = tempName;
    ::close(TargetFd);
    TargetFd = -1;
    return orOpened;
}

bool TFileReplacement::Write(const void* buffer, std::size_t count) {
    if (WriteFailed || Fd < 0 || !WriteAll(Fd, buffer, count))
        WriteFailed = true;
    return !WriteFailed;
}

bool TFileReplacement::Commit() {
    if (Fd < 0)
        return false;
    bool ok = !WriteFailed && (GiveAccess(Fd, Owner, Group, Mode) || !ModeRequired) && Sync(Fd);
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
    if (TargetFd >= 0)
        ::close(TargetFd);
    TargetFd = -1;
    if (FolderFd >= 0) {
        if (!TempName.empty())
            ::unlinkat(FolderFd, TempName.c_str(), 0);
        ::close(FolderFd);
    }
    FolderFd = -1;
    TempName.clear();
}

bool TFileReplacement::RewriteInPlace(const std::string& content) {
    if (TargetFd < 0)
        return false;
    bool ok = true;
    if (!content.empty() &&
        ::fallocate(TargetFd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(content.size())) != 0)
        ok = errno != ENOSPC && errno != EDQUOT;
    ok = ok && WriteAll(TargetFd, content.data(), content.size()) &&
         ::ftruncate(TargetFd, static_cast<off_t>(content.size())) == 0 && Sync(TargetFd);
    ok = ::close(TargetFd) == 0 && ok;
    TargetFd = -1;
    return ok;
}

void SetWriteHook(TWriteHook hook) {
    WriteHook = hook;
}

void SetSyncHook(TSyncHook hook) {
    SyncHook = hook;
}

void SetModeHook(TModeHook hook) {
    ModeHook = hook;
}

} // namespace platform
