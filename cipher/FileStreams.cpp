#include "cipher/FileStreams.h"

#include "platform/FileRead.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t BufferSize = 65536;

WriteHook writeHook = nullptr;
SyncHook syncHook = nullptr;

// The name a chain of symbolic links finally points at; it need not exist. False on a loop.
bool ResolveLinks(const std::string& name, std::string& target) {
    target = name;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        std::string link(static_cast<std::size_t>(st.st_size) + 256, '\0');
        ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
        if (n <= 0 || static_cast<std::size_t>(n) == link.size())
            return false;
        link.resize(static_cast<std::size_t>(n));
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
    static unsigned counter = 0;
    std::string stem(1, '.');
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
        int fd = ::openat(folderFd, tempName.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

void SetWriteHook(WriteHook hook) {
    writeHook = hook;
}

void SetSyncHook(SyncHook hook) {
    syncHook = hook;
}

InputStream::InputStream(int fd)
    : Fd(fd), Buffer(new uint8_t[BufferSize]), Next(Buffer.get()), End(Buffer.get()) {}

InputStream::~InputStream() {
    Close();
}

std::size_t InputStream::ReadSlow(uint8_t* buffer, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const std::size_t available = static_cast<std::size_t>(End - Next);
        if (available == 0) {
            if (AtEnd || ReadFailed || Fd < 0)
                break;
            const ssize_t n = platform::ReadFrom(Fd, Buffer.get(), BufferSize);
            if (n <= 0) {
                (n < 0 ? ReadFailed : AtEnd) = true;
                break;
            }
            Next = Buffer.get();
            End = Next + n;
            Position += n;
            continue;
        }
        const std::size_t take = std::min(available, count - done);
        std::memcpy(buffer + done, Next, take);
        Next += take;
        done += take;
    }
    return done;
}

off_t InputStream::LengthFromStart() {
    const off_t length = ::lseek(Fd, 0, SEEK_END);
    if (length < 0 || ::lseek(Fd, 0, SEEK_SET) != 0)
        return -1;
    Next = End = Buffer.get();
    Position = 0;
    AtEnd = false;
    return length;
}

void InputStream::Close() {
    platform::CloseFile(Fd);
    Fd = -1;
}

OutputStream::OutputStream()
    : Buffer(new uint8_t[BufferSize]), Next(Buffer.get()), Limit(Buffer.get() + BufferSize) {}

OutputStream::~OutputStream() {
    Discard();
}

bool OutputStream::Create(const std::string& name) {
    std::string target;
    if (!ResolveLinks(name, target))
        return false;
    BaseName = BaseOf(target);
    if (BaseName.empty())
        return false;
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT)
        return false;
    // Only a regular file that may be written is replaced: never a folder, a device or a FIFO.
    if (exists &&
        (!S_ISREG(st.st_mode) || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0))
        return false;
    FolderFd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (FolderFd < 0)
        return false;
    std::string tempName;
    Fd = CreateTemporary(FolderFd, BaseName, tempName);
    if (Fd >= 0)
        TempName = tempName;
    // A replaced file keeps its permissions, as when it is rewritten in place.
    if (Fd < 0 || (exists && ::fchmod(Fd, st.st_mode & 07777) != 0)) {
        Discard();
        return false;
    }
    return true;
}

bool OutputStream::Flush() {
    if (WriteFailed || Fd < 0)
        return false;
    const uint8_t* p = Buffer.get();
    while (p < Next) {
        const std::size_t left = static_cast<std::size_t>(Next - p);
        const ssize_t n = writeHook ? writeHook(Fd, p, left) : ::write(Fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            WriteFailed = true;
            return false;
        }
        p += n;
    }
    Next = Buffer.get();
    return true;
}

std::size_t OutputStream::WriteSlow(const uint8_t* buffer, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        if (Next == Limit && !Flush())
            break;
        const std::size_t take = std::min(static_cast<std::size_t>(Limit - Next), count - done);
        std::memcpy(Next, buffer + done, take);
        Next += take;
        done += take;
    }
    return done;
}

bool OutputStream::Commit() {
    if (Fd < 0)
        return false;
    bool ok = Flush() && (syncHook ? syncHook(Fd) : ::fsync(Fd)) == 0;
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
    return true;
}

void OutputStream::Discard() {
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
