// The two SHA-1 block compressions; CompressBlocks chooses between them.
#pragma once

#include <cstddef>
#include <cstdint>

void CompressPortable(uint32_t hash[5], const uint8_t* blocks, std::size_t count);

#if defined(__x86_64__) || defined(__i386__)
// Needs SHA, SSE4.1 and SSSE3; call only where ShaInstructionsAvailable() holds.
void CompressWithShaInstructions(uint32_t hash[5], const uint8_t* blocks, std::size_t count);
#endif
