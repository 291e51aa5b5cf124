// DigestFile allocates nothing on the heap per file: a hashing pass over a million files must
// not pay for a copy of every path. The test program counts every allocation through operator
// new while a digest runs.
#include "TempFolder.h"
#include "sha/Sha1.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};
} // namespace

// Kept out of line, as the two below: inlined where a pointer from operator new is freed, the
// compiler would take the replaced pair for a mismatched one.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (counting)
        ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}

[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

TEST(DigestAllocation, ALongPathIsHashedWithoutAHeapAllocation) {
    TempFolder folder;
    const std::string path = folder.Write("a-name-well-past-the-short-string-limit.txt", "bytes");
    char output[41];
    // The first file opened reads the mount table, once for every file that follows.
    ASSERT_EQ(DigestFile(&Sha1Engine, output, path), 1);
    for (const bool asText : {true, false}) {
        allocations = 0;
        counting = true;
        const int result = asText ? DigestFile(&Sha1Engine, output, path.c_str())
                                  : DigestFile(&Sha1Engine, output, path);
        counting = false;
        EXPECT_EQ(result, 1) << asText;
        EXPECT_EQ(allocations, 0) << (asText ? "given as a text" : "given as a string");
    }
}

} // namespace
