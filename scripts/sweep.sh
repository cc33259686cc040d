#!/usr/bin/env bash
# The dialog sweep, long, under AddressSanitizer and UBSan: builds both
# programs' sweeps in build-sweep/, runs them with many seeds (QV_SWEEP_SEEDS,
# default 6) within a time budget, and ends with the count of dialogs swept.
# Exits 0 when no finding outside the known list was made.
set -uo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
cmake -S . -B build-sweep -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null || exit 2
cmake --build build-sweep -j"${JOBS:-6}" --target sweep_kornat sweep_terrix >build-sweep/bau.log 2>&1 ||
  { tail -30 build-sweep/bau.log; exit 2; }
built=$(date +%s)
liste=$(mktemp)
export QV_SWEEP_SEEDS="${QV_SWEEP_SEEDS:-6}" QV_SWEEP_EPISODEN="${QV_SWEEP_EPISODEN:-4}"
export QV_SWEEP_GRENZE="${QV_SWEEP_GRENZE:-30}" QV_SWEEP_LISTE="$liste"
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0:halt_on_error=1" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
rc=0
aus=$(mktemp)
for p in kornat terrix; do
  (cd build-sweep/tests/sweep && timeout 660 ./sweep_$p) >"$aus" 2>&1 || rc=1
  grep -a -v "^\[\|^Running main\|^$" "$aus"
done
rm -f "$aus"
n=$(sort -u "$liste" | wc -l)
rm -f "$liste"
ende=$(date +%s)
echo "sweep: $n dialogs swept under ASan+UBSan, seeds 1..$QV_SWEEP_SEEDS, $QV_SWEEP_EPISODEN episodes each," \
  "build $((built - start)) s, sweep $((ende - built)) s: $([ $rc = 0 ] && echo clean || echo FINDINGS)"
exit $rc
