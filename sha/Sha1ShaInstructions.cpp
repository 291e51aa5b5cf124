// SHA-1 compression with the x86 SHA instructions. Only this function is built for them, so
// the rest of the program runs on any x86 processor; the caller checks the processor first.
#include "sha/Sha1Kernels.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

// Keeps A to D in one register, A in the highest lane, and runs the 80 steps as 20 groups of four.
// e0 and e1 take turns: one feeds the current group with E plus message words, the other saves the
// state from which the next group gets its E. Loads and stores are unaligned, so neither pointer
// needs alignment. With a count of 0 the hash is written back unchanged.
__attribute__((target("sha,sse4.1,ssse3"))) void
CompressWithShaInstructions(uint32_t hash[5], const uint8_t* blocks, std::size_t count) {
    // Reverses all 16 bytes: big-endian words, W0 in the highest lane as the instructions want.
    const __m128i byteSwap = _mm_set_epi64x(0x0001020304050607LL, 0x08090A0B0C0D0E0FLL);
    // 0x1B reverses the four lanes, moving hash[0] from the lowest to the highest.
    __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(hash)), 0x1B);
    // E sits in the highest lane beside W0; the zero lanes leave W1 to W3 unchanged in the first
    // addition. The end of each block restores this form.
    __m128i e0 = _mm_set_epi32(static_cast<int>(hash[4]), 0, 0, 0);
    __m128i e1;

    for (; count > 0; --count, blocks += 64) {
        // The state before the block, added back after step 79.
        const __m128i abcdBefore = abcd;
        const __m128i eBefore = e0;
        const __m128i* in = reinterpret_cast<const __m128i*>(blocks);
        __m128i msg0 = _mm_shuffle_epi8(_mm_loadu_si128(in + 0), byteSwap);
        __m128i msg1 = _mm_shuffle_epi8(_mm_loadu_si128(in + 1), byteSwap);
        __m128i msg2 = _mm_shuffle_epi8(_mm_loadu_si128(in + 2), byteSwap);
        __m128i msg3 = _mm_shuffle_epi8(_mm_loadu_si128(in + 3), byteSwap);

        // steps 0 to 3
        e0 = _mm_add_epi32(e0, msg0);
        // After four steps, E is the present A rotated left by 30. The copy keeps that A, and
        // sha1nexte does the rotation and adds the next four message words.
        e1 = abcd;
        // The last argument picks the round function and constant: 0 for steps 0 to 19, 1 for 20
        // to 39, 2 for 40 to 59 and 3 for 60 to 79.
        abcd = _mm_sha1rnds4_epu32(abcd, e0, 0);
        // steps 4 to 7
        e1 = _mm_sha1nexte_epu32(e1, msg1);
        e0 = abcd;
        abcd = _mm_sha1rnds4_epu32(abcd, e1, 0);
        // Each new group of schedule words takes three stages in the register of the group 16
        // words older. This first one gives W[t-16] ^ W[t-14], here for W16 to W19.
        msg0 = _mm_sha1msg1_epu32(msg0, msg1);
        // steps 8 to 11
        e0 = _mm_sha1nexte_epu32(e0, msg2);
        e1 = abcd;
        abcd = _mm_sha1rnds4_epu32(abcd, e0, 0);
        msg1 = _mm_sha1msg1_epu32(msg1, msg2);
        // The second stage brings in W[t-8]: W8 to W11 for the new W16 to W19.
        msg0 = _mm_xor_si128(msg0, msg2);
        // steps 12 to 15
        e1 = _mm_sha1nexte_epu32(e1, msg3);
        e0 = abcd;
        // The last stage adds W[t-3] by XOR and rotates left by 1. msg0 now holds W16 to W19,
        // which the next group consumes.
        msg0 = _mm_sha1msg2_epu32(msg0, msg3);
        abcd = _mm_sha1rnds4_epu32(abcd, e1, 0);
        msg2 = _mm_sha1msg1_epu32(msg2, msg3);
        msg1 = _mm_xor_si128(msg1, msg3);
        // steps 16 to 19
        e0 = _mm_sha1nexte_epu32(e0, msg0);
        e1 = abcd;
        // Must follow the completion of msg0: W20 to W22 need W17 to W19. The instruction itself
        // supplies W20 to W23.
        msg1 = _mm_sha1msg2_epu32(msg1, msg0);
        abcd = _mm_sha1rnds4_epu32(abcd, e0, 0);
        msg3 = _mm_sha1msg1_epu32(msg3, msg0);
        msg2 = _mm_xor_si128(msg2, msg0);
        // steps 20 to 23
        e1 = _mm_sha1nexte_epu32(e1, msg1);
        e0 = abcd;
        msg2 = _mm_sha1msg2_epu32(msg2, msg1);
        // Step 20 starts the second function, so the selector changes while the register pattern
        // goes on.
        abcd = _mm_sha1rnds4_epu32(abcd, e1, 1);
        msg0 = _mm_sha1msg1_epu32(msg0, msg1);
        msg3 = _mm_xor_si128(msg3, msg1);
        // steps 24 to 27
        e0 = _mm_sha1nexte_epu32(e0, msg2);
        e1 = abcd;
        msg3 = _mm_sha1msg2_epu32(msg3, msg2);
        abcd = _mm_sha1rnds4_epu32(abcd, e0, 1);
        msg1 = _mm_sha1msg1_epu32(msg1, msg2);
        msg0 = _mm_xor_si128(msg0, msg2);
        // steps 28 to 31
        e1 = _mm_sha1nexte_epu32(e1, msg3);
        e0 = abcd;
        msg0 = _mm_sha1msg2_epu32(msg0, msg3);
        abcd = _mm_sha1rnds4_epu32(abcd, e1, 1);
        msg2 = _mm_sha1msg1_epu32(msg2, msg3);
        msg1 = _mm_xor_si128(msg1, msg3);
        // steps 32 to 35
        e0 = _mm_sha1nexte_epu32(e0, msg0);
        e1 = abcd;
        msg1 = _mm_sha1msg2_epu32(msg1, msg0);
        abcd = _mm_sha1rnds4_epu32(abcd, e0, 1);
        msg3 = _mm_sha1msg1_epu32(msg3, msg0);
        msg2 = _mm_xor_si128(msg2, msg0);
        // steps 36 to 39
        e1 = _mm_sha1nexte_epu32(e1, msg1);
        e0 = abcd;
        msg2 = _mm_sha1msg2_epu32(msg2, msg1);
        abcd = _mm_sha1rnds4_epu32(abcd, e1, 1);
        msg0 = _mm_sha1msg1_epu32(msg0, msg1);
        msg3 = _mm_xor_si128(msg3, msg1);
        // steps 40 to 43
        e0 = _mm_sha1nexte_epu32(e0, msg2);
        e1 = abcd;
        msg3 = _mm_sha1msg2_epu32(msg3, msg2);
        abcd = _mm_sha1rnds4_epu32(abcd, e0, 2);
        msg1 = _mm_sha1msg1_epu32(msg1, msg2);
        msg0 = _mm_xor_si128(msg0, msg2);
        // steps 44 to 47
        e1 = _mm_sha1nexte_epu32(e1, msg3);
        e0 = abcd;
        msg0 = _mm_sha1msg2_epu32(msg0, msg3);
        abcd = _mm_sha1rnds4_epu32(abcd, e1, 2);
        msg2 = _mm_sha1msg1_epu32(msg2, msg3);
        msg1 = _mm_xor_si128(msg1, msg3);
        // steps 48 to 51
        e0 = _mm_sha1nexte_epu32(e0, msg0);
        e1 = abcd;
        msg1 = _mm_sha1msg2_epu32(msg1, msg0);
        abcd = _mm_sha1rnds4_epu32(abcd, e0, 2);
        msg3 = _mm_sha1msg1_epu32(msg3, msg0);
        msg2 = _mm_xor_si128(msg2, msg0);
        // steps 52 to 55
        e1 = _mm_sha1nexte_epu32(e1, msg1);
        e0 = abcd;
        msg2 = _mm_sha1msg2_epu32(msg2, msg1);
        abcd = _mm_sha1rnds4_epu32(abcd, e1, 2);
        msg0 = _mm_sha1msg1_epu32(msg0, msg1);
        msg3 = _mm_xor_si128(msg3, msg1);
        // steps 56 to 59
        e0 = _mm_sha1nexte_epu32(e0, msg2);
        e1 = abcd;
        msg3 = _mm_sha1msg2_epu32(msg3, msg2);
        abcd = _mm_sha1rnds4_epu32(abcd, e0, 2);
        msg1 = _mm_sha1msg1_epu32(msg1, msg2);
        msg0 = _mm_xor_si128(msg0, msg2);
        // steps 60 to 63
        e1 = _mm_sha1nexte_epu32(e1, msg3);
        e0 = abcd;
        msg0 = _mm_sha1msg2_epu32(msg0, msg3);
        abcd = _mm_sha1rnds4_epu32(abcd, e1, 3);
        msg2 = _mm_sha1msg1_epu32(msg2, msg3);
        msg1 = _mm_xor_si128(msg1, msg3);
        // steps 64 to 67
        e0 = _mm_sha1nexte_epu32(e0, msg0);
        e1 = abcd;
        msg1 = _mm_sha1msg2_epu32(msg1, msg0);
        abcd = _mm_sha1rnds4_epu32(abcd, e0, 3);
        msg3 = _mm_sha1msg1_epu32(msg3, msg0);
        msg2 = _mm_xor_si128(msg2, msg0);
        // steps 68 to 71
        e1 = _mm_sha1nexte_epu32(e1, msg1);
        e0 = abcd;
        msg2 = _mm_sha1msg2_epu32(msg2, msg1);
        abcd = _mm_sha1rnds4_epu32(abcd, e1, 3);
        // No sha1msg1 on msg0 here: it would begin W80 to W83, which do not exist.
        msg3 = _mm_xor_si128(msg3, msg1);
        // steps 72 to 75
        e0 = _mm_sha1nexte_epu32(e0, msg2);
        e1 = abcd;
        // Completes W76 to W79, the end of the schedule.
        msg3 = _mm_sha1msg2_epu32(msg3, msg2);
        abcd = _mm_sha1rnds4_epu32(abcd, e0, 3);
        // steps 76 to 79
        e1 = _mm_sha1nexte_epu32(e1, msg3);
        e0 = abcd;
        abcd = _mm_sha1rnds4_epu32(abcd, e1, 3);

        // Rotates the A saved before step 76 into the final E and adds the E from before the
        // block. The lower lanes come from eBefore and stay zero, so the next block can again
        // start with a plain addition.
        e0 = _mm_sha1nexte_epu32(e0, eBefore);
        abcd = _mm_add_epi32(abcd, abcdBefore);
    }

    // Reverses the lanes again, so that A returns to hash[0].
    _mm_storeu_si128(reinterpret_cast<__m128i*>(hash), _mm_shuffle_epi32(abcd, 0x1B));
    hash[4] = static_cast<uint32_t>(_mm_extract_epi32(e0, 3));
}

#endif
