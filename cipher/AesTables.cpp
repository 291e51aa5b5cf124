// The tables are computed by the compiler, so they stand complete in read-only data before the
// first call; there is no set-up step at run time.
#include "cipher/AesTables.h"

namespace {

constexpr uint8_t Times2(uint8_t a) {
    // When bit 7 is shifted out, 0x1B folds it back in, reducing by the field's polynomial: 0x80
    // becomes 0x1B.
    return static_cast<uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1B : 0x00));
}

constexpr uint8_t Multiply(uint8_t a, uint8_t b) {
    uint8_t product = 0;
    // Shift and add: `a` doubles as `b` loses its low bit, and XOR is the field's addition. For b
    // = 3 the product is a ^ Times2(a).
    for (; b != 0; b >>= 1, a = Times2(a)) {
        if (b & 1)
            product ^= a;
    }
    return product;
}

constexpr uint8_t RotateByte(uint8_t a, int n) {
    return static_cast<uint8_t>((a << n) | (a >> (8 - n)));
}

struct TSBoxes {
    std::array<uint8_t, 256> Forward{};
    std::array<uint8_t, 256> Inverse{};
};

// S[x] is the affine transform of the multiplicative inverse of x (0 for 0). The inverses come
// from the powers of the generator 03: 03^i * 03^(255-i) = 1.
constexpr TSBoxes BuildSBoxes() {
    std::array<uint8_t, 256> power{};
    std::array<uint8_t, 256> logarithm{};
    uint8_t p = 1;
    for (int i = 0; i < 255; ++i) {
        power[i] = p;
        logarithm[p] = static_cast<uint8_t>(i);
        p = Multiply(p, 3);
    }
    TSBoxes boxes;
    for (int x = 0; x < 256; ++x) {
        const uint8_t inverse = x == 0 ? 0 : power[(255 - logarithm[x]) % 255];
        const uint8_t s = inverse ^ RotateByte(inverse, 1) ^ RotateByte(inverse, 2) ^
                          RotateByte(inverse, 3) ^ RotateByte(inverse, 4) ^ 0x63;
        boxes.Forward[x] = s;
        boxes.Inverse[s] = static_cast<uint8_t>(x);
    }
    return boxes;
}

constexpr TSBoxes Boxes = BuildSBoxes();

constexpr uint32_t Word(uint8_t a0, uint8_t a1, uint8_t a2, uint8_t a3) {
    return uint32_t{a0} | uint32_t{a1} << 8 | uint32_t{a2} << 16 | uint32_t{a3} << 24;
}

constexpr uint32_t RotateWord(uint32_t w, int bits) {
    // Zero needs its own case: a 32-bit word shifted by 32 is undefined, and BuildRotated does ask
    // for 0.
    return bits == 0 ? w : (w << bits) | (w >> (32 - bits));
}

// Four tables, each the first rotated by one more byte.
template <typename TColumn> constexpr TAesTable BuildRotated(TColumn column) {
    TAesTable table{};
    for (int x = 0; x < 256; ++x) {
        for (int k = 0; k < 4; ++k)
            table[k][x] = RotateWord(column(static_cast<uint8_t>(x)), 8 * k);
    }
    return table;
}

constexpr uint32_t MixColumnOf(uint8_t s) {
    return Word(Multiply(s, 2), s, s, Multiply(s, 3));
}

constexpr uint32_t InverseMixColumnOf(uint8_t s) {
    return Word(Multiply(s, 0x0E), Multiply(s, 0x09), Multiply(s, 0x0D), Multiply(s, 0x0B));
}

constexpr std::array<uint32_t, 10> BuildRoundConstants() {
    std::array<uint32_t, 10> constants{};
    uint8_t c = 1;
    for (auto& entry : constants) {
        // The doubling runs 1, 2, 4 up to 0x80, then wraps to 0x1B and 0x36.
        entry = c;
        c = Times2(c);
    }
    return constants;
}

} // namespace

alignas(64) constexpr TAesTable ForwardRoundTables = BuildRotated([](uint8_t x) {
    return MixColumnOf(Boxes.Forward[x]);
});
alignas(64) constexpr TAesTable InverseRoundTables = BuildRotated([](uint8_t x) {
    return InverseMixColumnOf(Boxes.Inverse[x]);
});
alignas(64) constexpr TAesTable ForwardLastRoundTables = BuildRotated([](uint8_t x) {
    return uint32_t{Boxes.Forward[x]};
});
alignas(64) constexpr TAesTable InverseLastRoundTables = BuildRotated([](uint8_t x) {
    return uint32_t{Boxes.Inverse[x]};
});
alignas(64) constexpr TAesTable InverseMixColumnTables = BuildRotated(InverseMixColumnOf);
constexpr std::array<uint32_t, 10> RoundConstants = BuildRoundConstants();

// These stop the build if a table's byte order, rotation or field arithmetic changes. Here S[0] =
// 0x63, doubled 0xC6 and tripled 0xA5.
static_assert(ForwardRoundTables[0][0] == Word(0xC6, 0x63, 0x63, 0xA5));
static_assert(ForwardRoundTables[1][0] == Word(0xA5, 0xC6, 0x63, 0x63));
static_assert(InverseRoundTables[0][0] == Word(0x51, 0xF4, 0xA7, 0x50));
static_assert(ForwardLastRoundTables[2][1] == Word(0x00, 0x00, 0x7C, 0x00));
static_assert(InverseLastRoundTables[0][0] == Word(0x52, 0x00, 0x00, 0x00));
static_assert(InverseMixColumnTables[0][1] == Word(0x0E, 0x09, 0x0D, 0x0B));
static_assert(InverseMixColumnTables[1][1] == Word(0x0B, 0x0E, 0x09, 0x0D));
static_assert(RoundConstants[8] == 0x1B && RoundConstants[9] == 0x36);
