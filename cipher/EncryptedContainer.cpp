#include "cipher/EncryptedContainer.h"

#include "cipher/Aes.h"
#include "cipher/IvGenerator.h"
#include "platform/FileRead.h"

#include <cstdio>
#include <sys/stat.h>

// The system's one key context, loaded for every file (the record and its one instance share
// the name).
static AesContext AesContext;

namespace {

constexpr int MaxKeyCharacters = 65;

int32_t ReadFailure(const std::string& inputName, int32_t code = cryptReadFailed) {
    std::printf("Error reading from input file: %s\n", inputName.c_str());
    return code;
}

int32_t WriteFailure(const std::string& outputName, int32_t code) {
    std::printf("Error writing to output file: %s\n", outputName.c_str());
    return code;
}

int32_t Corrupt(int32_t code) {
    std::printf("\nThe input file is corrupt");
    return code;
}

void XorBlock(uint8_t* block, const uint8_t* with) {
    for (int i = 0; i < 16; ++i)
        block[i] ^= with[i];
}

int DigitValue(char c) {
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Key bytes from pairs of digits, the first of a pair as the high half: 0, or -2, -3, -4.
int32_t ParseKey(const char* text, uint8_t (&key)[33], uint32_t& length) {
    int digits = 0;
    for (; digits < MaxKeyCharacters && text[digits] != '\0'; ++digits) {
        const int value = DigitValue(text[digits]);
        if (value < 0)
            return cryptKeyNotHex;
        if (digits % 2 == 0)
            key[digits / 2] = static_cast<uint8_t>(value << 4);
        else
            key[digits / 2] |= static_cast<uint8_t>(value);
    }
    if (digits == MaxKeyCharacters && text[digits] != '\0')
        return cryptKeyTooLong;
    if (digits < 32 || digits % 16 != 0)
        return cryptBadKeyOrName;
    length = static_cast<uint32_t>(digits / 2);
    return cryptSuccess;
}

// The input was read to its end without a failure, and its length is still the one taken at
// the start.
bool ReadWhole(const TInputStream& input, off_t length) {
    return !input.Failed() && input.Consumed() == length;
}

} // namespace

int32_t EncryptStream(TInputStream& input, TOutputStream& output, const std::string& inputName,
                      const std::string& outputName) {
    uint8_t chain[16];
    uint8_t block[16];
    FillRandom(chain, 16);
    const off_t length = input.LengthFromStart();
    if (length < 0)
        return ReadFailure(inputName);
    if (output.Write(chain, 16) != 16)
        return WriteFailure(outputName, cryptWriteFailed);
    FillRandom(block, 1);
    block[0] = static_cast<uint8_t>((length & 0x0F) | (block[0] & 0xF0));

    // The first block holds the length byte and 15 source bytes, every later one 16.
    std::size_t held = 1 + input.Read(block + 1, 15);
    while (held == 16) {
        XorBlock(block, chain);
        AesEncryptBlock(&AesContext, block, chain);
        if (output.Write(chain, 16) != 16)
            return WriteFailure(outputName, cryptWriteFailed);
        held = input.Read(block, 16);
    }
    if (!ReadWhole(input, length))
        return ReadFailure(inputName);

    if (held == 0)
        return cryptSuccess; // the plaintext filled its last block
    for (std::size_t i = held; i < 16; ++i)
        block[i] = 0;
    XorBlock(block, chain);
    AesEncryptBlock(&AesContext, block, chain);
    if (output.Write(chain, 16) != 16)
        return WriteFailure(outputName, cryptLastWriteFailed);
    return cryptSuccess;
}

int32_t DecryptStream(TInputStream& input, TOutputStream& output, const std::string& inputName,
                      const std::string& outputName) {
    uint8_t plain[16];
    uint8_t blocks[2][16];
    const off_t length = input.LengthFromStart();
    if (length < 0)
        return ReadFailure(inputName);
    if (input.Read(blocks[0], 16) != 16) {
        return ReadWhole(input, length) ? ReadFailure(inputName, cryptTooShort)
                                        : ReadFailure(inputName);
    }
    if (input.Read(blocks[1], 16) != 16)
        return ReadWhole(input, length) ? Corrupt(cryptNoBlock) : ReadFailure(inputName);

    AesDecryptBlock(&AesContext, blocks[1], plain);
    XorBlock(plain, blocks[0]);
    const int n = plain[0] & 0x0F;
    bool first = true;
    int older = 0; // the buffer that holds the block before the newest
    // A trailing part-block of 1 to 15 bytes ends the loop and is ignored.
    while (input.Read(blocks[older], 16) == 16) {
        const uint8_t* pending = first ? plain + 1 : plain;
        const std::size_t count = first ? 15 : 16;
        if (output.Write(pending, count) != count)
            return WriteFailure(outputName, cryptDecryptWriteFailed);
        AesDecryptBlock(&AesContext, blocks[older], plain);
        XorBlock(plain, blocks[1 - older]);
        first = false;
        older = 1 - older;
    }
    if (!ReadWhole(input, length))
        return ReadFailure(inputName);

    // The last block holds n + 1 bytes (the length byte and n source bytes when it is the
    // first), then 15 - n zeros in every container this system writes.
    for (int i = n + 1; i < 16; ++i) {
        if (plain[i] != 0)
            return Corrupt(cryptCorrupt);
    }
    const uint8_t* data = first ? plain + 1 : plain;
    const std::size_t count = first ? n : n + 1;
    if (count > 0 && output.Write(data, count) != count)
        return WriteFailure(outputName, cryptDecryptLastFailed);
    return cryptSuccess;
}

int32_t CryptFile(const std::string& path, const char* key, char mode) {
    uint8_t keyBytes[33];
    uint32_t keyLength = 0;
    const int32_t parsed = ParseKey(key, keyBytes, keyLength);
    if (parsed != cryptSuccess)
        return parsed;

    const bool encrypting = mode == 'E';
    const int fd = platform::OpenForRead(path); // a FIFO or a device is refused at once
    if (fd < 0)
        return cryptCannotOpen;
    TInputStream input(fd);
    struct stat source {};
    if (::fstat(fd, &source) != 0)
        return cryptCannotOpen;
    if (!encrypting && path.size() <= 4)
        return cryptBadKeyOrName;
    const std::string outputName = encrypting ? path + ".wyb" : path.substr(0, path.size() - 4);
    TOutputStream output;
    // An output name that leads back to the input (a link or a second name) is refused.
    if (!output.Create(outputName, source))
        return cryptCannotCreate;

    AesClearMode(&AesContext);
    AesSetKey(&AesContext, keyBytes, keyLength, encrypting ? 1 : 2);
    int32_t result = encrypting ? EncryptStream(input, output, path, outputName)
                                : DecryptStream(input, output, path, outputName);
    // The output is closed first, then the input. Only a complete output, synced to the disk,
    // replaces the file of its name.
    if (result == cryptSuccess) {
        if (!output.Commit())
            result = WriteFailure(outputName,
                                  encrypting ? cryptLastWriteFailed : cryptDecryptLastFailed);
    } else {
        output.Discard();
    }
    input.Close();
    return result;
}
