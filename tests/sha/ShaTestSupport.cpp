/*
 * Runs SHA tests under a chosen compression and gives them messages, files and reference digests.
 * The compression is a program-wide setting, so the fixture saves it before a test and puts it
 * back afterwards. DigestOf takes a message through reset, input and result on the shared
 * Sha1Engine, and HexOf turns the bytes into the text that tests compare.
 */
#include "ShaTestSupport.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

void CompressionTest::SetUp() {
    // Saved before anything can skip the test, because GoogleTest calls TearDown after a skip as
    // well.
    previous = CurrentCompression();
    if (!SelectCompression(GetParam()))
        GTEST_SKIP() << "this processor has no SHA instructions";
    ASSERT_EQ(CurrentCompression(), GetParam());
}

void CompressionTest::TearDown() {
    SelectCompression(previous);
}

std::string CompressionName(const ::testing::TestParamInfo<TSha1Compression>& info) {
    return info.param == shaPortable ? "Portable" : "ShaInstructions";
}

Bytes BytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

std::string HexOf(const uint8_t digest[SHA1HashSize]) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (int i = 0; i < SHA1HashSize; ++i) {
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 15];
    }
    return hex;
}

std::string DigestOf(const Bytes& bytes, std::size_t piece, long repeat) {
    SHA1Context context;
    EXPECT_EQ(SHA1Reset(&Sha1Engine, &context), shaSuccess);
    // Pieces are cut anew in each repetition and never span two of them. For an empty message the
    // step of 1 is not used, as the loop does not run.
    const std::size_t step = piece ? piece : (bytes.empty() ? 1 : bytes.size());
    for (long r = 0; r < repeat; ++r)
        for (std::size_t at = 0; at < bytes.size(); at += step) {
            const std::size_t n = std::min(step, bytes.size() - at);
            EXPECT_EQ(SHA1Input(&Sha1Engine, &context, bytes.data() + at, uint32_t(n)), shaSuccess);
        }
    uint8_t digest[SHA1HashSize];
    EXPECT_EQ(SHA1Result(&Sha1Engine, &context, digest), shaSuccess);
    return HexOf(digest);
}

Bytes NoiseBytes(std::size_t count, uint32_t seed) {
    Bytes bytes(count);
    // Seed 0 starts at x = 1; the added 1 matters because the shifts below would turn a zero state
    // into zeros for ever.
    uint32_t x = seed * 2654435761u + 1;
    for (auto& b : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = uint8_t(x >> 24);
    }
    return bytes;
}

void WriteFileBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}
