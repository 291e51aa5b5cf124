// Published SHA-1 vectors, with each compression and with the input cut in different ways.
#include "ShaTestSupport.h"

namespace {

struct Vector {
    const char* name;
    Bytes message;
    long repeat;
    const char* expected;
};

const std::vector<Vector>& Vectors() {
    static const std::vector<Vector> vectors = {
        // The four cases of the RFC 3174 test driver.
        {"TEST1", BytesOf("abc"), 1, "A9993E364706816ABA3E25717850C26C9CD0D89D"},
        {"TEST2", BytesOf("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"), 1,
         "84983E441C3BD26EBAAE4AA1F95129E5E54670F1"},
        {"TEST3", BytesOf("a"), 1000000, "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F"},
        {"TEST4", BytesOf("0123456701234567012345670123456701234567012345670123456701234567"), 10,
         "DEA356A2CDDD90C7A7ECEDC5EBB563934F460452"},
        // Byte-oriented messages of the validation suite: 0, 8, 16 and 24 bits.
        {"Len0", {}, 1, "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
        {"Len8", {0x36}, 1, "C1DFD96EEA8CC2B62785275BCA38AC261256E278"},
        {"Len16", {0x19, 0x5A}, 1, "0A1C2D555BBE431AD6288AF5A54F93E0449C9232"},
        {"Len24", {0xDF, 0x4B, 0xD2}, 1, "BF36ED5D74727DFD5D7854EC6B1D49468D8EE8AA"},
        // A long message of the standard's examples: 896 bits, padding into a further block.
        {"Len896",
         BytesOf("abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqk"
                 "lmnopqrlmnopqrsmnopqrstnopqrstu"),
         1, "A49B2446A02C645BF419F995B67091253A04A259"},
    };
    return vectors;
}

class Sha1Vectors : public CompressionTest {};

TEST_P(Sha1Vectors, EachVectorGivesItsPublishedDigest) {
    for (const Vector& v : Vectors())
        EXPECT_EQ(DigestOf(v.message, 0, v.repeat), v.expected) << v.name;
}

TEST_P(Sha1Vectors, HowTheInputIsCutChangesNothing) {
    // Whole-block input goes straight to the compression only when the block is empty; every
    // cut must still give the digest of the message in one piece.
    const Bytes message = NoiseBytes(64 * 9 + 37, 7);
    const std::string whole = DigestOf(message);
    for (std::size_t piece : {1, 3, 55, 56, 63, 64, 65, 127, 128, 200, 64 * 8})
        EXPECT_EQ(DigestOf(message, piece), whole) << "pieces of " << piece;
}

TEST_P(Sha1Vectors, BothCompressionsAgreeOnEveryPaddingLength) {
    // Message lengths around the 55/56 and 64-byte limits of the padding, compared with the
    // portable compression.
    for (std::size_t length = 0; length <= 130; ++length) {
        const Bytes message = NoiseBytes(length, uint32_t(length));
        const std::string digest = DigestOf(message);
        SelectCompression(shaPortable);
        const std::string portable = DigestOf(message, 1);
        SelectCompression(GetParam());
        EXPECT_EQ(digest, portable) << "length " << length;
    }
}

INSTANTIATE_FOR_BOTH_COMPRESSIONS(Sha1Vectors);

} // namespace
