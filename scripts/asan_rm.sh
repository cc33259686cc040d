#!/usr/bin/env bash
# Builds the record-manager tests with AddressSanitizer in build-asan/ and
# runs them: a key or data buffer written past, or any other memory fault,
# fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="-fsanitize=address -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address" >/dev/null
cmake --build build-asan -j"${JOBS:-6}" --target rm_tests rm_child
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 ctest --test-dir build-asan -R '^(Kinds/KeyOrder|FloatKey|SegmentedKey|Ops|Files|DamagedFile|Damage|Processes|Transactions|OldFormat)\.' --output-on-failure -j"${JOBS:-6}"
