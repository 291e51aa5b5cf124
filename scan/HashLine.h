// The hash line of one file, as the hashing passes write it and Verify reads it back: the
// 40 upper-case hexadecimal digits of its digest, a TAB, its full path.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

constexpr std::size_t DigestLength = 40;
constexpr std::size_t PathStart = DigestLength + 1; // after the digest and its TAB

// Makes `line` the hash line of `path`, reusing its storage: a pass over many files builds
// every line in the one string. `digest` is the digest's text; its first DigestLength
// characters are taken.
void AssignHashLine(std::string& line, std::string_view digest, std::string_view path);
