// The running program's own file.
#pragma once

#include <string>

namespace platform {

// The full file name of the running program (/proc/self/exe), "" when it cannot be read.
std::string ProgramFileName();

} // namespace platform
