#!/usr/bin/env bash
# Times the reader of Verify against sha1sum -c and hashdeep's audit over the same files: a
# tree of 100,000 files is hashed with Process > Directory, then 1% of its files are changed,
# 1% deleted and 1% added. The files are read once into the page cache before the timed runs.
# Then a tree of 100,000 unchanged files of 1 KiB against sha1sum -c (best of three runs
# each), and last the same hash file once its files are gone.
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
# sha1sum's list of the files of the hash file $1: lower-case digest, two blanks, the path.
sha1sum_list() {
    awk 'NR > 3 && /\t/ { tab = index($0, "\t"); sub(/\r$/, "")
                          print tolower(substr($0, 1, 40)) "  " substr($0, tab + 1) }' "$1"
}
sha1sum_list "$work/tree.kdh" >"$work/tree.sha1"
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
rm -rf "$tree"

small=$work/small
"$bin" make-small "$small"
"$bin" write "$small" "$work/small.kdh" >/dev/null
sha1sum_list "$work/small.kdh" >"$work/small.sha1"
find "$small" -type f -print0 | xargs -0 cat >/dev/null
# A run takes about a second, so a passing load elsewhere weighs much: the best of three,
# the two tools taking turns.
qorb_s="" sha1sum_s=""
for _ in 1 2 3; do
    run=$("$bin" verify "$work/small.kdh")
    t=$(sed -n 's/.*qorb=\([0-9.]*\).*/\1/p' <<<"$run")
    if [ -z "$qorb_s" ] || awk -v a="$t" -v b="$qorb_s" 'BEGIN { exit !(a < b) }'; then
        qorb_s=$t ours=$run
    fi
    t=$(seconds sha1sum -c --quiet "$work/small.sha1" 2>/dev/null)
    if [ -z "$sha1sum_s" ] || awk -v a="$t" -v b="$sha1sum_s" 'BEGIN { exit !(a < b) }'; then
        sha1sum_s=$t
    fi
done
lines=$(sed -n 's/.*lines=\([0-9]*\).*/\1/p' <<<"$ours")
ratio=$(awk -v a="$qorb_s" -v b="$sha1sum_s" 'BEGIN { printf "%.2f", a / b }')
echo "verify-small: qorb=$qorb_s sha1sum_c=$sha1sum_s ratio_sha1sum=$ratio lines=$lines"
echo "verify-small-detail: $ours" >&2

rm -rf "$small"
ours=$("$bin" verify "$work/small.kdh")
qorb_s=$(sed -n 's/.*qorb=\([0-9.]*\).*/\1/p' <<<"$ours")
lines=$(sed -n 's/.*lines=\([0-9]*\).*/\1/p' <<<"$ours")
echo "verify-missing: qorb=$qorb_s lines=$lines"
echo "verify-missing-detail: $ours" >&2
