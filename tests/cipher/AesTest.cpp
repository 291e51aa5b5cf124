/*
 * Checks the AES block functions against published examples and against their own rules. Known
 * answers cover whole blocks, the expanded key words and a hand-made CBC chain; the other tests
 * cover key lengths without such an example, in-place use, and the mode bits that allow or refuse
 * each direction. Each test builds its own context, sets a key with flags 1 (encrypt), 2 (decrypt)
 * or 3 (both), and only then calls the block functions.
 */
#include "cipher/Aes.h"
#include "CipherTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A word as the cipher standard writes it (row 0 first) in the context's layout (row 0 least
// significant).
uint32_t StandardWord(const Bytes& bytes, std::size_t i) {
    // The first byte goes lowest: 2b 7e 15 16 becomes 0x16157e2b.
    return uint32_t{bytes[4 * i]} | uint32_t{bytes[4 * i + 1]} << 8 |
           uint32_t{bytes[4 * i + 2]} << 16 | uint32_t{bytes[4 * i + 3]} << 24;
}

// A refused call is reported here without ending the test; the caller then gets the zero-filled
// block.
Bytes Encrypt(const AesContext& context, const Bytes& in) {
    Bytes out(16, 0);
    EXPECT_EQ(AesEncryptBlock(&context, in.data(), out.data()), 1);
    return out;
}

Bytes Decrypt(const AesContext& context, const Bytes& in) {
    Bytes out(16, 0);
    EXPECT_EQ(AesDecryptBlock(&context, in.data(), out.data()), 1);
    return out;
}

// Key, plaintext and ciphertext are hexadecimal; the ciphertext and plaintext are also compared as
// text with ToHex output, so their letter case matters.
struct CipherExample {
    const char* key;
    const char* plaintext;
    const char* ciphertext;
    uint32_t rounds;
};

// The cipher examples of the standard's appendix C.
const CipherExample cipherExamples[] = {
    {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
     "69c4e0d86a7b0430d8cdb78070b4c55a", 10},
    {"000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
     "dda97ca4864cdfe06eaf70a0ec0d7191", 12},
    {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089", 14},
};

class AesExampleTest : public testing::TestWithParam<CipherExample> {};

TEST_P(AesExampleTest, EncryptsAndDecryptsTheStandardExample) {
    const CipherExample& example = GetParam();
    const Bytes key = FromHex(example.key);
    AesContext context{};
    // Flags 3 prepare both directions, so one context serves both checks below. A failed key setup
    // ends the test, as nothing after it would mean anything.
    ASSERT_EQ(AesSetKey(&context, key.data(), static_cast<uint32_t>(key.size()), 3), 1);
    // Nk counts 32-bit words: a 24-byte key gives 6.
    EXPECT_EQ(context.Nk, key.size() / 4);
    EXPECT_EQ(context.Nr, example.rounds);
    EXPECT_EQ(ToHex(Encrypt(context, FromHex(example.plaintext))), example.ciphertext);
    EXPECT_EQ(ToHex(Decrypt(context, FromHex(example.ciphertext))), example.plaintext);
}

INSTANTIATE_TEST_SUITE_P(Appendix, AesExampleTest, testing::ValuesIn(cipherExamples));

// The spaces in `words` only separate the printed words; FromHex has to skip them for the count
// check in the test to hold.
struct ExpansionExample {
    const char* key;
    const char* words; // w[0] onwards, as the standard prints them
};

// The key expansions of the standard's appendix A.
const ExpansionExample expansionExamples[] = {
    {"2b7e151628aed2a6abf7158809cf4f3c",
     "2b7e1516 28aed2a6 abf71588 09cf4f3c a0fafe17 88542cb1 23a33939 2a6c7605 f2c295f2 7a96b943 "
     "5935807a 7359f67f 3d80477d 4716fe3e 1e237e44 6d7a883b ef44a541 a8525b7f b671253b db0bad00 "
     "d4d1c6f8 7c839d87 caf2b8bc 11f915bc 6d88a37a 110b3efd dbf98641 ca0093fd 4e54f70e 5f5fc9f3 "
     "84a64fb2 4ea6dc4f ead27321 b58dbad2 312bf560 7f8d292f ac7766f3 19fadc21 28d12941 575c006e "
     "d014f9a8 c9ee2589 e13f0cc8 b6630ca6"},
    {"8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
     "8e73b0f7 da0e6452 c810f32b 809079e5 62f8ead2 522c6b7b fe0c91f7 2402f5a5 ec12068e 6c827f6b "
     "0e7a95b9 5c56fec2 4db7b4bd 69b54118 85a74796 e92538fd e75fad44 bb095386 485af057 21efb14f "
     "a448f6d9 4d6dce24 aa326360 113b30e6 a25e7ed5 83b1cf9a 27f93943 6a94f767 c0a69407 d19da4e1 "
     "ec1786eb 6fa64971 485f7032 22cb8755 e26d1352 33f0b7b3 40beeb28 2f18a259 6747d26b 458c553e "
     "a7e1466c 9411f1df 821f750a ad07d753 ca400538 8fcc5006 282d166a bc3ce7b5 e98ba06f 448c773c "
     "8ecc7204 01002202"},
    {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
     "603deb10 15ca71be 2b73aef0 857d7781 1f352c07 3b6108d7 2d9810a3 0914dff4 9ba35411 8e6925af "
     "a51a8b5f 2067fcde a8b09c1a 93d194cd be49846e b75d5b9a d59aecb8 5bf3c917 fee94248 de8ebe96 "
     "b5a9328a 2678a647 98312229 2f6c79b3 812c81ad dadf48ba 24360af2 fab8b464 98c5bfc9 bebd198e "
     "268c3ba7 09e04214 68007bac b2df3316 96e939e4 6c518d80 c814e204 76a9fb8a 5025c02d 59c58239 "
     "de136967 6ccc5a71 fa256395 9674ee15 5886ca5d 2e2f31d7 7e0af1fa 27cf73c3 749c47ab 18501dda "
     "e2757e4f 7401905a cafaaae3 e4d59b34 9adf6ace bd10190d fe4890d1 e6188d0b 046df344 706c631e"},
};

class AesExpansionTest : public testing::TestWithParam<ExpansionExample> {};

TEST_P(AesExpansionTest, EncryptScheduleIsTheStandardExpansion) {
    const Bytes key = FromHex(GetParam().key);
    const Bytes words = FromHex(GetParam().words);
    AesContext context{};
    ASSERT_EQ(AesSetKey(&context, key.data(), static_cast<uint32_t>(key.size()), 1), 1);
    // One four-word round key for each round and one before the first: 10 rounds make 44 words, 14
    // make 60. Asserted before the loop, so that only words belonging to the schedule are
    // compared.
    ASSERT_EQ(words.size() / 4, 4 * (context.Nr + 1));
    for (std::size_t i = 0; i < words.size() / 4; ++i)
        EXPECT_EQ(context.EncryptSchedule[i], StandardWord(words, i)) << "word " << i;
}

INSTANTIATE_TEST_SUITE_P(Appendix, AesExpansionTest, testing::ValuesIn(expansionExamples));

// CBC-AES128 of the block-cipher-modes recommendation, F.2.1 and F.2.2, chained by hand as the
// container chains it.
TEST(AesTest, ChainsTheModesRecommendationExample) {
    const Bytes key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes plaintext =
        FromHex("6bc1bee22e409f96e93d7e117393172a ae2d8a571e03ac9c9eb76fac45af8e51"
                "30c81c46a35ce411e5fbc1191a0a52ef f69f2445df4f9b17ad2b417be66c3710");
    const Bytes ciphertext =
        FromHex("7649abac8119b246cee98e9b12e9197d 5086cb9b507219ee95db113a917678b2"
                "73bed6b8e3c1743b7116e69e22229516 3ff1caa1681fac09120eca307586e1a7");

    AesContext encryptor{};
    AesContext decryptor{};
    // Each context gets only the direction it needs, which also shows that one flag is enough for
    // it.
    AesSetKey(&encryptor, key.data(), 16, 1);
    AesSetKey(&decryptor, key.data(), 16, 2);
    // Holds the IV first and afterwards the ciphertext block just made, which is what the next
    // plaintext block is mixed with.
    Bytes chain = iv;
    Bytes encrypted;
    for (std::size_t b = 0; b < plaintext.size(); b += 16) {
        for (int i = 0; i < 16; ++i)
            chain[i] ^= plaintext[b + i];
        // Encrypts in place, so `chain` is already the next link when the loop comes round.
        ASSERT_EQ(AesEncryptBlock(&encryptor, chain.data(), chain.data()), 1);
        encrypted.insert(encrypted.end(), chain.begin(), chain.end());
    }
    EXPECT_EQ(ToHex(encrypted), ToHex(ciphertext));

    Bytes decrypted;
    for (std::size_t b = 0; b < ciphertext.size(); b += 16) {
        // A separate output block keeps the ciphertext intact, since the next round still needs
        // it.
        Bytes block(16, 0);
        ASSERT_EQ(AesDecryptBlock(&decryptor, ciphertext.data() + b, block.data()), 1);
        // The conditional is evaluated before the XOR: the first block takes the IV, and the block
        // at b = 16 takes ciphertext bytes 0 to 15.
        for (int i = 0; i < 16; ++i)
            block[i] ^= b == 0 ? iv[i] : ciphertext[b - 16 + i];
        decrypted.insert(decrypted.end(), block.begin(), block.end());
    }
    EXPECT_EQ(ToHex(decrypted), ToHex(plaintext));
}

// Covers 20 and 28 bytes too, for which the tables above hold no example; there the round count
// and the round trip are the evidence.
TEST(AesTest, EveryKeyLengthGivesItsRoundsAndRoundTrips) {
    const Bytes block = FromHex("3243f6a8885a308d313198a2e0370734");
    for (uint32_t length : {16u, 20u, 24u, 28u, 32u}) {
        Bytes key(length);
        // Gives every key byte a different value, starting A5, A2, so that a mixed-up byte order
        // or a skipped byte changes the key.
        for (uint32_t i = 0; i < length; ++i)
            key[i] = static_cast<uint8_t>(0xA5 ^ (i * 7));
        AesContext context{};
        ASSERT_EQ(AesSetKey(&context, key.data(), length, 3), 1);
        EXPECT_EQ(context.Nk, length / 4);
        // 20 bytes are 5 words and give 11 rounds; 28 bytes are 7 words and give 13.
        EXPECT_EQ(context.Nr, length / 4 + 6);
        const Bytes encrypted = Encrypt(context, block);
        // Without this, block functions that merely copied their input would pass the round trip.
        EXPECT_NE(encrypted, block);
        EXPECT_EQ(Decrypt(context, encrypted), block) << length << "-byte key";
    }
}

TEST(AesTest, SameBufferGivesTheResultOfTwoBuffers) {
    const Bytes key = FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b");
    AesContext context{};
    AesSetKey(&context, key.data(), 28, 3);
    // One byte in: no alignment is needed.
    uint8_t buffer[17];
    const Bytes plaintext = FromHex("00112233445566778899aabbccddeeff");
    std::memcpy(buffer + 1, plaintext.data(), 16);
    ASSERT_EQ(AesEncryptBlock(&context, buffer + 1, buffer + 1), 1);
    // The expected value comes from Encrypt, which uses separate input and output buffers with the
    // same context.
    EXPECT_EQ(Bytes(buffer + 1, buffer + 17), Encrypt(context, plaintext));
    // Starts from the ciphertext the call above left in the buffer, so it must lead back to the
    // plaintext.
    ASSERT_EQ(AesDecryptBlock(&context, buffer + 1, buffer + 1), 1);
    EXPECT_EQ(Bytes(buffer + 1, buffer + 17), plaintext);
}

// The flags given to AesSetKey and which of the two block functions must then work.
struct ModeCase {
    int flags;
    bool encrypts;
    bool decrypts;
};

class AesModeTest : public testing::TestWithParam<ModeCase> {};

// A key set for both kinds first, so that a refusal comes from the new flags alone.
TEST_P(AesModeTest, FlagsDecideWhichBlockFunctionWorks) {
    const Bytes key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    AesContext context{};
    AesSetKey(&context, key.data(), 16, 3);
    // The new flags must replace the earlier ones, not add to them: after 3, a key set with 1 has
    // to refuse decryption. Flags 0 still count as success.
    ASSERT_EQ(AesSetKey(&context, key.data(), 16, GetParam().flags), 1);
    uint8_t out[16];
    // A marker value that shows whether a call wrote to the buffer.
    std::memset(out, 0xEE, sizeof out);
    const uint8_t in[16] = {};
    EXPECT_EQ(AesEncryptBlock(&context, in, out), GetParam().encrypts ? 1 : 0);
    EXPECT_EQ(AesDecryptBlock(&context, in, out), GetParam().decrypts ? 1 : 0);
    // Checked only when both calls are refused; in the other cases a permitted call has written
    // its result over the marker.
    if (!GetParam().encrypts && !GetParam().decrypts) {
        for (uint8_t b : out)
            EXPECT_EQ(b, 0xEE); // refused calls leave out unwritten
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, AesModeTest,
                         testing::Values(ModeCase{1, true, false}, ModeCase{2, false, true},
                                         ModeCase{3, true, true}, ModeCase{0, false, false}));

TEST(AesTest, ClearModeRefusesBothAndClearsEveryBit) {
    const Bytes key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    AesContext context{};
    // Sets the upper four bits beforehand, to tell a key setup that changes only the two direction
    // bits from one that overwrites the whole field.
    context.Mode = 0xF0;
    AesSetKey(&context, key.data(), 16, 3);
    EXPECT_EQ(context.Mode, 0xF3); // the upper bits are left as they are
    EXPECT_EQ(AesClearMode(&context), 1);
    // Unlike the key setup, clearing removes the upper bits as well.
    EXPECT_EQ(context.Mode, 0);
    uint8_t out[16];
    std::memset(out, 0xEE, sizeof out);
    const uint8_t in[16] = {};
    EXPECT_EQ(AesEncryptBlock(&context, in, out), 0);
    EXPECT_EQ(AesDecryptBlock(&context, in, out), 0);
    for (uint8_t b : out)
        EXPECT_EQ(b, 0xEE);
}

TEST(AesTest, EncryptionKeyLeavesTheDecryptionScheduleAlone) {
    const Bytes first = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const Bytes second = FromHex("000102030405060708090a0b0c0d0e0f");
    AesContext context{};
    AesSetKey(&context, first.data(), 16, 2);
    // The copy takes 64 words, more than the 44 of a 16-byte key. The context starts zeroed, so
    // the words beyond them have a defined value too.
    uint32_t before[64];
    std::memcpy(before, context.DecryptSchedule, sizeof before);
    // A different key, so that a schedule rebuilt by mistake would not compare equal.
    AesSetKey(&context, second.data(), 16, 1);
    EXPECT_EQ(std::memcmp(before, context.DecryptSchedule, sizeof before), 0);
}

} // namespace
