#!/usr/bin/env bash
# Installs what is missing and builds, as test.sh does, then starts QORB in the current
# folder, which is its installation directory (the log and the default files live there).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${QORB_BUILD_DIR:-$here/build}
"$here/tools/setup.sh" "$build" -DCMAKE_BUILD_TYPE=${QORB_BUILD_TYPE:-Release}
exec "$build/main/qorb"
