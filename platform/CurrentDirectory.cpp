/*
 * Asks getcwd for the current directory, doubling the buffer from PATH_MAX for as long as the path
 * does not fit.
 */
#include "platform/CurrentDirectory.h"

#include <cerrno>
#include <climits>
#include <unistd.h>

namespace platform {

bool CurrentDirectory(std::string& path) {
    std::string buffer(PATH_MAX, '\0');
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
            // Copies up to the terminating zero, without the buffer's unused tail.
            path = buffer.c_str();
            return true;
        }
        if (errno != ERANGE)
            return false;
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace platform
