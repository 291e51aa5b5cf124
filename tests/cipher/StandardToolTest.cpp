// The container is plain AES-128-CBC: a standard command-line tool reads and writes its body.
#include "CipherTestSupport.h"
#include "cipher/EncryptedContainer.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Hex form of the 16-byte key, passed unchanged both to CryptFile and to the tool's -K option, so
// the two sides share one key.
const char* const Key = "8e73b0f7da0e6452c810f32b809079e5";

class StandardToolTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // A skip raised in SetUp keeps the test body from running, so a machine without the tool
        // reports no failure.
        if (std::system("openssl version >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "openssl is not installed";
    }

    // openssl enc over `in` into `out`, without padding, under Key and the IV.
    void Openssl(const char* direction, const Bytes& iv, const std::string& in,
                 const std::string& out) {
        // With -nopad the tool neither adds nor strips padding, so its input must be whole 16-byte
        // blocks, and the length byte and the fill stay visible to the test.
        const std::string command = std::string("openssl enc ") + direction +
                                    " -aes-128-cbc -nopad -K " + Key + " -iv " + ToHex(iv) +
                                    " -in '" + Path(in) + "' -out '" + Path(out) + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
};

TEST_F(StandardToolTest, ContainerBodyDecryptsToLengthByteSourceAndZeroFill) {
    // One byte precedes the source, so 14 leaves one byte of fill, 15 ends exactly on a block and
    // 16 spills into a second one.
    for (std::size_t length : {0, 14, 15, 16, 100, 70001}) {
        SCOPED_TRACE(length);
        const Bytes source = Pattern(length, 5);
        WriteFile("a", source);
        ASSERT_EQ(CryptFile(Path("a"), Key, 'E'), 0);
        const Bytes container = ReadFile("a.wyb");
        WriteFile("body", Bytes(container.begin() + 16, container.end()));
        Openssl("-d", Bytes(container.begin(), container.begin() + 16), "body", "plain");
        const Bytes plain = ReadFile("plain");
        ASSERT_EQ(plain.size(), container.size() - 16);
        // Only the low four bits are compared: 70001 = 4375 * 16 + 1 gives 1.
        EXPECT_EQ(plain[0] & 0x0F, length % 16);
        EXPECT_EQ(Bytes(plain.begin() + 1, plain.begin() + 1 + length), source);
        EXPECT_EQ(Bytes(plain.begin() + 1 + length, plain.end()), Bytes(plain.size() - 1 - length));
    }
}

TEST_F(StandardToolTest, BodyMadeByTheToolDecrypts) {
    for (std::size_t length : {0, 15, 31, 5000}) {
        SCOPED_TRACE(length);
        const Bytes source = Pattern(length, 11);
        // Rounds the length plus its leading byte up to whole blocks: 15 gives 16, 31 gives 32,
        // and 0 still gives 16.
        Bytes plain((length + 1 + 15) / 16 * 16, 0);
        // The two top bits are set so that decryption has to ignore them: length 31 is stored as
        // 0xCF.
        plain[0] = static_cast<uint8_t>(0xC0 | (length % 16));
        std::copy(source.begin(), source.end(), plain.begin() + 1);
        WriteFile("plain", plain);
        const Bytes iv = FromHex("f0e1d2c3b4a5968778695a4b3c2d1e0f");
        Openssl("-e", iv, "plain", "body");
        Bytes container = iv;
        const Bytes body = ReadFile("body");
        container.insert(container.end(), body.begin(), body.end());
        WriteFile("made.wyb", container);
        ASSERT_EQ(CryptFile(Path("made.wyb"), Key, 'D'), 0);
        EXPECT_EQ(ReadFile("made"), source);
    }
}

} // namespace
