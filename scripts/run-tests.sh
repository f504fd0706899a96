#!/usr/bin/env bash
# Installs what is missing, builds every test with AddressSanitizer and UBSan, and runs them.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"

build="$here/build-tests"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DSOLVANE_BUILD_TESTS=ON -DSOLVANE_SANITIZE=ON -DSOLVANE_BUILD_APP=ON
cmake --build "$build"

# The fuzz targets first, each for a bounded time, so the test summary closes the output.
FUZZ_SECONDS="${FUZZ_SECONDS:-30}" bash "$here/tests/fuzz/run-fuzzers.sh"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
