// The SHA-1 compression behind SHA1ProcessMessageBlock: the processor's SHA instructions where
// it has them, the portable code otherwise. Both give the same digests.
#pragma once

#include <cstddef>
#include <cstdint>

enum TSha1Compression {
    shaPortable,
    shaInstructions,
};

// True when this processor runs the SHA instructions (detected once, at the first question).
bool ShaInstructionsAvailable();

// The compression in use: the instructions where available, until SelectCompression changes it.
TSha1Compression CurrentCompression();

// Uses `compression` from now on. Asking for the instructions on a processor without them
// changes nothing and gives false.
bool SelectCompression(TSha1Compression compression);

// Compresses `count` consecutive 64-byte blocks into the five hash words.
void CompressBlocks(uint32_t hash[5], const uint8_t* blocks, std::size_t count);
