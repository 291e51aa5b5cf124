#include "cipher/Aes.h"

#include "cipher/AesTables.h"

#include <bit>
#include <cstring>

namespace {

uint32_t LoadWord(const uint8_t* bytes) {
    uint32_t w;
    std::memcpy(&w, bytes, 4);
    if constexpr (std::endian::native == std::endian::big)
        w = __builtin_bswap32(w);
    return w;
}

void StoreWord(uint8_t* bytes, uint32_t w) {
    if constexpr (std::endian::native == std::endian::big)
        w = __builtin_bswap32(w);
    std::memcpy(bytes, &w, 4);
}

constexpr uint32_t Byte0(uint32_t w) {
    return w & 0xFF;
}
constexpr uint32_t Byte1(uint32_t w) {
    return (w >> 8) & 0xFF;
}
constexpr uint32_t Byte2(uint32_t w) {
    return (w >> 16) & 0xFF;
}
constexpr uint32_t Byte3(uint32_t w) {
    return w >> 24;
}

// One round of either direction: t[j] = T0[s[j]] ^ T1[s[j+a]] ^ T2[s[j+2]] ^ T3[s[j+b]] ^ k[j],
// with (a, b) = (1, 3) forwards and (3, 1) backwards.
template <int A, int B>
[[gnu::always_inline]] inline void Round(const TAesTable& t, uint32_t* d, const uint32_t* s,
                                         const uint32_t* k) {
    d[0] = t[0][Byte0(s[0])] ^ t[1][Byte1(s[A % 4])] ^ t[2][Byte2(s[2])] ^ t[3][Byte3(s[B % 4])] ^
           k[0];
    d[1] = t[0][Byte0(s[1])] ^ t[1][Byte1(s[(1 + A) % 4])] ^ t[2][Byte2(s[3])] ^
           t[3][Byte3(s[(1 + B) % 4])] ^ k[1];
    d[2] = t[0][Byte0(s[2])] ^ t[1][Byte1(s[(2 + A) % 4])] ^ t[2][Byte2(s[0])] ^
           t[3][Byte3(s[(2 + B) % 4])] ^ k[2];
    d[3] = t[0][Byte0(s[3])] ^ t[1][Byte1(s[(3 + A) % 4])] ^ t[2][Byte2(s[1])] ^
           t[3][Byte3(s[(3 + B) % 4])] ^ k[3];
}

// The whole cipher for either direction. The rounds stand as one straight sequence for 14
// rounds; the switch enters it so that Nr - 1 full rounds and the last round remain. The full
// rounds alternate between the two state arrays, and the parity of Nr picks the array that takes
// the first sum, so that the last round always reads `a`.
template <int A, int B>
[[gnu::always_inline]] inline void Cipher(const TAesTable& full, const TAesTable& last,
                                          const uint32_t* k, uint32_t nr, const uint8_t* in,
                                          uint8_t* out) {
    uint32_t a[4];
    uint32_t b[4];
    if (nr & 1) {
        for (int j = 0; j < 4; ++j)
            a[j] = LoadWord(in + 4 * j) ^ k[j];
    } else {
        for (int j = 0; j < 4; ++j)
            b[j] = LoadWord(in + 4 * j) ^ k[j];
    }
    // Sequence step p (1 to 14) takes round key Nr - 14 + p, counted back from the last.
    const uint32_t* r = k + 4 * nr;
    switch (nr) {
    case 14:
        Round<A, B>(full, a, b, r - 52);
        [[fallthrough]];
    case 13:
        Round<A, B>(full, b, a, r - 48);
        [[fallthrough]];
    case 12:
        Round<A, B>(full, a, b, r - 44);
        [[fallthrough]];
    case 11:
        Round<A, B>(full, b, a, r - 40);
        [[fallthrough]];
    default:
        Round<A, B>(full, a, b, r - 36);
        Round<A, B>(full, b, a, r - 32);
        Round<A, B>(full, a, b, r - 28);
        Round<A, B>(full, b, a, r - 24);
        Round<A, B>(full, a, b, r - 20);
        Round<A, B>(full, b, a, r - 16);
        Round<A, B>(full, a, b, r - 12);
        Round<A, B>(full, b, a, r - 8);
        Round<A, B>(full, a, b, r - 4);
    }
    Round<A, B>(last, b, a, r);
    for (int j = 0; j < 4; ++j)
        StoreWord(out + 4 * j, b[j]);
}

uint32_t SubWord(uint32_t t) {
    const TAesTable& s = ForwardLastRoundTables;
    return s[0][Byte0(t)] ^ s[1][Byte1(t)] ^ s[2][Byte2(t)] ^ s[3][Byte3(t)];
}

uint32_t SubRotWord(uint32_t t) {
    const TAesTable& s = ForwardLastRoundTables;
    return s[0][Byte1(t)] ^ s[1][Byte2(t)] ^ s[2][Byte3(t)] ^ s[3][Byte0(t)];
}

uint32_t InverseMixColumn(uint32_t w) {
    const TAesTable& m = InverseMixColumnTables;
    return m[0][Byte0(w)] ^ m[1][Byte1(w)] ^ m[2][Byte2(w)] ^ m[3][Byte3(w)];
}

} // namespace

int16_t AesClearMode(AesContext* context) {
    context->Mode = 0;
    return 1;
}

int16_t AesSetKey(AesContext* context, const uint8_t* key, uint32_t length, int flags) {
    if (length < 16 || length > 32 || length % 4 != 0)
        return 0;
    context->Mode = static_cast<uint8_t>((context->Mode & ~3u) | (flags & 3));
    const uint32_t nk = length / 4;
    const uint32_t nr = (nk > 4 ? nk : 4) + 6;
    context->Nk = nk;
    context->Nr = nr;

    uint32_t* w = context->EncryptSchedule;
    for (uint32_t i = 0; i < nk; ++i)
        w[i] = LoadWord(key + 4 * i);
    // Whole groups of Nk words, up to the group that holds word 4 Nr + 3.
    const uint32_t words = nk * ((4 * nr + 4 + nk - 1) / nk);
    for (uint32_t i = nk; i < words; ++i) {
        uint32_t temp = w[i - 1];
        if (i % nk == 0)
            temp = SubRotWord(temp) ^ RoundConstants[i / nk - 1];
        else if (nk > 6 && i % nk == 4)
            temp = SubWord(temp);
        w[i] = w[i - nk] ^ temp;
    }

    if (flags & 2) {
        uint32_t* dw = context->DecryptSchedule;
        for (uint32_t j = 0; j < 4; ++j) {
            dw[j] = w[4 * nr + j];
            dw[4 * nr + j] = w[j];
        }
        for (uint32_t r = 1; r < nr; ++r) {
            for (uint32_t j = 0; j < 4; ++j)
                dw[4 * r + j] = InverseMixColumn(w[4 * (nr - r) + j]);
        }
    }
    return 1;
}

int16_t AesEncryptBlock(const AesContext* context, const uint8_t* in, uint8_t* out) {
    if (!(context->Mode & 1))
        return 0;
    Cipher<1, 3>(ForwardRoundTables, ForwardLastRoundTables, context->EncryptSchedule, context->Nr,
                 in, out);
    return 1;
}

int16_t AesDecryptBlock(const AesContext* context, const uint8_t* in, uint8_t* out) {
    if (!(context->Mode & 2))
        return 0;
    Cipher<3, 1>(InverseRoundTables, InverseLastRoundTables, context->DecryptSchedule, context->Nr,
                 in, out);
    return 1;
}
