// The system's mount table as a text, and whether it changed since it was last read.
#pragma once

#include <string>

namespace platform {

// Keeps /proc/self/mounts open: the kernel marks the open file when a file system is mounted
// or unmounted in this process's namespace, so asking whether the table changed costs one
// poll, and the table is read again only when it did.
class TMountsFile {
public:
    TMountsFile() = default;
    ~TMountsFile();
    TMountsFile(TMountsFile&& other) noexcept;
    TMountsFile& operator=(TMountsFile&& other) noexcept;

    // True when a mount or unmount happened since the last Read, or nothing was read yet.
    bool Changed();

    // The whole table; "" when it cannot be read.
    std::string Read();

private:
    int Fd = -1;
};

// The whole of a small file; "" when it cannot be opened, never blocking on a special file.
std::string ReadSmallFile(const std::string& path);

} // namespace platform
