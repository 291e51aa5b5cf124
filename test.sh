#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${QORB_BUILD_DIR:-$here/build}
"$here/tools/setup.sh" "$build" -DCMAKE_BUILD_TYPE=${QORB_BUILD_TYPE:-Release} "$@"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 600
