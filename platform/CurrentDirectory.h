// The process's current directory.
#pragma once

#include <string>

namespace platform {

// The current directory's full path, however deep it lies. False, with errno telling why,
// when it cannot be had: it was removed (ENOENT), or a folder above it cannot be read.
bool CurrentDirectory(std::string& path);

} // namespace platform
