// The SHA engine: SHA-1 digests of texts and files as 40 upper-case hexadecimal digits, and the
// start-up self-test. The core keeps the operations, context record and result codes of the
// RFC 3174 reference code.
#pragma once

#include <cstdint>

#include "platform/PathArg.h"

enum {
    shaSuccess = 0,
    shaNull = 1,       // a null argument, or (kept in Corrupted) a message of 2^64 bits or more
    shaStateError = 3, // input given after the result was computed
};

constexpr int SHA1HashSize = 20;
constexpr int ReadBufferSize = 65536;

struct TSha1Engine {
    char Digest[41]; // 40 digest digits and a terminator
};

extern TSha1Engine Sha1Engine;

// The one buffer DigestFile reads into.
extern unsigned char ReadBuffer[ReadBufferSize];

struct SHA1Context {
    uint32_t Intermediate_Hash[SHA1HashSize / 4];
    uint32_t Length_Low;  // message length in bits, low word
    uint32_t Length_High; // message length in bits, high word
    int32_t Message_Block_Index;
    uint8_t Message_Block[64];
    int32_t Computed;
    int32_t Corrupted;
};

// The RFC 3174 operations; the engine argument is not used by them.
int SHA1Reset(TSha1Engine* engine, SHA1Context* context);
int SHA1Input(TSha1Engine* engine, SHA1Context* context, const uint8_t* message_array,
              uint32_t length);
int SHA1Result(TSha1Engine* engine, SHA1Context* context, uint8_t Message_Digest[SHA1HashSize]);
void SHA1PadMessage(TSha1Engine* engine, SHA1Context* context);
void SHA1ProcessMessageBlock(TSha1Engine* engine, SHA1Context* context);

// Digest of a file's content into `output` (room for 41 characters): 1 done, 0 the engine
// failed, -100 the file cannot be opened, -110 a read failed. `output` is written only on 1.
// The path reaches the layer as given, uncopied, whole: one holding a zero byte cannot be opened.
int DigestFile(TSha1Engine* engine, char* output, platform::TPathArg path);

// Digest of a zero-terminated text into engine->Digest: 1, or 0 with Digest left empty.
int DigestText(TSha1Engine* engine, const char* text);

// Checks the engine against the four RFC 3174 test cases: 1 when all match, else 0.
int SelfTest(TSha1Engine* engine);
