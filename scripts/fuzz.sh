#!/usr/bin/env bash
# Runs the fuzz targets of the laboratory's parsers (N-min file,
# schaetz.ini, date and analysis-number texts, CAL result files) under libFuzzer with
# AddressSanitizer and UndefinedBehaviorSanitizer, each for a fixed time
# (FUZZ_SECONDS, default 60). Not part of the tests that CI runs. Findings
# are left in build-fuzz/<target>-findings/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${QV_FUZZ_BUILD_DIR:-$top/build-fuzz}
seconds=${FUZZ_SECONDS:-60}
cmake -S "$top" -B "$build" -DQV_BUILD_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${FUZZ_JOBS:-4}"
for t in nmin schaetz bu_zahl cal; do
  korpus="$build/$t-korpus"
  funde="$build/$t-findings"
  mkdir -p "$korpus" "$funde"
  [ -d "$top/fuzz/korpus/$t" ] && cp -n "$top/fuzz/korpus/$t"/* "$korpus"/ 2>/dev/null || true
  echo "== fuzz_$t for ${seconds}s"
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=4096 -artifact_prefix="$funde/" \
    -print_final_stats=1 "$korpus"
done
