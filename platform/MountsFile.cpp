#include "platform/MountsFile.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

const char* const SystemMounts = "/proc/self/mounts";

// Appends what is left to read from `fd`.
void ReadRest(int fd, std::string& text) {
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

} // namespace

TMountsFile::~TMountsFile() {
    if (Fd >= 0)
        ::close(Fd);
}

TMountsFile::TMountsFile(TMountsFile&& other) noexcept : Fd(std::exchange(other.Fd, -1)) {}

TMountsFile& TMountsFile::operator=(TMountsFile&& other) noexcept {
    if (this != &other) {
        if (Fd >= 0)
            ::close(Fd);
        Fd = std::exchange(other.Fd, -1);
    }
    return *this;
}

bool TMountsFile::Changed() {
    if (Fd < 0)
        return true;
    pollfd watched{Fd, POLLPRI, 0};
    int ready;
    do
        ready = ::poll(&watched, 1, 0);
    while (ready < 0 && errno == EINTR);
    // A table that cannot be watched is taken as changed: it is read again.
    return ready != 0 && (ready < 0 || (watched.revents & (POLLPRI | POLLERR)) != 0);
}

std::string TMountsFile::Read() {
    std::string text;
    // Opening notes the table's state as seen; a change after that marks the file.
    if (Fd < 0)
        Fd = ::open(SystemMounts, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    else if (::lseek(Fd, 0, SEEK_SET) != 0) {
        ::close(Fd);
        Fd = ::open(SystemMounts, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    }
    if (Fd >= 0)
        ReadRest(Fd, text);
    return text;
}

std::string ReadSmallFile(const std::string& path) {
    std::string text;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return text;
    ReadRest(fd, text);
    ::close(fd);
    return text;
}

} // namespace platform
