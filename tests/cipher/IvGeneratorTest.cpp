#include "cipher/IvGenerator.h"
#include "CipherTestSupport.h"
#include "cipher/EncryptedContainer.h"
#include "platform/Clock.h"
#include "sha/Sha1.h"

#include <cstring>

namespace {

platform::TTimeOfDay fixedTime{};

platform::TTimeOfDay FixedClock() {
    return fixedTime;
}

class IvGeneratorTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // A fresh state makes the next draw seed itself again.
        RandomState = TRandomState{};
        platform::SetClockHook(FixedClock);
    }
    void TearDown() override {
        RandomState = TRandomState{};
        TempFolderTest::TearDown();
    }
};

TEST_F(IvGeneratorTest, BytesComeFromBothGeneratorsLeastSignificantFirst) {
    RandomState = TRandomState{0x12345678, 0x9ABCDEF0, 0, 4, 0};
    // Worked out once: from Z = 0x12345678 and W = 0x9ABCDEF0 the two generators give
    // Z = 0x30C7096C 0x0550CE13 0x743F3B1B 0x2157E252 and
    // W = 0x3D3BE5BC 0x3F196FFB 0x1EC1DF89 0x3D656F91, so the words 0x46A7E5BC 0x0D2C6FFB
    // 0x59DCDF89 0x1FB76F91, here each least significant byte first.
    const Bytes expected = FromHex("BCE5A746 FB6F2C0D 89DFDC59 916FB71F");
    // The stream goes on across calls, in the middle of a word.
    Bytes drawn(16);
    FillRandom(drawn.data(), 5);
    FillRandom(drawn.data() + 5, 0);
    FillRandom(drawn.data() + 5, -3);
    FillRandom(drawn.data() + 5, 11);
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(RandomState.ByteIndex, 4u);
}

struct SeedCase {
    platform::TTimeOfDay Time;
    std::string Text; // the text digested for it
};

class SeedTextTest : public IvGeneratorTest, public testing::WithParamInterface<SeedCase> {};

TEST_P(SeedTextTest, SeedIsTheDigestOfTheTimeRecord) {
    ASSERT_EQ(DigestText(&Sha1Engine, GetParam().Text.c_str()), 1);
    char expected[41];
    // SeedRandom uses the same engine, so the expected digest, 40 digits and a terminator, is
    // copied out first. Overwriting the original with 'x' keeps a stale digest from passing the
    // check.
    std::memcpy(expected, Sha1Engine.Digest, sizeof expected);
    std::memset(Sha1Engine.Digest, 'x', 40);

    fixedTime = GetParam().Time;
    TRandomState state{};
    SeedRandom(&state);
    EXPECT_STREQ(Sha1Engine.Digest, expected);
}

// 13:05:42.567 gives the group 0D 05 2A 38 12 (hundredths 56 = 0x38, 0x38 xor 0x2A = 0x12) with
// no zero byte in it, so all eight groups are digested.
const char allEightGroups[] = "\x0D\x05\x2A\x38\x12\x0D\x05\x2A\x38\x12\x0D\x05\x2A\x38\x12"
                              "\x0D\x05\x2A\x38\x12\x0D\x05\x2A\x38\x12\x0D\x05\x2A\x38\x12"
                              "\x0D\x05\x2A\x38\x12\x0D\x05\x2A\x38\x12";

INSTANTIATE_TEST_SUITE_P(Times, SeedTextTest,
                         testing::Values(SeedCase{{13, 5, 42, 567}, allEightGroups},
                                         SeedCase{{0, 30, 10, 990}, ""},
                                         SeedCase{{7, 0, 59, 999}, "\x07"},
                                         SeedCase{{23, 59, 0, 5}, "\x17\x3B"},
                                         SeedCase{{9, 8, 7, 79}, "\x09\x08\x07\x07"},
                                         SeedCase{{9, 8, 7, 70}, "\x09\x08\x07\x07"}));

// Between 00:00 and 00:59 the time record is empty on every day; the system's random source
// still sets every run apart.
TEST_F(IvGeneratorTest, TwoRunsSeededInTheSameHundredthDrawDifferentIvs) {
    fixedTime = {0, 17, 3, 450};
    Bytes first(16);
    FillRandom(first.data(), 16);
    // Forces a second seeding at the same clock time, as a new run would do.
    RandomState = TRandomState{};
    Bytes second(16);
    FillRandom(second.data(), 16);
    EXPECT_NE(first, second);
}

TEST_F(IvGeneratorTest, GeneratorIsSeededOncePerRun) {
    fixedTime = {10, 11, 12, 130};
    uint8_t byte;
    FillRandom(&byte, 1);
    EXPECT_EQ(RandomState.FirstUse, 0u);
    const TRandomState after = RandomState;
    // A changed clock must have no effect now. The three bytes complete the first word, so the
    // last one is its top byte and Z stays the same.
    fixedTime = {20, 21, 22, 230};
    Bytes rest(3);
    FillRandom(rest.data(), 3);
    EXPECT_EQ(rest[2], static_cast<uint8_t>(after.LastWord >> 24));
    EXPECT_EQ(RandomState.Z, after.Z);
}

TEST_F(IvGeneratorTest, EachEncryptionDrawsSeventeenBytes) {
    WriteFile("a", Pattern(3));
    const char* key = "000102030405060708090a0b0c0d0e0f";
    ASSERT_EQ(CryptFile(Path("a"), key, 'E'), 0);
    EXPECT_EQ(RandomState.ByteIndex, 1u); // 17 = 4 words and 1 byte
    ASSERT_EQ(CryptFile(Path("a"), key, 'E'), 0);
    // 34 bytes are 8 words and 2 bytes: the second call continues the stream of the first.
    EXPECT_EQ(RandomState.ByteIndex, 2u);
}

} // namespace
