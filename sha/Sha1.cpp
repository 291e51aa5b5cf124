// SHA-1 over a context record, with the operations and result codes of the RFC 3174 reference
// code. Whole blocks given to an empty block buffer go straight to the compression.
#include "sha/Sha1.h"

#include "sha/Sha1Compression.h"

#include <cstring>

namespace {

constexpr uint64_t BlockBits = 512;

uint64_t LengthOf(const SHA1Context* context) {
    return uint64_t(context->Length_High) << 32 | context->Length_Low;
}

// Takes one byte, as the reference code does: counts its bits, marks a length of 2^64 bits or
// more as corrupted, and compresses a full block.
void TakeByte(TSha1Engine* engine, SHA1Context* context, uint8_t byte) {
    context->Message_Block[context->Message_Block_Index++] = byte;
    context->Length_Low += 8;
    if (context->Length_Low == 0) {
        context->Length_High++;
        if (context->Length_High == 0)
            context->Corrupted = shaNull;
    }
    if (context->Message_Block_Index == 64)
        SHA1ProcessMessageBlock(engine, context);
}

} // namespace

int SHA1Reset(TSha1Engine*, SHA1Context* context) {
    if (!context)
        return shaNull;
    context->Length_Low = 0;
    context->Length_High = 0;
    context->Message_Block_Index = 0;
    context->Intermediate_Hash[0] = 0x67452301;
    context->Intermediate_Hash[1] = 0xEFCDAB89;
    context->Intermediate_Hash[2] = 0x98BADCFE;
    context->Intermediate_Hash[3] = 0x10325476;
    context->Intermediate_Hash[4] = 0xC3D2E1F0;
    context->Computed = 0;
    context->Corrupted = 0;
    return shaSuccess;
}

int SHA1Input(TSha1Engine* engine, SHA1Context* context, const uint8_t* message_array,
              uint32_t length) {
    if (!length)
        return shaSuccess;
    if (!context || !message_array)
        return shaNull;
    if (context->Computed) {
        context->Corrupted = shaStateError;
        return shaStateError;
    }
    if (context->Corrupted)
        return context->Corrupted;

    while (length && !context->Corrupted) {
        // Whole blocks whose bits keep the length below 2^64 need no byte-by-byte counting.
        if (context->Message_Block_Index == 0 && length >= 64) {
            const uint64_t room = ~LengthOf(context) / BlockBits;
            const uint64_t blocks = room < length / 64 ? room : length / 64;
            if (blocks > 0) {
                CompressBlocks(context->Intermediate_Hash, message_array, blocks);
                const uint64_t bits = LengthOf(context) + blocks * BlockBits;
                context->Length_Low = static_cast<uint32_t>(bits);
                context->Length_High = static_cast<uint32_t>(bits >> 32);
                message_array += blocks * 64;
                length -= static_cast<uint32_t>(blocks * 64);
                continue;
            }
        }
        TakeByte(engine, context, *message_array++);
        --length;
    }
    return shaSuccess;
}

int SHA1Result(TSha1Engine* engine, SHA1Context* context, uint8_t Message_Digest[SHA1HashSize]) {
    if (!context || !Message_Digest)
        return shaNull;
    if (context->Corrupted)
        return context->Corrupted;
    if (!context->Computed) {
        SHA1PadMessage(engine, context);
        std::memset(context->Message_Block, 0, sizeof context->Message_Block);
        context->Length_Low = 0;
        context->Length_High = 0;
        context->Computed = 1;
    }
    for (int i = 0; i < SHA1HashSize; ++i)
        Message_Digest[i] =
            static_cast<uint8_t>(context->Intermediate_Hash[i >> 2] >> 8 * (3 - (i & 3)));
    return shaSuccess;
}

void SHA1PadMessage(TSha1Engine* engine, SHA1Context* context) {
    // The 0x80 byte and the 8 length bytes need 9 free bytes; otherwise a further block.
    context->Message_Block[context->Message_Block_Index++] = 0x80;
    if (context->Message_Block_Index > 56) {
        while (context->Message_Block_Index < 64)
            context->Message_Block[context->Message_Block_Index++] = 0;
        SHA1ProcessMessageBlock(engine, context);
    }
    while (context->Message_Block_Index < 56)
        context->Message_Block[context->Message_Block_Index++] = 0;

    for (int i = 0; i < 4; ++i) {
        context->Message_Block[56 + i] = static_cast<uint8_t>(context->Length_High >> 8 * (3 - i));
        context->Message_Block[60 + i] = static_cast<uint8_t>(context->Length_Low >> 8 * (3 - i));
    }
    SHA1ProcessMessageBlock(engine, context);
}

void SHA1ProcessMessageBlock(TSha1Engine*, SHA1Context* context) {
    CompressBlocks(context->Intermediate_Hash, context->Message_Block, 1);
    context->Message_Block_Index = 0;
}
