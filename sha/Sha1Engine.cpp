// The engine object and its digests of files and texts.
#include "sha/Sha1.h"

#include "platform/FileRead.h"
#include "sha/Sha1Text.h"

#include <cstring>

TSha1Engine Sha1Engine;
alignas(64) unsigned char ReadBuffer[ReadBufferSize];

namespace {

constexpr int FileCannotOpen = -100;
constexpr int FileCannotRead = -110;

// Empties the digest text, as every digest does before it starts.
void ClearDigest(TSha1Engine* engine) {
    std::memset(engine->Digest, 0, SHA1HashSize);
}

// The digest of an open file; the caller closes it.
int DigestOpenFile(TSha1Engine* engine, char* output, int fd) {
    SHA1Context context;
    if (SHA1Reset(engine, &context) != shaSuccess)
        return 0;
    for (;;) {
        const ssize_t got = platform::ReadFrom(fd, ReadBuffer, ReadBufferSize);
        if (got < 0)
            return FileCannotRead;
        const uint32_t count = static_cast<uint32_t>(got);
        uint32_t done = 0;
        for (; count - done >= 64; done += 64)
            if (SHA1Input(engine, &context, ReadBuffer + done, 64) != shaSuccess)
                return 0;
        if (SHA1Input(engine, &context, ReadBuffer + done, count - done) != shaSuccess)
            return 0;
        if (got == 0)
            break;
    }
    uint8_t digest[SHA1HashSize];
    if (SHA1Result(engine, &context, digest) != shaSuccess)
        return 0;
    WriteDigestText(digest, output);
    return 1;
}

} // namespace

int DigestFile(TSha1Engine* engine, char* output, platform::TPathArg path) {
    const int fd = platform::OpenForRead(path);
    if (fd < 0)
        return FileCannotOpen;
    ClearDigest(engine);
    const int result = DigestOpenFile(engine, output, fd);
    platform::CloseFile(fd);
    return result;
}

int DigestText(TSha1Engine* engine, const char* text) {
    ClearDigest(engine);
    SHA1Context context;
    if (SHA1Reset(engine, &context) != shaSuccess)
        return 0;
    // A length is a 32-bit count: a longer text goes in several pieces of whole blocks.
    constexpr std::size_t Piece = 0xFFFFFFC0u;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text);
    std::size_t left = std::strlen(text);
    do {
        const std::size_t now = left < Piece ? left : Piece;
        if (SHA1Input(engine, &context, bytes, static_cast<uint32_t>(now)) != shaSuccess)
            return 0;
        bytes += now;
        left -= now;
    } while (left > 0);
    uint8_t digest[SHA1HashSize];
    if (SHA1Result(engine, &context, digest) != shaSuccess)
        return 0;
    WriteDigestText(digest, engine->Digest);
    return 1;
}
