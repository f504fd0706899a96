#!/usr/bin/env bash
# Builds what ships: the Release application, with solvane-sim beside it (and the benchmarks when asked).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

usage()
{
    cat <<'HELP'
Usage: scripts/build-release.sh [--bench]

Installs what is missing (scripts/install-deps.sh), then builds into build/ with clang, Release:
  build/Source/Solvane           the application
  build/tests/sim/solvane-sim    the simulated controllers (see its --help)
  --bench                        also every benchmark, build/bench/bench_* (scripts/run-benches.sh)
Only these targets are built. scripts/run-app.sh and CI (scripts/run-tests.sh) build through it,
so both use this one configuration.
HELP
}

bench=0
for arg in "$@"; do
    case "$arg" in
        -h|--help) usage; exit 0 ;;
        --bench) bench=1 ;;
        *) echo "build-release.sh: unknown option $arg (see --help)" >&2; exit 2 ;;
    esac
done

"$here/scripts/install-deps.sh"

build="$here/build"
# A folder configured for another compiler is configured afresh.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q "^CMAKE_CXX_COMPILER:.*clang++" "$build/CMakeCache.txt"; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi

options=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
         -DSOLVANE_BUILD_APP=ON -DSOLVANE_BUILD_SIM=ON
         -DSOLVANE_BUILD_TESTS=OFF -DSOLVANE_SANITIZE=OFF -DSOLVANE_FUZZ=OFF)
# Without --bench the benchmarks stay configured if they were, but are not built.
[ "$bench" -eq 1 ] && options+=(-DSOLVANE_BUILD_BENCH=ON)
cmake -S "$here" -B "$build" -G Ninja "${options[@]}"

targets=(Solvane solvane-sim)
if [ "$bench" -eq 1 ]; then
    for src in "$here"/bench/bench_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
cmake --build "$build" --target "${targets[@]}"
