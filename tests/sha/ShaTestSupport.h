// Shared helpers of the SHA engine suites: both compressions as test parameters, and digests
// computed in one piece; the working folder and sha1sum's digests come from the test support.
#pragma once

#include "Sha1sum.h"
#include "TempFolder.h"
#include "sha/Sha1.h"
#include "sha/Sha1Compression.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Runs a test once with each compression; the instructions are skipped where absent.
class CompressionTest : public ::testing::TestWithParam<TSha1Compression> {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    TSha1Compression previous = shaPortable;
};

std::string CompressionName(const ::testing::TestParamInfo<TSha1Compression>& info);

#define INSTANTIATE_FOR_BOTH_COMPRESSIONS(suite)                                                   \
    INSTANTIATE_TEST_SUITE_P(Compressions, suite, ::testing::Values(shaPortable, shaInstructions), \
                             CompressionName)

using Bytes = std::vector<uint8_t>;

// Bytes of a text without its terminator.
Bytes BytesOf(const std::string& text);

// Upper-case hexadecimal of `digest`.
std::string HexOf(const uint8_t digest[SHA1HashSize]);

// SHA-1 of `bytes` repeated `repeat` times, fed to SHA1Input `piece` bytes at a time
// (0: each repetition in one call). Fails the test on any nonzero code.
std::string DigestOf(const Bytes& bytes, std::size_t piece = 0, long repeat = 1);

// Pseudo-random bytes, the same for the same seed.
Bytes NoiseBytes(std::size_t count, uint32_t seed);

void WriteFileBytes(const std::string& path, const Bytes& bytes);
