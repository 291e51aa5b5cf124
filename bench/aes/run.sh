#!/usr/bin/env bash
# AES: the block functions over a 64 MiB buffer, then CryptFile encrypting and decrypting a
# 256 MiB file beside openssl enc -aes-128-cbc on the same file in the same run: with the AES and
# SSSE3 instructions masked (its table code), with only AES masked (its SSSE3 code), and as it
# is. Each figure is the best of 3; MB/s counts 10^6 bytes. CryptFile's time includes syncing
# its output to the disk; openssl's does not.
set -euo pipefail
# shellcheck source=../lib.sh source-path=SCRIPTDIR
. "$(dirname "$0")/../lib.sh"
bin=${QORB_BENCH_BIN:?run through bench/run.sh}/aes/bench_aes
runs=3
key=2b7e151628aed2a6abf7158809cf4f3c
iv=000102030405060708090a0b0c0d0e0f
make_work
file=$work/data.bin
size=$((256 * 1024 * 1024))
make_random_file "$file" "$size"

read -r _ block_enc block_dec <<<"$("$bin" blocks 64 5)"

read -r _ enc_s <<<"$("$bin" crypt "$file" "$key" E "$runs")"
mkdir "$work/back"
mv "$file.wyb" "$work/back/data.bin.wyb"
read -r _ dec_s <<<"$("$bin" crypt "$work/back/data.bin.wyb" "$key" D "$runs")"
if ! cmp -s "$file" "$work/back/data.bin"; then
    echo "CryptFile did not give the file back" >&2
    exit 1
fi
rm -f "$work/back/data.bin" "$work/back/data.bin.wyb"

openssl_with() {
    OPENSSL_ia32cap=$1 openssl enc -aes-128-cbc -K "$key" -iv "$iv" \
        -in "$file" -out "$work/openssl.bin"
}
tables_s=$(best_of "$runs" openssl_with "~0x200020200000000")
ssse3_s=$(best_of "$runs" openssl_with "~0x200000000000000")
hw_s=$(best_of "$runs" env -u OPENSSL_ia32cap openssl enc -aes-128-cbc -K "$key" -iv "$iv" \
    -in "$file" -out "$work/openssl.bin")

awk -v n="$size" -v e="$enc_s" -v d="$dec_s" -v t="$tables_s" -v s="$ssse3_s" -v h="$hw_s" 'BEGIN {
    qe = n / e / 1e6; qd = n / d / 1e6; ot = n / t / 1e6
    printf "aes-file: qorb_enc=%.0f qorb_dec=%.0f openssl_tables=%.0f", qe, qd, ot
    printf " openssl_ssse3=%.0f openssl_hw=%.0f", n / s / 1e6, n / h / 1e6
    printf " ratio_tables=%.3f\n", qe / ot
}'
echo "aes-blocks: encrypt=${block_enc} decrypt=${block_dec} (MB/s, AES-128, 64 MiB buffer)"
