/*
 * Asks the kernel for the program's path on each call, keeping no copy.
 */
#include "platform/ProgramFile.h"

#include <climits>
#include <unistd.h>

namespace platform {

std::string ProgramFileName() {
    char name[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", name, sizeof name);
    // readlink cuts a long name without an error, so a completely filled buffer counts as a
    // failure.
    if (length <= 0 || length == static_cast<ssize_t>(sizeof name))
        return "";
    return std::string(name, static_cast<std::size_t>(length));
}

} // namespace platform
