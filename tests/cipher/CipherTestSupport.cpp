/*
 * Turns hexadecimal text into bytes and back, makes repeatable test bytes, and writes, reads and
 * lists files in a test's temporary folder. The file methods take a bare name and resolve it
 * through Path, so tests stay inside their own folder. Platform hooks are set outside the test
 * object and would outlive it, so teardown clears all four.
 */
#include "CipherTestSupport.h"

#include "platform/Clock.h"
#include "platform/FileRead.h"
#include "platform/FileReplacement.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>

namespace {

int DigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    throw std::invalid_argument("not a hexadecimal digit");
}

} // namespace

Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    for (std::size_t i = 0; i < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        // Two digits make one byte: "2B" gives 2 << 4 | 11 = 0x2B. A last digit without a partner
        // makes at() throw std::out_of_range.
        bytes.push_back(static_cast<uint8_t>(DigitValue(hex[i]) << 4 | DigitValue(hex.at(i + 1))));
        i += 2;
    }
    return bytes;
}

std::string ToHex(const Bytes& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t b : bytes) {
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 0x0F]);
    }
    return text;
}

Bytes Pattern(std::size_t count, uint8_t seed) {
    Bytes bytes(count);
    // i * 131 alone would repeat after 256 bytes. The (i >> 8) * 7 term shifts the next run: with
    // seed 0, byte 0 is 0 but byte 256 is 7.
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>((i * 131 + (i >> 8) * 7 + seed) & 0xFF);
    return bytes;
}

void TempFolderTest::TearDown() {
    platform::SetReadHook(nullptr);
    platform::SetClockHook(nullptr);
    platform::SetWriteHook(nullptr);
    platform::SetSyncHook(nullptr);
}

void TempFolderTest::WriteFile(const std::string& name, const Bytes& content) const {
    std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(content.data()),
              static_cast<std::streamsize>(content.size()));
    ASSERT_TRUE(out.good()) << name;
}

Bytes TempFolderTest::ReadFile(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempFolderTest::Exists(const std::string& name) const {
    // lstat does not follow symbolic links, so a dangling link counts as existing.
    struct stat st {};
    return lstat(Path(name).c_str(), &st) == 0;
}

std::vector<std::string> TempFolderTest::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator promises no order, and callers compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}
