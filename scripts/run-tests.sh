#!/usr/bin/env bash
# Installs what is missing, builds every test and fuzz target once with clang (AddressSanitizer,
# UBSan, and libFuzzer's coverage in the libraries), fuzzes for a bounded time and runs the tests.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"

build="$here/build-tests"
# A folder configured for another compiler is configured afresh.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q "^CMAKE_CXX_COMPILER:.*clang++" "$build/CMakeCache.txt"; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DSOLVANE_BUILD_TESTS=ON -DSOLVANE_SANITIZE=ON -DSOLVANE_FUZZ=ON -DSOLVANE_BUILD_APP=ON
cmake --build "$build"

# The fuzz targets first, within one time budget, so the test summary closes the output.
FUZZ_BUILD="$build" bash "$here/tests/fuzz/run-fuzzers.sh"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
