// A text that holds a secret (a password, a key text): it is never copied, and its bytes are
// overwritten with zeros when it is wiped, assigned over or destroyed.
#pragma once

#include <cstddef>
#include <memory>

// Overwrites bytes with zeros in a way the compiler may not leave out.
void WipeBytes(void* bytes, std::size_t size);

class SecretText {
public:
    SecretText() = default;
    SecretText(const char* bytes, std::size_t size);
    SecretText(SecretText&& other) noexcept;
    SecretText& operator=(SecretText&& other) noexcept;
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;
    ~SecretText() { Wipe(); }

    // The bytes followed by a zero byte.
    const char* c_str() const { return Bytes ? Bytes.get() : ""; }
    std::size_t size() const { return Size; }
    bool empty() const { return Size == 0; }

    // Zeros the bytes and leaves the text empty.
    void Wipe();

    // Byte for byte, so letter case counts.
    bool operator==(const SecretText& other) const;

private:
    std::unique_ptr<char[]> Bytes;
    std::size_t Size = 0;
};
