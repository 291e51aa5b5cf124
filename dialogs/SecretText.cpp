/*
 * Keeps the secret in one heap block that is zeroed before it is freed; a move hands over the
 * block itself, so no second copy arises.
 */
#include "dialogs/SecretText.h"

#include <cstring>
#include <string.h>
#include <utility>

void WipeBytes(void* bytes, std::size_t size) {
    if (bytes != nullptr && size != 0)
        explicit_bzero(bytes, size);
}

// make_unique zeroes the extra byte, which becomes the terminator.
SecretText::SecretText(const char* bytes, std::size_t size)
    : Bytes(std::make_unique<char[]>(size + 1)), Size(size) {
    if (size != 0)
        std::memcpy(Bytes.get(), bytes, size);
}

SecretText::SecretText(SecretText&& other) noexcept
    : Bytes(std::move(other.Bytes)), Size(std::exchange(other.Size, 0)) {}

SecretText& SecretText::operator=(SecretText&& other) noexcept {
    if (this != &other) {
        // Must come before the move, which would free the old block unwiped.
        Wipe();
        Bytes = std::move(other.Bytes);
        Size = std::exchange(other.Size, 0);
    }
    return *this;
}

void SecretText::Wipe() {
    if (Bytes)
        WipeBytes(Bytes.get(), Size + 1);
    Bytes.reset();
    Size = 0;
}

bool SecretText::operator==(const SecretText& other) const {
    return Size == other.Size && std::memcmp(c_str(), other.c_str(), Size) == 0;
}
