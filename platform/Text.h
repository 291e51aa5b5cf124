// The text rules every module shares: letter case folded for A-Z only, whatever the locale,
// and the one way full paths are joined.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// `c` with A-Z taken to a-z (LowerAZ) or a-z to A-Z (UpperAZ); every other byte unchanged.
constexpr char LowerAZ(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char UpperAZ(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// True when the texts are equal with A-Z folded.
bool SameFoldedAZ(std::string_view a, std::string_view b);

// The folder text, a "/" unless it already ends in one, then the name: how every full path of
// the system is made (the root "/" gives "/name").
std::string JoinPath(const std::string& dir, const std::string& name);

} // namespace platform
