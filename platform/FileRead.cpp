#include "platform/FileRead.h"

#include "platform/Drives.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

namespace platform {

namespace {

TReadHook ReadHook = nullptr;

// The folder of the last name OpenForRead was given during a reading scope, with the names its
// listing gave as regular files: for those the listing stands for the stat by name.
struct TFolderOfLastName {
    bool Active = false;
    std::string Text;       // the folder text, up to and without the last "/"
    DIR* Listing = nullptr; // the folder, listed once
    int Fd = -1;            // its descriptor (an O_PATH one where it cannot be listed), or -1
    std::unordered_set<std::string> RegularNames;
};
TFolderOfLastName LastFolder;

void ForgetFolder() {
    if (LastFolder.Listing != nullptr)
        ::closedir(LastFolder.Listing);
    else if (LastFolder.Fd >= 0)
        ::close(LastFolder.Fd);
    LastFolder.Listing = nullptr;
    LastFolder.Fd = -1;
    LastFolder.Text.clear();
    LastFolder.RegularNames.clear();
}

void TakeFolder(std::string_view folder) {
    ForgetFolder();
    LastFolder.Text = folder;
    const int fd = ::open(LastFolder.Text.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    LastFolder.Listing = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (LastFolder.Listing == nullptr) {
        if (fd >= 0)
            ::close(fd);
        LastFolder.Fd = ::open(LastFolder.Text.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        return;
    }
    LastFolder.Fd = ::dirfd(LastFolder.Listing);
    while (const dirent* entry = ::readdir(LastFolder.Listing)) {
        if (entry->d_type == DT_REG)
            LastFolder.RegularNames.emplace(entry->d_name);
    }
}

// The folder descriptor and the last component to look `name` up by: the folder of the name
// before when it has the same folder text, else a new one. AT_FDCWD and the whole name
// outside a scope, and for a name without a folder or without a last component.
int FolderOf(const char* name, std::size_t length, const char*& base) {
    base = name;
    if (!LastFolder.Active)
        return AT_FDCWD;
    const std::string_view whole(name, length);
    const std::size_t slash = whole.rfind('/');
    if (slash == std::string_view::npos || slash + 1 == length)
        return AT_FDCWD;
    const std::string_view folder = slash == 0 ? whole.substr(0, 1) : whole.substr(0, slash);
    if (LastFolder.Text.empty() || folder != LastFolder.Text)
        TakeFolder(folder);
    if (LastFolder.Fd < 0)
        return AT_FDCWD;
    base = name + slash + 1;
    return LastFolder.Fd;
}

// Opens what the folder's listing gave as a regular file, refusing a link, which the name may
// have become since; -1 with errno set otherwise.
int OpenListedRegular(int folder, const char* base) {
    if (folder == AT_FDCWD || !LastFolder.RegularNames.contains(base)) {
        errno = ENOENT;
        return -1;
    }
    return ::openat(folder, base, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
}

} // namespace

TFolderReadingScope::TFolderReadingScope() : Outer(!LastFolder.Active) {
    LastFolder.Active = true;
}

TFolderReadingScope::~TFolderReadingScope() {
    if (!Outer)
        return;
    ForgetFolder();
    LastFolder.Active = false;
}

int OpenForRead(TPathArg path) {
    const char* name = path.Native();
    if (name == nullptr || path.Empty())
        return -1;
    const char* base = name;
    const int folder = FolderOf(name, path.Size(), base);
    struct stat st {};
    int fd = OpenListedRegular(folder, base);
    if (fd < 0) {
        if (::fstatat(folder, base, &st, 0) != 0 || !S_ISREG(st.st_mode))
            return -1;
        // O_NONBLOCK: the name may have been replaced by a FIFO since the stat.
        fd = ::openat(folder, base, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || IsPseudoDevice(st.st_dev)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

ssize_t ReadFrom(int fd, void* buffer, std::size_t count) {
    for (;;) {
        errno = 0;
        ssize_t n = ReadHook ? ReadHook(fd, buffer, count) : ::read(fd, buffer, count);
        if (n >= 0 || errno != EINTR)
            return n < 0 ? -1 : n;
    }
}

void CloseFile(int fd) {
    if (fd >= 0)
        ::close(fd);
}

void SetReadHook(TReadHook hook) {
    ReadHook = hook;
}

bool FileExists(TPathArg path) {
    const char* name = path.Native();
    struct stat st {};
    return name != nullptr && !path.Empty() && ::stat(name, &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DeleteFile(TPathArg path) {
    const char* name = path.Native();
    return name != nullptr && ::unlink(name) == 0;
}

} // namespace platform
