#include "platform/StringList.h"

#include "platform/Exceptions.h"
#include "platform/FileRead.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

char FoldAZ(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameFolded(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && FoldAZ(a[i]) != FoldAZ(b[i]))
            return false;
    }
    return true;
}

// Cuts text into lines as it is read, piece by piece: a line ends at CR, at LF, or at CR LF
// taken together, even when the CR ends one piece and the LF begins the next.
class LineSplitter {
public:
    explicit LineSplitter(std::vector<std::string>& lines) : Lines(lines) {}

    void Feed(const char* p, std::size_t count) {
        const char* end = p + count;
        if (AfterCR && p < end && *p == '\n')
            ++p;
        AfterCR = false;
        const char* nextCR = nullptr;
        const char* nextLF = nullptr;
        while (p < end) {
            if (nextCR < p)
                nextCR = Find(p, end, '\r');
            if (nextLF < p)
                nextLF = Find(p, end, '\n');
            const char* stop = std::min(nextCR, nextLF);
            if (stop == end) {
                Partial.append(p, end);
                return;
            }
            if (Partial.empty()) {
                Lines.emplace_back(p, stop);
            } else {
                Partial.append(p, stop);
                Lines.push_back(std::move(Partial));
                Partial.clear();
            }
            if (*stop == '\r') {
                if (stop + 1 == end)
                    AfterCR = true;
                else if (stop[1] == '\n')
                    ++stop;
            }
            p = stop + 1;
        }
    }

    // Text after the last end is a last line.
    void Finish() {
        if (!Partial.empty())
            Lines.push_back(std::move(Partial));
    }

private:
    static const char* Find(const char* p, const char* end, char c) {
        const void* found = std::memchr(p, c, static_cast<std::size_t>(end - p));
        return found != nullptr ? static_cast<const char*>(found) : end;
    }

    std::vector<std::string>& Lines;
    std::string Partial;
    bool AfterCR = false;
};

// The lines of a regular file; false when it cannot be opened or read.
bool ReadLines(const std::string& fileName, std::vector<std::string>& lines) {
    constexpr std::size_t kPiece = 1 << 20;
    int fd = OpenForRead(fileName);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        lines.reserve(static_cast<std::size_t>(st.st_size) / 64); // grows past a guess
    std::unique_ptr<char[]> piece(new char[kPiece]);
    LineSplitter splitter(lines);
    ssize_t n;
    while ((n = ReadFrom(fd, piece.get(), kPiece)) > 0)
        splitter.Feed(piece.get(), static_cast<std::size_t>(n));
    CloseFile(fd);
    splitter.Finish();
    return n == 0;
}

// The name a chain of symbolic links finally points at; it need not exist. False on a loop.
bool ResolveLinks(const std::string& name, std::string& target) {
    target = name;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        std::string link(static_cast<std::size_t>(st.st_size) + 256, '\0');
        ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
        if (n < 0 || static_cast<std::size_t>(n) == link.size())
            return false;
        link.resize(static_cast<std::size_t>(n));
        std::size_t slash = target.rfind('/');
        if (link.empty() || link.front() == '/' || slash == std::string::npos)
            target = link;
        else
            target = target.substr(0, slash + 1) + link;
    }
    return false;
}

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteAll(int fd, const std::string& content, off_t offset) {
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::pwrite(fd, p, left, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

// Creates a new, empty temporary file in the folder, named after `base`.
int CreateTemporary(int folderFd, const std::string& base, std::string& tempName) {
    static std::atomic<unsigned> counter{0};
    std::string stem(1, '.');
    stem.append(base, 0, 200);
    stem.push_back('.');
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned long long mix = static_cast<unsigned long long>(
                                     std::chrono::steady_clock::now().time_since_epoch().count()) *
                                     0x9E3779B97F4A7C15ull ^
                                 (static_cast<unsigned long long>(::getpid()) << 20) ^ counter++;
        char suffix[9];
        for (char& c : suffix)
            c = "abcdefghijklmnopqrstuvwxyz0123456789"[(mix >>= 5) % 36];
        suffix[8] = '\0';
        tempName = stem + suffix;
        int fd = ::openat(folderFd, tempName.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Rewrites an existing regular file through its own descriptor. Room is reserved first
// where the file system allows it, so that a full disk fails before the old text is touched.
bool RewriteInPlace(const std::string& target, const std::string& content) {
    int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok && !content.empty() &&
        ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(content.size())) != 0)
        ok = errno != ENOSPC && errno != EDQUOT;
    ok = ok && WriteAll(fd, content, 0) &&
         ::ftruncate(fd, static_cast<off_t>(content.size())) == 0 && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// Writes the content into a new file beside the target and renames it over the target.
bool ReplaceFileContent(const std::string& fileName, const std::string& content) {
    std::string target;
    if (!ResolveLinks(fileName, target))
        return false;
    const std::string base = BaseOf(target);
    if (base.empty())
        return false;
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT)
        return false;
    // Only a regular file that may be written is replaced: never a folder, a device or a FIFO.
    if (exists &&
        (!S_ISREG(st.st_mode) || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0))
        return false;
    int folderFd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return false;
    std::string tempName;
    int fd = CreateTemporary(folderFd, base, tempName);
    if (fd < 0) {
        const bool refused = errno == EACCES || errno == EPERM;
        ::close(folderFd);
        return refused && exists && RewriteInPlace(target, content);
    }
    bool ok = (!exists || ::fchmod(fd, st.st_mode & 07777) == 0) && WriteAll(fd, content, 0) &&
              ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::renameat(folderFd, tempName.c_str(), folderFd, base.c_str()) == 0;
    if (ok)
        ::fsync(folderFd); // some file systems cannot sync a folder; the rename stands anyway
    else
        ::unlinkat(folderFd, tempName.c_str(), 0);
    ::close(folderFd);
    return ok;
}

} // namespace

void TStringList::CheckIndex(int index, int limit) const {
    if (index < 0 || index >= limit)
        throw EStringListError(index);
}

const std::string& TStringList::operator[](int index) const {
    CheckIndex(index, Count());
    return Lines[static_cast<std::size_t>(index)];
}

int TStringList::Add(const std::string& line) {
    Lines.push_back(line);
    return Count() - 1;
}

void TStringList::Insert(int index, const std::string& line) {
    CheckIndex(index, Count() + 1);
    Lines.insert(Lines.begin() + index, line);
}

void TStringList::Delete(int index) {
    CheckIndex(index, Count());
    Lines.erase(Lines.begin() + index);
}

void TStringList::Put(int index, const std::string& line) {
    CheckIndex(index, Count());
    Lines[static_cast<std::size_t>(index)] = line;
}

void TStringList::Clear() {
    Lines.clear();
}

int TStringList::IndexOf(const std::string& line) const {
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        if (SameFolded(Lines[i], line))
            return static_cast<int>(i);
    }
    return -1;
}

void TStringList::LoadFromFile(const std::string& fileName) {
    std::vector<std::string> lines;
    if (!ReadLines(fileName, lines))
        throw EFOpenError(fileName);
    Lines = std::move(lines);
}

void TStringList::SaveToFile(const std::string& fileName) const {
    if (!ReplaceFileContent(fileName, Text()))
        throw EFCreateError(fileName);
}

std::string TStringList::Text() const {
    std::size_t size = 0;
    for (const std::string& line : Lines)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& line : Lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

} // namespace platform
