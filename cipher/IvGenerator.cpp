#include "cipher/IvGenerator.h"

#include "platform/Clock.h"
#include "sha/Sha1.h"

#include <cerrno>
#include <sys/random.h>

TRandomState RandomState;

namespace {

// The first four characters of the text as a word, the first in the least significant byte.
uint32_t WordOfCharacters(const char* text) {
    uint32_t word = 0;
    for (int i = 3; i >= 0; --i)
        word = word << 8 | static_cast<unsigned char>(text[i]);
    return word;
}

// Eight bytes of the system's random source; false when it gives none.
bool SystemRandom(uint8_t (&bytes)[8]) {
    for (;;) {
        ssize_t n = getrandom(bytes, sizeof bytes, 0);
        if (n == static_cast<ssize_t>(sizeof bytes))
            return true;
        if (n >= 0 || errno != EINTR)
            return false;
    }
}

} // namespace

void SeedRandom(TRandomState* state) {
    const platform::TTimeOfDay now = platform::CurrentTimeOfDay();
    const uint8_t second = static_cast<uint8_t>(now.Second);
    const uint8_t hundredths = static_cast<uint8_t>(now.Millisecond / 10);
    const uint8_t group[5] = {static_cast<uint8_t>(now.Hour), static_cast<uint8_t>(now.Minute),
                              second, hundredths, static_cast<uint8_t>(hundredths ^ second)};
    // Read as a zero-terminated text: up to the first zero byte, all 40 bytes if none is zero.
    char record[41] = {};
    for (int i = 0; i < 40; ++i)
        record[i] = static_cast<char>(group[i % 5]);
    DigestText(&Sha1Engine, record);
    state->Z = WordOfCharacters(Sha1Engine.Digest);
    state->W = WordOfCharacters(Sha1Engine.Digest + 4);

    // The time alone repeats: in hour 0 the text above is empty on every day.
    uint8_t extra[8];
    if (SystemRandom(extra)) {
        state->Z ^= WordOfCharacters(reinterpret_cast<const char*>(extra));
        state->W ^= WordOfCharacters(reinterpret_cast<const char*>(extra + 4));
    }
}

void FillRandom(uint8_t* buffer, int count) {
    if (RandomState.FirstUse != 0) {
        RandomState.FirstUse = 0;
        SeedRandom(&RandomState);
    }
    for (int i = 0; i < count; ++i) {
        if (RandomState.ByteIndex == 4) {
            RandomState.Z = 36969 * (RandomState.Z & 0xFFFF) + (RandomState.Z >> 16);
            RandomState.W = 18000 * (RandomState.W & 0xFFFF) + (RandomState.W >> 16);
            RandomState.LastWord = (RandomState.Z << 16) + RandomState.W;
            RandomState.ByteIndex = 0;
        }
        buffer[i] = static_cast<uint8_t>(RandomState.LastWord >> (8 * RandomState.ByteIndex));
        ++RandomState.ByteIndex;
    }
}
