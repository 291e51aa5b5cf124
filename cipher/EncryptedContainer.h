// The encrypted file (extension ".wyb"): a 16-byte IV, then AES-CBC blocks over the length byte,
// the source bytes and a zero fill to a whole block. No header, no magic number, no check value.
#pragma once

#include "cipher/FileStreams.h"

#include <cstdint>
#include <string>

// Results of CryptFile and of the two stream operations. Only a negative result is a failure.
enum {
    cryptSuccess = 0,
    cryptKeyNotHex = -2,           // a key character is not a hexadecimal digit
    cryptKeyTooLong = -3,          // the key text is longer than 65 characters
    cryptBadKeyOrName = -4,        // not 32, 48 or 64 digits; or a decrypted name of 4 or fewer
    cryptCannotOpen = -5,          // the input is not a regular file that can be read
    cryptCannotCreate = -6,        // the output cannot be created
    cryptWriteFailed = -7,         // encrypting: the IV or a block other than the last
    cryptLastWriteFailed = -8,     // encrypting: the last block, or flushing, syncing, closing
    cryptTooShort = -9,            // decrypting: no whole IV
    cryptNoBlock = -10,            // decrypting: no whole block after the IV
    cryptDecryptWriteFailed = -11, // decrypting: a block other than the last
    cryptDecryptLastFailed = -12,  // decrypting: the last block, or flushing, syncing, closing
    cryptReadFailed = -13,         // a read failed, or the input's length changed meanwhile
    cryptCorrupt = -14,            // decrypting: the zero fill of the last block is not zero
};

// Encrypts `path` into path + ".wyb" (mode 'E') or decrypts it into the path without its last 4
// characters (any other mode), under the key given as 32, 48 or 64 hexadecimal digits in either
// case. The output replaces a file of its name only when the result is 0.
int32_t CryptFile(const std::string& path, const char* key, char mode);

// The two directions over open streams, the one AES context holding a key of the right kind.
// The names serve only the messages on standard output.
int32_t EncryptStream(TInputStream& input, TOutputStream& output, const std::string& inputName,
                      const std::string& outputName);
int32_t DecryptStream(TInputStream& input, TOutputStream& output, const std::string& inputName,
                      const std::string& outputName);
