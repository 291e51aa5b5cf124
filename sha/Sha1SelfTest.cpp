// The start-up proof of the engine: the four test cases of the RFC 3174 test driver.
#include "sha/Sha1.h"

#include "sha/Sha1Text.h"

#include <cstring>

namespace {

struct TTestCase {
    const char* Text;
    long Repeat;
    const char* Expected;
};

// The cases reach different paths. The 56-character text leaves no room for the length bytes after
// 0x80, so padding takes a second block. The single "a" goes in a million one-byte calls, filling
// the block buffer byte by byte. The last text is one whole 64-byte block, given ten times.
const TTestCase TestCases[] = {
    {"abc", 1, "A9993E364706816ABA3E25717850C26C9CD0D89D"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", 1,
     "84983E441C3BD26EBAAE4AA1F95129E5E54670F1"},
    {"a", 1000000, "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F"},
    // TEST4a followed by TEST4b
    {"0123456701234567012345670123456701234567012345670123456701234567", 10,
     "DEA356A2CDDD90C7A7ECEDC5EBB563934F460452"},
};

} // namespace

int SelfTest(TSha1Engine* engine) {
    for (const TTestCase& test : TestCases) {
        SHA1Context context;
        if (SHA1Reset(engine, &context) != shaSuccess)
            return 0;
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(test.Text);
        const uint32_t length = static_cast<uint32_t>(std::strlen(test.Text));
        for (long i = 0; i < test.Repeat; ++i)
            if (SHA1Input(engine, &context, bytes, length) != shaSuccess)
                return 0;
        uint8_t digest[SHA1HashSize];
        if (SHA1Result(engine, &context, digest) != shaSuccess)
            return 0;
        // The engine's own Digest is the scratch text, so an earlier digest there is lost, and
        // after a pass it holds the last case's digits.
        WriteDigestText(digest, engine->Digest);
        if (std::strcmp(engine->Digest, test.Expected) != 0)
            return 0;
    }
    return 1;
}
