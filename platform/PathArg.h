// A file name as the layer's operations take it, and the one rule they all apply to it.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

namespace platform {

// A name of known length that is also zero-terminated for the system, taken from a string
// (its whole length) or from a C text, without a copy. The system reads a name only up to its
// first zero byte, so a name holding one would reach a file named by what precedes the zero:
// such a name names no file, and every operation of the layer that takes a name gives "not
// found" for it without asking the system.
class TPathArg {
public:
    TPathArg(const std::string& name) noexcept : Text(name.c_str()), Length(name.size()) {}
    TPathArg(const char* name) noexcept : Text(name), Length(std::strlen(name)) {}

    // The name for a system call; nullptr when it holds a zero byte and so names no file.
    const char* Native() const noexcept {
        return std::memchr(Text, '\0', Length) == nullptr ? Text : nullptr;
    }

    bool Empty() const noexcept { return Length == 0; }
    std::size_t Size() const noexcept { return Length; }

private:
    const char* Text;
    std::size_t Length;
};

} // namespace platform
