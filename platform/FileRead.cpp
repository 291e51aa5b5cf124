#include "platform/FileRead.h"

#include "platform/Drives.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
TReadHook ReadHook = nullptr;
}

int OpenForRead(TPathArg path) {
    const char* name = path.Native();
    struct stat st {};
    if (name == nullptr || path.Empty() || ::stat(name, &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    // O_NONBLOCK: the name may have been replaced by a FIFO since the stat.
    int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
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
