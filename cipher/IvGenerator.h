// The generator of initialisation vectors and of the random half of the length byte: two
// multiply-with-carry generators, seeded once per run from the time of day and the system's
// random source, handed out one byte at a time.
#pragma once

#include <cstdint>

struct TRandomState {
    uint32_t Z = 0;         // first generator (multiplier 36969)
    uint32_t W = 0;         // second generator (multiplier 18000)
    uint32_t LastWord = 0;  // last output word, handed out least significant byte first
    uint32_t ByteIndex = 4; // next byte of LastWord to hand out; 4 draws a new word first
    uint32_t FirstUse = 1;  // nonzero until the first FillRandom has seeded the generator
};

extern TRandomState RandomState;

// Writes `count` bytes from the generator; nothing for a count of 0 or less. The first call of
// the run seeds the generator.
void FillRandom(uint8_t* buffer, int count);

// Sets Z and W from the time of day through the SHA engine's text digest (which leaves that
// digest in Sha1Engine.Digest), then mixes 4 bytes of getrandom(2) into each.
void SeedRandom(TRandomState* state);
