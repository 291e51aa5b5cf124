// A text that holds a secret (a password, a key text): it is never copied, and its bytes are
// overwritten with zeros when it is wiped, assigned over or destroyed.
#pragma once

#include <cstddef>
#include <memory>

// Overwrites bytes with zeros in a way the compiler may not leave out.
void WipeBytes(void* bytes, std::size_t size);

class TSecretText {
public:
    TSecretText() = default;
    TSecretText(const char* bytes, std::size_t size);
    TSecretText(TSecretText&& other) noexcept;
    TSecretText& operator=(TSecretText&& other) noexcept;
    TSecretText(const TSecretText&) = delete;
    TSecretText& operator=(const TSecretText&) = delete;
    ~TSecretText() { Wipe(); }

    // The bytes followed by a zero byte.
    const char* c_str() const { return Bytes ? Bytes.get() : ""; }
    std::size_t size() const { return Size; }
    bool empty() const { return Size == 0; }

    // Zeros the bytes and leaves the text empty.
    void Wipe();

    // Byte for byte, so letter case counts.
    bool operator==(const TSecretText& other) const;

private:
    std::unique_ptr<char[]> Bytes;
    std::size_t Size = 0;
};
