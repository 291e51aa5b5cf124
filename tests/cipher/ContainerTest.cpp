/*
 * Encrypts and decrypts real files through CryptFile and checks result codes, printed text, output
 * bytes and the names left in the folder. The container these tests expect is a 16-byte IV
 * followed by chained 16-byte blocks, the first of which starts with a byte whose low four bits
 * hold the source length modulo 16. FirstPlainBlock opens that block without CryptFile, which lets
 * tests check the length bits and lets FindWrongKey search for keys that produce chosen ones. The
 * parameterized suites cover the key text and the output name.
 */
#include "CipherTestSupport.h"
#include "cipher/Aes.h"
#include "cipher/EncryptedContainer.h"

#include <sys/stat.h>

namespace {

const char* const Key = "2B7E151628AED2A6ABF7158809CF4F3C";

// The first plaintext block of a container under the key: the length byte and 15 bytes.
Bytes FirstPlainBlock(const Bytes& container, const Bytes& key) {
    // Undoes one step of block chaining: bytes 16 to 31 are decrypted and then combined by XOR
    // with the IV in bytes 0 to 15. The container must hold at least 32 bytes.
    AesContext context{};
    AesSetKey(&context, key.data(), static_cast<uint32_t>(key.size()), 2);
    Bytes plain(16);
    AesDecryptBlock(&context, container.data() + 16, plain.data());
    for (int i = 0; i < 16; ++i)
        plain[i] ^= container[i];
    return plain;
}

struct Outcome {
    int32_t Result;
    std::string Printed;
};

// Captures standard output around the call, because CryptFile prints its messages there.
Outcome RunCrypt(const std::string& path, const char* key, char mode) {
    testing::internal::CaptureStdout();
    const int32_t result = CryptFile(path, key, mode);
    return {result, testing::internal::GetCapturedStdout()};
}

using ContainerTest = TempFolderTest;

TEST_F(ContainerTest, SourcesGiveWholeBlocksAndDecryptToThemselves) {
    // Lengths 0 to 33 cover every remainder modulo 16 across several block edges. 47 fills three
    // blocks exactly with its length byte, and the two large ones go past 65536 bytes.
    std::vector<std::size_t> lengths = {47, 65536 + 5, 3 * 65536 + 16};
    for (std::size_t length = 0; length <= 33; ++length)
        lengths.push_back(length);
    for (std::size_t length : lengths) {
        SCOPED_TRACE(length);
        const Bytes source = Pattern(length, static_cast<uint8_t>(length));
        WriteFile("a.txt", source);
        ASSERT_EQ(RunCrypt(Path("a.txt"), Key, 'E').Result, 0);
        const Bytes container = ReadFile("a.txt.wyb");
        // The length byte and the data are rounded up to whole blocks after the IV: length 15
        // gives 16 + 16 = 32 bytes, length 16 gives 16 + 32 = 48.
        EXPECT_EQ(container.size(), 16 + 16 * ((length + 1 + 15) / 16));
        EXPECT_EQ(FirstPlainBlock(container, FromHex(Key))[0] & 0x0F, length % 16);

        // With the source gone, the file compared below can only come from decryption.
        std::remove(Path("a.txt").c_str());
        const Outcome decrypted = RunCrypt(Path("a.txt.wyb"), Key, 'D');
        EXPECT_EQ(decrypted.Result, 0);
        EXPECT_EQ(decrypted.Printed, "");
        EXPECT_EQ(ReadFile("a.txt"), source);
        EXPECT_EQ(Names(), (std::vector<std::string>{"a.txt", "a.txt.wyb"}));
    }
}

TEST_F(ContainerTest, ShortContainersAreRefusedWithTheirMessages) {
    // Below 16 bytes the IV is incomplete, which counts as a read error. From 16 to 31 bytes the
    // IV is there but no whole block follows, which counts as corruption.
    for (std::size_t size = 0; size < 32; ++size) {
        SCOPED_TRACE(size);
        WriteFile("x.wyb", Pattern(size));
        const Outcome outcome = RunCrypt(Path("x.wyb"), Key, 'D');
        if (size < 16) {
            EXPECT_EQ(outcome.Result, -9);
            EXPECT_EQ(outcome.Printed, "Error reading from input file: " + Path("x.wyb") + "\n");
        } else {
            EXPECT_EQ(outcome.Result, -10);
            EXPECT_EQ(outcome.Printed, "\nThe input file is corrupt");
        }
        EXPECT_EQ(Names(), std::vector<std::string>{"x.wyb"});
    }
}

TEST_F(ContainerTest, BytesAfterTheLastBlockAreIgnored) {
    // 40 bytes give a container of 16 + 48 = 64 bytes, so 1 to 15 more never complete another
    // block.
    const Bytes source = Pattern(40);
    WriteFile("a", source);
    ASSERT_EQ(CryptFile(Path("a"), Key, 'E'), 0);
    const Bytes container = ReadFile("a.wyb");
    for (std::size_t extra = 1; extra < 16; ++extra) {
        Bytes longer = container;
        longer.insert(longer.end(), extra, 0x5A);
        WriteFile("b.wyb", longer);
        ASSERT_EQ(CryptFile(Path("b.wyb"), Key, 'D'), 0);
        EXPECT_EQ(ReadFile("b"), source);
    }
}

struct KeyCase {
    std::string Text;
    int32_t Result;
};

class KeyTextTest : public TempFolderTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTextTest, KeyTextIsParsedBeforeAnythingIsOpened) {
    WriteFile("a", Pattern(20));
    EXPECT_EQ(CryptFile(Path("a"), GetParam().Text.c_str(), 'E'), GetParam().Result);
    // A bad key touches no file: a missing input would otherwise give -5.
    if (GetParam().Result != 0) {
        EXPECT_EQ(CryptFile(Path("missing"), GetParam().Text.c_str(), 'E'), GetParam().Result);
    }
    // The output appears exactly when the key is accepted.
    EXPECT_EQ(Exists("a.wyb"), GetParam().Result == 0);
}

// Lower-case digits in the first half and upper-case in the second. Its prefixes of 32, 48 and 64
// digits are the accepted key lengths.
const std::string digits64 = "00112233445566778899aabbccddeeff00112233445566778899AABBCCDDEEFF";

// The cases fix which error wins. A bad character among the first 65 gives -2, even if the text is
// also too long. With 65 good digits, any further character gives -3, so the 'z' run is not
// reported as bad digits. Otherwise a count other than 32, 48 or 64 gives -4.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTextTest,
    testing::Values(KeyCase{digits64.substr(0, 32), 0}, KeyCase{digits64.substr(0, 48), 0},
                    KeyCase{digits64, 0}, KeyCase{"", -4}, KeyCase{digits64.substr(0, 31), -4},
                    KeyCase{digits64.substr(0, 33), -4}, KeyCase{digits64.substr(0, 40), -4},
                    KeyCase{digits64 + "0", -4}, KeyCase{digits64 + "00", -3},
                    KeyCase{digits64 + "0" + std::string(30, 'z'), -3},
                    KeyCase{digits64.substr(0, 31) + "g", -2}, KeyCase{digits64 + "g", -2},
                    KeyCase{"0123 456789abcdef0123456789abcdef", -2},
                    KeyCase{"x" + digits64 + "00", -2}));

TEST_F(ContainerTest, LowerAndUpperCaseDigitsAreTheSameKey) {
    // Encrypted with lower-case text and decrypted with the upper-case Key, so the round trip
    // works only if both parse to the same bytes.
    const Bytes source = Pattern(100);
    WriteFile("a", source);
    ASSERT_EQ(CryptFile(Path("a"), "2b7e151628aed2a6abf7158809cf4f3c", 'E'), 0);
    ASSERT_EQ(CryptFile(Path("a.wyb"), Key, 'D'), 0);
    EXPECT_EQ(ReadFile("a"), source);
}

TEST_F(ContainerTest, LongerKeysRoundTrip) {
    const Bytes source = Pattern(77);
    for (std::size_t digits : {48, 64}) {
        const std::string key = digits64.substr(0, digits);
        WriteFile("a", source);
        ASSERT_EQ(CryptFile(Path("a"), key.c_str(), 'E'), 0);
        std::remove(Path("a").c_str());
        ASSERT_EQ(CryptFile(Path("a.wyb"), key.c_str(), 'D'), 0);
        EXPECT_EQ(ReadFile("a"), source);
    }
}

struct NameCase {
    std::string Input;
    std::string Output;
};

class NameRuleTest : public TempFolderTest, public testing::WithParamInterface<NameCase> {};

TEST_P(NameRuleTest, DecryptionDropsTheLastFourCharacters) {
    const Bytes source = Pattern(33);
    WriteFile("plain", source);
    // The relative name works because the temporary folder is also the current directory.
    ASSERT_EQ(CryptFile("plain", Key, 'E'), 0);
    // Renaming the container shows that the output name comes from the input's name and not from
    // anything stored inside.
    ASSERT_EQ(std::rename("plain.wyb", GetParam().Input.c_str()), 0);
    std::remove("plain");
    ASSERT_EQ(CryptFile(GetParam().Input, Key, 'D'), 0);
    EXPECT_EQ(ReadFile(GetParam().Output), source);
}

// The last four characters go whatever they are, with no check for ".wyb": "report.docx" keeps 11
// - 4 = 7 characters, the dot included.
INSTANTIATE_TEST_SUITE_P(Names, NameRuleTest,
                         testing::Values(NameCase{"x.wyb", "x"}, NameCase{"data.bin", "data"},
                                         NameCase{"a.txt.wyb", "a.txt"},
                                         NameCase{"report.docx", "report."}));

TEST_F(ContainerTest, DecryptingANameOfFourCharactersCreatesNothing) {
    for (const char* name : {"abcd", "a.wy", "x"}) {
        // 48 bytes are long enough for a container, so the refusal is due to the name: cutting
        // four characters from it would leave nothing.
        WriteFile(name, Pattern(48));
        EXPECT_EQ(CryptFile(name, Key, 'D'), -4) << name;
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.wy", "abcd", "x"}));
}

TEST_F(ContainerTest, EncryptingReplacesAnExistingContainerAndKeepsItsMode) {
    WriteFile("a.txt", Pattern(50));
    // Much longer than the 80 bytes that replace it, so any remainder of the old content would
    // show in the size.
    WriteFile("a.txt.wyb", Pattern(7000));
    ASSERT_EQ(chmod(Path("a.txt.wyb").c_str(), 0640), 0);
    ASSERT_EQ(CryptFile(Path("a.txt"), Key, 'E'), 0);
    EXPECT_EQ(ReadFile("a.txt.wyb").size(), 16u + 64u);
    struct stat st {};
    ASSERT_EQ(stat(Path("a.txt.wyb").c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permission bits for comparison.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(ContainerTest, OutputThroughASymbolicLinkReplacesItsTarget) {
    const Bytes source = Pattern(21);
    WriteFile("a", source);
    ASSERT_EQ(CryptFile(Path("a"), Key, 'E'), 0);
    // The name "a" becomes a link to "target", whose content is then changed, so the final
    // comparison passes only if decryption wrote through the link.
    ASSERT_EQ(std::rename(Path("a").c_str(), Path("target").c_str()), 0);
    ASSERT_EQ(symlink("target", Path("a").c_str()), 0);
    WriteFile("target", Pattern(5));
    ASSERT_EQ(CryptFile(Path("a.wyb"), Key, 'D'), 0);
    struct stat st {};
    // lstat looks at the link itself; stat would report the target and could not tell whether the
    // link survived.
    ASSERT_EQ(lstat(Path("a").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadFile("target"), source);
}

TEST_F(ContainerTest, TwoEncryptionsInOneRunHaveDifferentIvs) {
    WriteFile("a", Pattern(10));
    ASSERT_EQ(CryptFile(Path("a"), Key, 'E'), 0);
    const Bytes first = ReadFile("a.wyb");
    ASSERT_EQ(CryptFile(Path("a"), Key, 'E'), 0);
    const Bytes second = ReadFile("a.wyb");
    // Only the first 16 bytes, the IV, are compared.
    EXPECT_NE(Bytes(first.begin(), first.begin() + 16), Bytes(second.begin(), second.begin() + 16));
}

// A 16-byte key whose first plaintext byte of the container has the low bits `wanted`.
bool FindWrongKey(const Bytes& container, bool (*wanted)(int), std::string& key) {
    // Candidate keys are the counter written as 32 hexadecimal digits. About one key in 16 gives
    // any particular value of the four bits, so 100000 tries leave ample room.
    for (int i = 0; i < 100000; ++i) {
        char text[33];
        std::snprintf(text, sizeof text, "%032X", i);
        if (wanted(FirstPlainBlock(container, FromHex(text))[0] & 0x0F) &&
            text != std::string(Key)) {
            key = text;
            return true;
        }
    }
    return false;
}

TEST_F(ContainerTest, WrongKeyWithoutZeroFillToCheckGivesMeaninglessBytes) {
    WriteFile("a", Pattern(40)); // three blocks
    ASSERT_EQ(CryptFile(Path("a"), Key, 'E'), 0);
    std::string wrong;
    // A remainder of 15 fills the last block completely: 1 length byte and 15 data bytes leave no
    // zero fill that could expose the wrong key. The result is then 16 * 2 + 15 = 47 bytes instead
    // of 40.
    ASSERT_TRUE(FindWrongKey(
        ReadFile("a.wyb"), [](int n) { return n == 15; }, wrong));
    std::remove(Path("a").c_str());
    EXPECT_EQ(CryptFile(Path("a.wyb"), wrong.c_str(), 'D'), 0);
    EXPECT_EQ(ReadFile("a").size(), 16u * (3 - 1) + 15);
}

TEST_F(ContainerTest, WrongKeyWithNonZeroFillIsRefusedAndLeavesTheOutputName) {
    // The fill is 15 - n bytes for a remainder n. The true length 40 has n = 8 and 7 fill bytes,
    // as 1 + 40 + 7 = 48.
    WriteFile("a", Pattern(40));
    ASSERT_EQ(CryptFile(Path("a"), Key, 'E'), 0);
    std::string wrong;
    // At least four fill bytes to check: a false pass is then below one in 2^32.
    ASSERT_TRUE(FindWrongKey(
        ReadFile("a.wyb"), [](int n) { return n <= 11; }, wrong));
    const Bytes precious = Pattern(1234, 9);
    // Replaces the source with other bytes, so the check below can tell a kept file from a
    // decrypted one.
    WriteFile("a", precious);
    const Outcome outcome = RunCrypt(Path("a.wyb"), wrong.c_str(), 'D');
    EXPECT_EQ(outcome.Result, -14);
    EXPECT_EQ(outcome.Printed, "\nThe input file is corrupt");
    EXPECT_EQ(ReadFile("a"), precious);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "a.wyb"}));
}

TEST_F(ContainerTest, InputThatIsNoRegularFileGivesMinusFive) {
    // A plain blocking open of a pipe without a writer would wait forever, so this case also shows
    // that the call returns.
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(Path("folder").c_str(), 0700), 0);
    for (const char* name : {"pipe", "folder", "missing", "pipe.wyb"}) {
        EXPECT_EQ(CryptFile(Path(name), Key, 'E'), -5) << name;
        EXPECT_EQ(CryptFile(Path(name), Key, 'D'), -5) << name;
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"folder", "pipe"}));
}

TEST_F(ContainerTest, OutputNameHoldingAFolderGivesMinusSix) {
    WriteFile("a", Pattern(3));
    ASSERT_EQ(mkdir(Path("a.wyb").c_str(), 0700), 0);
    EXPECT_EQ(CryptFile(Path("a"), Key, 'E'), -6);
    // Input and output folder are both missing here, and the input's error is the one reported.
    EXPECT_EQ(CryptFile(Path("nowhere/a"), Key, 'E'), -5);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "a.wyb"}));
}

} // namespace
