#!/usr/bin/env bash
# SHA-1 of a 1 GiB file: DigestFile against openssl and sha1sum on the same file in the same run,
# each the best of 5; then the time of SelfTest (best of 5). MB/s counts 10^6 bytes.
set -euo pipefail
# shellcheck source=../lib.sh source-path=SCRIPTDIR
. "$(dirname "$0")/../lib.sh"
bin=${QORB_BENCH_BIN:?run through bench/run.sh}/sha/bench_sha
runs=5
make_work
file=$work/data.bin
size=$((1024 * 1024 * 1024))
make_random_file "$file" "$size"

out=$("$bin" "$file" "$runs")
read -r _ qorb digest <<<"$(grep '^qorb ' <<<"$out")"
selftest=$(awk '/^selftest / { print $2 }' <<<"$out")
expected=$(sha1sum "$file" | cut -d' ' -f1)
if [ "${digest,,}" != "$expected" ]; then
    echo "DigestFile gave $digest, sha1sum $expected" >&2
    exit 1
fi
openssl_s=$(best_of "$runs" openssl dgst -sha1 "$file")
sha1sum_s=$(best_of "$runs" sha1sum "$file")

awk -v q="$qorb" -v o="$openssl_s" -v s="$sha1sum_s" -v n="$size" 'BEGIN {
    om = n / o / 1e6; sm = n / s / 1e6
    printf "sha1-file: qorb=%.0f openssl=%.0f sha1sum=%.0f ratio_openssl=%.3f\n", q, om, sm, q / om
}'
echo "selftest: ${selftest} ms"
