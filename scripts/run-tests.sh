#!/usr/bin/env bash
# CI: builds the test tree (sanitizers, fuzz targets) and the Release build that ships, replays and
# fuzzes the fuzz targets, runs each benchmark once and runs the tests.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

case "${1:-}" in
    -h|--help)
        cat <<'HELP'
Usage: scripts/run-tests.sh

Installs what is missing (scripts/install-deps.sh), then:
  1. builds build-tests/ with clang, Debug, AddressSanitizer and UndefinedBehaviorSanitizer: every
     test, the application and solvane-sim, and the libFuzzer targets;
  2. builds build/ as scripts/run-app.sh does (Release application, solvane-sim) and the benchmarks;
  3. replays each fuzz target's seeds, then fuzzes each for 30 s of CPU, as many at a time as there
     are cores (tests/fuzz/run-fuzzers.sh; FUZZ_SECONDS or FUZZ_TOTAL_SECONDS set another budget);
  4. runs each benchmark once with the fewest iterations (scripts/run-benches.sh --smoke);
  5. runs every test with ctest (screen tests under Xvfb).
Fails on the first step that fails. CI runs it (.ci/run).
HELP
        exit 0 ;;
    "") ;;
    *) echo "run-tests.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
esac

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

# What ships, configured as run-app.sh configures it, with the benchmarks beside it.
"$here/scripts/build-release.sh" --bench

# The fuzz targets and benchmarks first, so the test summary closes the output.
# Each target gets its own half minute, unless the caller asked for another budget.
if [ -z "${FUZZ_SECONDS:-}" ] && [ -z "${FUZZ_TOTAL_SECONDS:-}" ]; then
    export FUZZ_SECONDS=30
fi
FUZZ_BUILD="$build" bash "$here/tests/fuzz/run-fuzzers.sh"
"$here/scripts/run-benches.sh" --smoke

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
# Our code is built not to recover from undefined behaviour; JUCE's own sources report it and go on,
# which halt_on_error would undo.
export UBSAN_OPTIONS="print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
