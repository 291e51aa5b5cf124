// The AES block cipher in table form: 16-byte blocks under keys of 4 to 8 32-bit words (16, 20,
// 24, 28 or 32 bytes). Four functions over a context record; nothing is allocated, nothing is
// printed. The chaining of blocks belongs to the caller.
#pragma once

#include <cstdint>

// A word holds a column of the state or schedule with row 0 in its least significant byte.
struct AesContext {
    uint32_t Nk;                  // key length in 32-bit words, 4 to 8
    uint32_t Nr;                  // number of rounds, Nk + 6
    uint32_t EncryptSchedule[64]; // expanded key; round key r is words 4r to 4r+3
    uint32_t DecryptSchedule[64]; // equivalent inverse cipher's round keys, in the order used
    uint8_t Mode;                 // bit 0: encryption key set; bit 1: decryption key set
};

// No key of either kind afterwards. Returns 1.
int16_t AesClearMode(AesContext* context);

// Loads a key of `length` bytes (16, 20, 24, 28 or 32); flags bit 0 prepares encryption, bit 1
// decryption. Returns 1; another length returns 0 and leaves the context as it was.
int16_t AesSetKey(AesContext* context, const uint8_t* key, uint32_t length, int flags);

// One block each way: 1 when out holds the result, 0 when no key of that kind is set (out is
// then not written). in and out may be the same buffer; neither needs any alignment.
int16_t AesEncryptBlock(const AesContext* context, const uint8_t* in, uint8_t* out);
int16_t AesDecryptBlock(const AesContext* context, const uint8_t* in, uint8_t* out);
