/*
 * Turns each digest byte into two digits, high half first, so 0xA9 becomes "A9".
 */
#include "sha/Sha1Text.h"

void WriteDigestText(const uint8_t digest[SHA1HashSize], char* text) {
    static const char Digits[] = "0123456789ABCDEF";
    for (int i = 0; i < SHA1HashSize; ++i) {
        text[2 * i] = Digits[digest[i] >> 4];
        text[2 * i + 1] = Digits[digest[i] & 0x0F];
    }
    text[2 * SHA1HashSize] = '\0';
}
