// Small helpers shared by the cipher suites.
#pragma once

#include <gtest/gtest.h>

#include "TempFolder.h"

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Bytes of a text of hexadecimal digit pairs; blanks between pairs are skipped.
Bytes FromHex(const std::string& hex);

// Lower-case hexadecimal text of the bytes.
std::string ToHex(const Bytes& bytes);

// Bytes 0, 1, 2, ... scrambled a little, `count` of them.
Bytes Pattern(std::size_t count, uint8_t seed = 0);

// Each test runs in a fresh temporary folder, which is also the current directory and
// XDG_CONFIG_HOME; the folder and every hook are gone afterwards.
class TempFolderTest : public testing::Test {
protected:
    void TearDown() override;

    std::string Path(const std::string& name) const { return Temp.Join(name); }
    void WriteFile(const std::string& name, const Bytes& content) const;
    Bytes ReadFile(const std::string& name) const;
    bool Exists(const std::string& name) const;
    // Every name in the folder, dot files included, sorted.
    std::vector<std::string> Names() const;

    TempFolder Temp;
    const std::string Folder = Temp.Path();
};
