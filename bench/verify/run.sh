#!/usr/bin/env bash
# Times the reader of Verify against sha1sum -c and hashdeep's audit over the same files: a
# tree of 100,000 files is hashed with Process > Directory, then 1% of its files are changed,
# 1% deleted and 1% added. The files are read once into the page cache before the timed runs.
set -euo pipefail
# shellcheck source=../lib.sh source-path=SCRIPTDIR
. "$(dirname "$0")/../lib.sh"
bin=${QORB_BENCH_BIN:?run through bench/run.sh verify}/verify/bench_verify
make_work
cd "$work"
export XDG_CONFIG_HOME=$work/config # the program's registry store stays here
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
tree=$work/tree
"$bin" make "$tree"
"$bin" write "$tree" "$work/tree.kdh" >/dev/null
# sha1sum's list of the same files: lower-case digest, two blanks, the path.
awk 'NR > 3 && /\t/ { tab = index($0, "\t"); sub(/\r$/, "")
                      print tolower(substr($0, 1, 40)) "  " substr($0, tab + 1) }' \
    "$work/tree.kdh" >"$work/tree.sha1"
have_hashdeep=false
if command -v hashdeep >/dev/null; then
    have_hashdeep=true
    hashdeep -c sha1 -r -j0 "$tree" >"$work/tree.hashdeep"
fi
"$bin" change "$tree"
find "$tree" -type f -print0 | xargs -0 cat >/dev/null

ours=$("$bin" verify "$work/tree.kdh")
qorb_s=$(sed -n 's/.*qorb=\([0-9.]*\).*/\1/p' <<<"$ours")
lines=$(sed -n 's/.*lines=\([0-9]*\).*/\1/p' <<<"$ours")
sha1sum_s=$(seconds sha1sum -c --quiet "$work/tree.sha1" 2>/dev/null)
hashdeep_s=n/a
if $have_hashdeep; then
    hashdeep_s=$(seconds hashdeep -a -j0 -k "$work/tree.hashdeep" -r "$tree" 2>/dev/null)
fi
ratio=$(awk -v a="$qorb_s" -v b="$sha1sum_s" 'BEGIN { printf "%.2f", a / b }')
echo "verify: qorb=$qorb_s sha1sum_c=$sha1sum_s hashdeep_audit=$hashdeep_s ratio_sha1sum=$ratio lines=$lines"
echo "verify-detail: $ours" >&2
