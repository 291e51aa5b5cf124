#include "platform/DirSearch.h"

#include "platform/Drives.h"
#include "platform/LineBreaks.h"
#include "platform/PathArg.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int NoMoreFiles = 18;

enum class TEntryKind { Skipped, File, Directory };

bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// What a symbolic link stands for: nothing when it leads to a directory, a file otherwise
// (a dangling link included).
TEntryKind KindOfLink(int folderFd, const char* name) {
    struct stat st {};
    if (::fstatat(folderFd, name, &st, 0) == 0 && S_ISDIR(st.st_mode))
        return TEntryKind::Skipped;
    return TEntryKind::File;
}

TEntryKind KindOf(int folderFd, const dirent* entry) {
    switch (entry->d_type) {
    case DT_DIR:
        return TEntryKind::Directory;
    case DT_LNK:
        return KindOfLink(folderFd, entry->d_name);
    case DT_UNKNOWN: {
        struct stat st {};
        if (::fstatat(folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return TEntryKind::File;
        if (S_ISDIR(st.st_mode))
            return TEntryKind::Directory;
        return S_ISLNK(st.st_mode) ? KindOfLink(folderFd, entry->d_name) : TEntryKind::File;
    }
    default:
        return TEntryKind::File;
    }
}

// The directory as the kernel names it, so that it compares with the mount table.
std::string ResolvedDirectory(TSearchRec& rec) {
    // The open descriptor identifies the directory even when it was given as a relative path or
    // through links.
    std::string link = "/proc/self/fd/" + std::to_string(::dirfd(rec.Handle));
    char buffer[PATH_MAX];
    ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer);
    // readlink adds no terminator and cuts silently, so a result that fills the whole buffer may
    // be incomplete and is refused.
    if (n > 0 && static_cast<std::size_t>(n) < sizeof buffer && buffer[0] == '/')
        return std::string(buffer, static_cast<std::size_t>(n));
    if (char* real = ::realpath(rec.Directory.c_str(), nullptr)) {
        std::string resolved(real);
        std::free(real);
        return resolved;
    }
    return rec.Directory;
}

bool IsMountedSubdirectory(TSearchRec& rec, const char* name) {
    if (rec.RealDirectory.empty())
        rec.RealDirectory = ResolvedDirectory(rec);
    // Most folders hold no mount point, and this one lookup then spares building a full path for
    // each subdirectory.
    if (!HoldsMountPoint(rec.RealDirectory))
        return false;
    const std::string& dir = rec.RealDirectory;
    return IsMountPoint(dir.back() == '/' ? dir + name : dir + "/" + name);
}

// A folder of the kernel's own file systems lists nothing, also where a walk starts in one.
bool OnPseudoFileSystem(const TSearchRec& rec) {
    struct stat st {};
    return ::fstat(::dirfd(rec.Handle), &st) == 0 && IsPseudoDevice(st.st_dev);
}

bool MatchesMask(const TSearchRec& rec, const char* name) {
    // fnmatch would demand a dot in the name for "*.*", so "README" would be missed without the
    // first test.
    return rec.Mask == "*.*" || ::fnmatch(rec.Mask.c_str(), name, 0) == 0;
}

// Moves to the next entry the search gives; false at the end.
bool NextEntry(TSearchRec& rec) {
    const int folderFd = ::dirfd(rec.Handle);
    while (const dirent* entry = ::readdir(rec.Handle)) {
        const char* name = entry->d_name;
        if (IsDotOrDotDot(name) || HoldsLineBreak(name) || !MatchesMask(rec, name))
            continue;
        TEntryKind kind = KindOf(folderFd, entry);
        if (kind == TEntryKind::Skipped)
            continue;
        if (kind == TEntryKind::Directory &&
            (!(rec.Wanted & faDirectory) || IsMountedSubdirectory(rec, name)))
            continue;
        rec.Name = name;
        rec.Attr = kind == TEntryKind::Directory ? faDirectory : 0;
        return true;
    }
    return false;
}

} // namespace

TSearchRec::~TSearchRec() {
    FindClose(*this);
}

int FindFirst(const std::string& pattern, int attr, TSearchRec& rec) {
    FindClose(rec);
    if (TPathArg(pattern).Native() == nullptr)
        return ENOENT;
    const std::size_t slash = pattern.rfind('/');
    // "/*.*" searches the root itself; a pattern without a folder searches the current one.
    rec.Directory = slash == std::string::npos ? std::string(1, '.')
                                               : pattern.substr(0, std::max<std::size_t>(slash, 1));
    rec.Mask = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    rec.RealDirectory.clear();
    rec.Wanted = attr;
    rec.Handle = ::opendir(rec.Directory.c_str());
    if (rec.Handle == nullptr)
        return errno != 0 ? errno : ENOENT;
    // After the open: opening a folder may mount an automounted file system on it.
    RefreshMountTable();
    if (OnPseudoFileSystem(rec)) {
        FindClose(rec);
        return NoMoreFiles;
    }
    if (NextEntry(rec))
        return 0;
    FindClose(rec);
    return NoMoreFiles;
}

int FindNext(TSearchRec& rec) {
    if (rec.Handle != nullptr && NextEntry(rec))
        return 0;
    return NoMoreFiles;
}

void FindClose(TSearchRec& rec) {
    if (rec.Handle != nullptr) {
        ::closedir(rec.Handle);
        rec.Handle = nullptr;
    }
}

} // namespace platform
