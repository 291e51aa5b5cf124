#include "dialogs/SecretText.h"

#include <cstring>
#include <string.h>
#include <utility>

void WipeBytes(void* bytes, std::size_t size) {
    if (bytes != nullptr && size != 0)
        explicit_bzero(bytes, size);
}

TSecretText::TSecretText(const char* bytes, std::size_t size)
    : Bytes(std::make_unique<char[]>(size + 1)), Size(size) {
    if (size != 0)
        std::memcpy(Bytes.get(), bytes, size);
}

TSecretText::TSecretText(TSecretText&& other) noexcept
    : Bytes(std::move(other.Bytes)), Size(std::exchange(other.Size, 0)) {}

TSecretText& TSecretText::operator=(TSecretText&& other) noexcept {
    if (this != &other) {
        Wipe();
        Bytes = std::move(other.Bytes);
        Size = std::exchange(other.Size, 0);
    }
    return *this;
}

void TSecretText::Wipe() {
    if (Bytes)
        WipeBytes(Bytes.get(), Size + 1);
    Bytes.reset();
    Size = 0;
}

bool TSecretText::operator==(const TSecretText& other) const {
    return Size == other.Size && std::memcmp(c_str(), other.c_str(), Size) == 0;
}
