#!/usr/bin/env bash
# Times the hashing pass over a generated tree against sha1sum and hashdeep on the same tree.
# Each tool runs once to warm the page cache, then once timed.
set -euo pipefail
# shellcheck source=../lib.sh source-path=SCRIPTDIR
. "$(dirname "$0")/../lib.sh"
bin=${QORB_BENCH_BIN:?run through bench/run.sh scan}/scan/bench_scan
make_work
tree=$work/tree
"$bin" make "$tree"

sha1sum_tree() { find "$tree" -type f -print0 | xargs -0 sha1sum; }
hashdeep_tree() { hashdeep -c sha1 -r -j0 "$tree"; }

sha1sum_tree >/dev/null
sha1sum_s=$(seconds sha1sum_tree)
hashdeep_s=n/a
if command -v hashdeep >/dev/null; then
    hashdeep_tree >/dev/null
    hashdeep_s=$(seconds hashdeep_tree)
fi
ours=$("$bin" hash "$tree")
qorb_s=$(sed -n 's/.*qorb=\([0-9.]*\).*/\1/p' <<<"$ours")
peak=$(sed -n 's/.*peak_mib=\([0-9]*\).*/\1/p' <<<"$ours")
ratio=$(awk -v a="$qorb_s" -v b="$sha1sum_s" 'BEGIN { printf "%.2f", a / b }')
echo "scan-hash: qorb=$qorb_s sha1sum=$sha1sum_s hashdeep=$hashdeep_s ratio_sha1sum=$ratio peak_mib=$peak"
