#!/usr/bin/env bash
# Builds the suite and starts the laboratory program on the installation folder
# run/ (or $QV_HOME). The folder holds win.ini and the data folder dat/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${QV_BUILD_DIR:-$top/build}
bash "$top/scripts/setup.sh"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"
if [ ! -x "$build/lab/terrix" ]; then
  echo "terrix: the laboratory program is not built yet in this version."
  exit 1
fi
export QV_HOME=${QV_HOME:-$top/run}
mkdir -p "$QV_HOME"
cd "$QV_HOME"
exec "$build/lab/terrix" "$@"
