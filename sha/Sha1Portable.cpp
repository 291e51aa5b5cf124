// SHA-1 compression of FIPS 180-1 in plain C++: 80 steps over a 16-word rolling schedule.
#include "sha/Sha1Kernels.h"

namespace {

// `bits` must be 1 to 31, since 0 would shift a 32-bit word by 32; the calls here use 1, 5 and 30.
inline uint32_t Rotl(uint32_t word, int bits) {
    return (word << bits) | (word >> (32 - bits));
}

inline uint32_t LoadBigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

void CompressOne(uint32_t hash[5], const uint8_t* block) {
    uint32_t w[16];
    for (int t = 0; t < 16; ++t)
        w[t] = LoadBigEndian(block + 4 * t);

    uint32_t a = hash[0], b = hash[1], c = hash[2], d = hash[3], e = hash[4];
    for (int t = 0; t < 80; ++t) {
        uint32_t word;
        if (t < 16) {
            word = w[t];
        } else {
            // The slots are t-3, t-8, t-14 and t-16 modulo 16. At t = 16 they are 13, 8, 2 and 0,
            // and the new word replaces slot 0, the oldest, which no later step reads.
            word = Rotl(w[(t + 13) & 15] ^ w[(t + 8) & 15] ^ w[(t + 2) & 15] ^ w[t & 15], 1);
            w[t & 15] = word;
        }
        uint32_t f;
        if (t < 20)
            f = ((b & c) | (~b & d)) + 0x5A827999u;
        else if (t < 40)
            f = (b ^ c ^ d) + 0x6ED9EBA1u;
        else if (t < 60)
            f = ((b & c) | (b & d) | (c & d)) + 0x8F1BBCDCu;
        else
            f = (b ^ c ^ d) + 0xCA62C1D6u;
        const uint32_t temp = Rotl(a, 5) + f + e + word;
        e = d;
        d = c;
        c = Rotl(b, 30);
        b = a;
        a = temp;
    }
    // Adding to the old words, not replacing them, chains this block to those before it.
    hash[0] += a;
    hash[1] += b;
    hash[2] += c;
    hash[3] += d;
    hash[4] += e;
}

} // namespace

void CompressPortable(uint32_t hash[5], const uint8_t* blocks, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        CompressOne(hash, blocks + 64 * i);
}
