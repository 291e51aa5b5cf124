// Small helpers shared by the cipher suites.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Bytes of a text of hexadecimal digit pairs; blanks between pairs are skipped.
Bytes FromHex(const std::string& hex);

// Lower-case hexadecimal text of the bytes.
std::string ToHex(const Bytes& bytes);
