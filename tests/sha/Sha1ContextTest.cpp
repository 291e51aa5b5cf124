// The context rules of the reference code: result codes, Computed, Corrupted and the length
// limit of 2^64 bits, for byte-by-byte and whole-block input alike.
#include "ShaTestSupport.h"

#include <cstring>

namespace {

// The elements not listed are zero; the length of 64 allows tests to give one whole block.
const uint8_t someBytes[64] = {1, 2, 3};

// The fill pattern makes every field wrong beforehand, so Reset has to set each one and cannot
// pass on memory that happened to be zero.
SHA1Context FreshContext() {
    SHA1Context context;
    std::memset(&context, 0xA5, sizeof context);
    EXPECT_EQ(SHA1Reset(&Sha1Engine, &context), shaSuccess);
    return context;
}

// The block is compared only up to Message_Block_Index. Bytes past it are leftovers, which may
// differ when one context took whole blocks and the other single bytes.
void ExpectSameContext(const SHA1Context& a, const SHA1Context& b) {
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a.Intermediate_Hash[i], b.Intermediate_Hash[i]) << "H" << i;
    EXPECT_EQ(a.Length_Low, b.Length_Low);
    EXPECT_EQ(a.Length_High, b.Length_High);
    EXPECT_EQ(a.Message_Block_Index, b.Message_Block_Index);
    EXPECT_EQ(0, std::memcmp(a.Message_Block, b.Message_Block, a.Message_Block_Index));
    EXPECT_EQ(a.Computed, b.Computed);
    EXPECT_EQ(a.Corrupted, b.Corrupted);
}

TEST(Sha1Context, ResetSetsTheInitialState) {
    const SHA1Context c = FreshContext();
    const uint32_t initial[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(c.Intermediate_Hash[i], initial[i]);
    EXPECT_EQ(c.Length_Low, 0u);
    EXPECT_EQ(c.Length_High, 0u);
    EXPECT_EQ(c.Message_Block_Index, 0);
    EXPECT_EQ(c.Computed, 0);
    EXPECT_EQ(c.Corrupted, 0);
}

// The code is only returned, never stored in Corrupted, so a context that was named in a bad call
// can still be used.
TEST(Sha1Context, NullArgumentsGiveOne) {
    SHA1Context c = FreshContext();
    uint8_t digest[SHA1HashSize];
    EXPECT_EQ(SHA1Reset(&Sha1Engine, nullptr), shaNull);
    EXPECT_EQ(SHA1Input(&Sha1Engine, nullptr, someBytes, 1), shaNull);
    EXPECT_EQ(SHA1Input(&Sha1Engine, &c, nullptr, 1), shaNull);
    EXPECT_EQ(SHA1Result(&Sha1Engine, nullptr, digest), shaNull);
    EXPECT_EQ(SHA1Result(&Sha1Engine, &c, nullptr), shaNull);
    EXPECT_EQ(c.Corrupted, 0) << "a null argument is not kept in the context";
}

// A length of 0 wins over null pointers, over a context that is already computed and over a kept
// error. After SHA1Result a longer input would put the context into the error state; the empty one
// leaves it alone.
TEST(Sha1Context, LengthZeroGivesZeroBeforeAnyOtherTest) {
    EXPECT_EQ(SHA1Input(&Sha1Engine, nullptr, nullptr, 0), shaSuccess);
    SHA1Context c = FreshContext();
    uint8_t digest[SHA1HashSize];
    ASSERT_EQ(SHA1Result(&Sha1Engine, &c, digest), shaSuccess);
    EXPECT_EQ(SHA1Input(&Sha1Engine, &c, someBytes, 0), shaSuccess);
    EXPECT_EQ(c.Corrupted, 0);
    // Sets the error by hand, to show that an empty input does not report it.
    c.Corrupted = shaNull;
    EXPECT_EQ(SHA1Input(&Sha1Engine, &c, someBytes, 0), shaSuccess);
}

// The first call pads and finishes the message, then clears its block and length. The second has
// no message left and must build the digest from the finished hash words; padding again would
// change them.
TEST(Sha1Context, ResultTwiceGivesTheSameDigestAndClearsTheMessage) {
    SHA1Context c = FreshContext();
    ASSERT_EQ(SHA1Input(&Sha1Engine, &c, BytesOf("abc").data(), 3), shaSuccess);
    uint8_t first[SHA1HashSize], second[SHA1HashSize];
    ASSERT_EQ(SHA1Result(&Sha1Engine, &c, first), shaSuccess);
    EXPECT_EQ(c.Computed, 1);
    EXPECT_EQ(c.Length_Low, 0u);
    EXPECT_EQ(c.Length_High, 0u);
    const uint8_t zeros[64] = {};
    EXPECT_EQ(0, std::memcmp(c.Message_Block, zeros, 64));
    ASSERT_EQ(SHA1Result(&Sha1Engine, &c, second), shaSuccess);
    EXPECT_EQ(HexOf(first), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(HexOf(second), HexOf(first));
}

// The first input after the digest stores the error in Corrupted, and from then on SHA1Result
// fails too, although it could still be repeated before.
TEST(Sha1Context, InputAfterResultGivesThreeAndSoDoesEveryLaterCall) {
    SHA1Context c = FreshContext();
    uint8_t digest[SHA1HashSize];
    ASSERT_EQ(SHA1Result(&Sha1Engine, &c, digest), shaSuccess);
    EXPECT_EQ(SHA1Input(&Sha1Engine, &c, someBytes, 1), shaStateError);
    EXPECT_EQ(c.Corrupted, shaStateError);
    EXPECT_EQ(SHA1Result(&Sha1Engine, &c, digest), shaStateError);
    EXPECT_EQ(SHA1Input(&Sha1Engine, &c, someBytes, 64), shaStateError);
}

// A whole block is offered, yet neither the length nor the first hash word moves, so the kept
// error is tested before any byte is counted or compressed.
TEST(Sha1Context, AKeptErrorIsReturnedAndTakesNoInput) {
    SHA1Context c = FreshContext();
    c.Corrupted = shaNull;
    EXPECT_EQ(SHA1Input(&Sha1Engine, &c, someBytes, 64), shaNull);
    EXPECT_EQ(c.Length_Low, 0u);
    EXPECT_EQ(c.Intermediate_Hash[0], 0x67452301u);
    uint8_t digest[SHA1HashSize];
    EXPECT_EQ(SHA1Result(&Sha1Engine, &c, digest), shaNull);
}

// Contexts a few bytes short of 2^64 bits, so that `bytesLeft` more
// bytes reach the limit.
struct Overflow {
    int bytesLeft;  // bytes until the length reaches 2^64 bits
    int startIndex; // bytes already in the block
    int given;      // bytes given in one call
};

class Sha1LengthLimit : public ::testing::TestWithParam<Overflow> {};

// Builds the state directly, since feeding that many bytes is not feasible. The length counts bits
// in two 32-bit words, so 8 bytes left gives a low word of 0 - 64 = 0xFFFFFFC0, and 64 more bits
// wrap both words to 0. The bytes placed in the block are not added to the length.
SHA1Context NearTheLimit(const Overflow& o) {
    SHA1Context c = FreshContext();
    c.Length_High = 0xFFFFFFFFu;
    c.Length_Low = 0u - 8u * uint32_t(o.bytesLeft);
    for (int i = 0; i < o.startIndex; ++i)
        c.Message_Block[c.Message_Block_Index++] = uint8_t(i);
    return c;
}

// Input given in one call must stop at the same byte as single-byte input. With 10 bytes left, 20
// in the block and 128 given, ten bytes are taken, the index ends at 30 and the other 118 are
// ignored. With 200 left and 128 given the limit is not reached and no error is kept.
TEST_P(Sha1LengthLimit, OneCallActsAsByteByByteInput) {
    const Overflow o = GetParam();
    const Bytes message = NoiseBytes(std::size_t(o.given), 3);

    SHA1Context inOneCall = NearTheLimit(o);
    EXPECT_EQ(SHA1Input(&Sha1Engine, &inOneCall, message.data(), uint32_t(o.given)), shaSuccess)
        << "the call that reaches the limit still gives 0";

    SHA1Context byteByByte = NearTheLimit(o);
    // The return codes are not checked here because calls after the limit report the error; the
    // contexts are compared instead.
    for (int i = 0; i < o.given; ++i)
        SHA1Input(&Sha1Engine, &byteByByte, message.data() + i, 1);

    ExpectSameContext(inOneCall, byteByByte);
    const bool reached = o.given >= o.bytesLeft;
    EXPECT_EQ(inOneCall.Corrupted, reached ? shaNull : 0);
    if (reached) {
        EXPECT_EQ(inOneCall.Length_Low, 0u);
        EXPECT_EQ(inOneCall.Length_High, 0u);
        EXPECT_EQ(inOneCall.Message_Block_Index, (o.startIndex + o.bytesLeft) % 64)
            << "the byte that reaches the limit is taken, no further one";
        // The overflow shows only in Corrupted after the call that caused it; this next call is
        // the first to return it.
        EXPECT_EQ(SHA1Input(&Sha1Engine, &inOneCall, message.data(), 1), shaNull);
        uint8_t digest[SHA1HashSize];
        EXPECT_EQ(SHA1Result(&Sha1Engine, &inOneCall, digest), shaNull);
    }
}

// The limit falls on the first byte, inside a block, on its last byte, just past it, or in a later
// block, and two cases begin with a partly filled block. Overflow{64 * 3 + 5, 0, 64 * 4} passes
// three whole blocks and stops at index 5 of the fourth.
INSTANTIATE_TEST_SUITE_P(Cases, Sha1LengthLimit,
                         ::testing::Values(Overflow{1, 0, 64}, Overflow{8, 0, 100},
                                           Overflow{63, 0, 64}, Overflow{64, 0, 64},
                                           Overflow{64, 0, 200}, Overflow{65, 0, 200},
                                           Overflow{64 * 3 + 5, 0, 64 * 4},
                                           Overflow{64 * 3, 0, 64 * 3}, Overflow{10, 20, 128},
                                           Overflow{200, 0, 128}, Overflow{200, 20, 128}));

TEST(Sha1Context, WholeBlocksKeepTheLengthCarry) {
    // Whole blocks that carry the bit count into the high word count like single bytes.
    SHA1Context blocks = FreshContext();
    // This is 256 bits below 2^32, so the carry falls after 32 bytes, in the middle of the first
    // block. The 256 bytes given add 2048 bits, which leaves 1 in the high word and 2048 - 256 =
    // 1792 in the low one.
    blocks.Length_Low = 0xFFFFFF00u;
    SHA1Context bytes = blocks;
    const Bytes message = NoiseBytes(64 * 4, 9);
    ASSERT_EQ(SHA1Input(&Sha1Engine, &blocks, message.data(), uint32_t(message.size())),
              shaSuccess);
    for (uint8_t b : message)
        ASSERT_EQ(SHA1Input(&Sha1Engine, &bytes, &b, 1), shaSuccess);
    ExpectSameContext(blocks, bytes);
    EXPECT_EQ(blocks.Length_High, 1u);
    EXPECT_EQ(blocks.Length_Low, 0xFFFFFF00u + 64 * 4 * 8);
}

} // namespace
