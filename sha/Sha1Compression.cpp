/*
 * Sends block compression through one function pointer, Active, which starts at a resolver. The
 * first CompressBlocks call picks a kernel, stores it and runs it; later calls go straight to the
 * stored one. Querying or selecting a compression reads or replaces that same pointer.
 */
#include "sha/Sha1Compression.h"

#include "sha/Sha1Kernels.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace {

using TCompressFn = void (*)(uint32_t*, const uint8_t*, std::size_t);

bool DetectShaInstructions() {
#if defined(__x86_64__) || defined(__i386__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d))
        return false;
    // Both flags are kept now because the leaf 7 query below overwrites all four registers.
    const bool ssse3 = c & bit_SSSE3;
    const bool sse41 = c & bit_SSE4_1;
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d))
        return false;
    return ssse3 && sse41 && (b & bit_SHA);
#else
    return false;
#endif
}

TCompressFn Best() {
#if defined(__x86_64__) || defined(__i386__)
    if (ShaInstructionsAvailable())
        return CompressWithShaInstructions;
#endif
    return CompressPortable;
}

void CompressFirstTime(uint32_t* hash, const uint8_t* blocks, std::size_t count);

// Constant-initialised, so that digests made during static initialisation work as well.
TCompressFn Active = CompressFirstTime;

void CompressFirstTime(uint32_t* hash, const uint8_t* blocks, std::size_t count) {
    Active = Best();
    Active(hash, blocks, count);
}

} // namespace

bool ShaInstructionsAvailable() {
    static const bool available = DetectShaInstructions();
    return available;
}

TSha1Compression CurrentCompression() {
    // Before the first compression the pointer still holds the resolver, which is not
    // CompressPortable and would be reported as the instructions.
    if (Active == CompressFirstTime)
        Active = Best();
    return Active == CompressPortable ? shaPortable : shaInstructions;
}

bool SelectCompression(TSha1Compression compression) {
    if (compression == shaPortable) {
        Active = CompressPortable;
        return true;
    }
    if (!ShaInstructionsAvailable())
        return false;
    // Availability has just been checked, so Best() gives the instruction kernel here.
    Active = Best();
    return true;
}

void CompressBlocks(uint32_t hash[5], const uint8_t* blocks, std::size_t count) {
    Active(hash, blocks, count);
}
