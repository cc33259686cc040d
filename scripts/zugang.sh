#!/usr/bin/env bash
# Sets the access password and code word of the installation folder
# ($QV_HOME, default run/). The words are asked for without echo and stored
# in win.ini as salted hashes only.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${QV_BUILD_DIR:-$top/build}
if [ ! -x "$build/tool/qv_zugang" ]; then
  bash "$top/scripts/setup.sh"
  cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j "$(nproc)" --target qv_zugang
fi
export QV_HOME=${QV_HOME:-$top/run}
mkdir -p "$QV_HOME"
if [ -t 0 ]; then
  read -r -s -p "Passwort: " pw; echo
  read -r -s -p "Benutzerkennwort: " kw; echo
else
  read -r pw; read -r kw
fi
printf '%s\n%s\n' "$pw" "$kw" | "$build/tool/qv_zugang"
