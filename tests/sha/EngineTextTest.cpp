// DigestText and SelfTest: the digest text in Sha1Engine.Digest.
#include "ShaTestSupport.h"

#include <cstring>

namespace {

struct TextCase {
    const char* text;
    const char* expected;
};

class DigestTextTest : public CompressionTest {};

TEST_P(DigestTextTest, TextsGiveTheirDigestText) {
    // The extra element stays zero and ends the text. The other 128 run from 0x80 to 0xFF, so none
    // of them ends it early and two full blocks of high bytes are hashed.
    char allHigh[129] = {};
    for (int i = 0; i < 128; ++i)
        allHigh[i] = char(0x80 + i);
    const TextCase cases[] = {
        {"", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
        {"abc", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983E441C3BD26EBAAE4AA1F95129E5E54670F1"},
        {"\x80", "C78EBD3C85A39A596D9F5CFD2B8D240BC1B9C125"},
        {"\xFF", "85E53271E14006F0265921D02D4D736CDC580B0B"},
        {allHigh, "87F0C35852E65AD707F37C05FB03DC6E68AA4FBF"},
    };
    for (const TextCase& c : cases) {
        // Filling the buffer leaves no terminator in it, so the comparison succeeds only if
        // DigestText writes its own.
        std::memset(Sha1Engine.Digest, 'x', sizeof Sha1Engine.Digest);
        ASSERT_EQ(DigestText(&Sha1Engine, c.text), 1) << c.expected;
        EXPECT_STREQ(Sha1Engine.Digest, c.expected);
    }
}

// Where char is signed, a digest byte such as 0x80 could be widened to a negative int and printed
// as FFFFFF80, which the length check would catch.
TEST_P(DigestTextTest, EveryDigestByteIsTwoUpperCaseDigits) {
    // Many digests hold bytes of 0x80 and above; each must still take exactly two digits.
    for (int i = 0; i < 200; ++i) {
        const std::string text = "text " + std::to_string(i);
        ASSERT_EQ(DigestText(&Sha1Engine, text.c_str()), 1);
        ASSERT_EQ(std::strlen(Sha1Engine.Digest), 40u);
        for (int k = 0; k < 40; ++k) {
            const char c = Sha1Engine.Digest[k];
            ASSERT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << Sha1Engine.Digest;
        }
        // DigestOf hashes the same bytes through SHA1Input and formats them with HexOf, so the two
        // ways to a digest text must agree.
        EXPECT_EQ(std::string(Sha1Engine.Digest), DigestOf(BytesOf(text)));
    }
}

class SelfTestTest : public CompressionTest {};

// Clearing the digest first shows that SelfTest writes it. The text left behind is that of its
// last case, a 64-character message taken ten times.
TEST_P(SelfTestTest, PassesAndLeavesTheDigestOfTest4) {
    std::memset(Sha1Engine.Digest, 0, sizeof Sha1Engine.Digest);
    EXPECT_EQ(SelfTest(&Sha1Engine), 1);
    EXPECT_STREQ(Sha1Engine.Digest, "DEA356A2CDDD90C7A7ECEDC5EBB563934F460452");
}

INSTANTIATE_FOR_BOTH_COMPRESSIONS(DigestTextTest);
INSTANTIATE_FOR_BOTH_COMPRESSIONS(SelfTestTest);

} // namespace
