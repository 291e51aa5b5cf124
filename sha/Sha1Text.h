// The digest text: 20 digest bytes as 40 upper-case hexadecimal digits and a terminator.
#pragma once

#include "sha/Sha1.h"

// Writes 41 characters into `text`.
void WriteDigestText(const uint8_t digest[SHA1HashSize], char* text);
