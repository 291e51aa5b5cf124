#!/usr/bin/env bash
# Runs one benchmark: bench/run.sh sha|aes|scan|verify
# Builds the Release tree first (no packages are installed here: run ./test.sh once before).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
name=${1:?usage: bench/run.sh NAME}
[ -x "$here/$name/run.sh" ] || { echo "no benchmark named $name" >&2; exit 2; }
build=${QORB_BENCH_BUILD:-$here/../build-bench}
cmake -S "$here/.." -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
QORB_BENCH_BIN=$build/bench "$here/$name/run.sh"
