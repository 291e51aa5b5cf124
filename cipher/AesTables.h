// The constant lookup tables of the table-form AES, all derived from the S-box, its inverse and
// the multiplication in GF(2^8). A word holds a column with row 0 in its least significant byte.
#pragma once

#include <array>
#include <cstdint>

using TAesTable = std::array<std::array<uint32_t, 256>, 4>;

// [k][x] = rotl(word(02*S[x], S[x], S[x], 03*S[x]), 8k): full encryption rounds.
extern const TAesTable ForwardRoundTables;
// [k][x] = rotl(word(0E*S'[x], 09*S'[x], 0D*S'[x], 0B*S'[x]), 8k), S' the inverse S-box.
extern const TAesTable InverseRoundTables;
// [k][x] = S[x] in byte k: the last encryption round, SubWord and RotWord.
extern const TAesTable ForwardLastRoundTables;
// [k][x] = S'[x] in byte k: the last decryption round.
extern const TAesTable InverseLastRoundTables;
// [k][x] = rotl(word(0E*x, 09*x, 0D*x, 0B*x), 8k): InvMixColumns for the decryption schedule.
extern const TAesTable InverseMixColumnTables;

// Entry g: x^g in GF(2^8) as the least significant byte (Rcon[g+1]).
extern const std::array<uint32_t, 10> RoundConstants;
