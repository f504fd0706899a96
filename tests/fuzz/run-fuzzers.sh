#!/usr/bin/env bash
# Runs every libFuzzer target within one time budget, FUZZ_TOTAL_SECONDS of CPU (240 by default)
# split evenly across the targets and run as many at a time as there are cores, so the wall time
# stays fixed as targets are added. FUZZ_SECONDS, when set, gives each target that long instead.
# Each starts from its seeds in tests/fuzz/corpus; new inputs go to a working corpus in the build
# folder. Fails on the first crash and shows the log.
#
#   FUZZ_BUILD=<dir>   a build configured with -DSOLVANE_FUZZ=ON (the test build is one); without
#                      it the targets are built in build-fuzz
#   --merge            afterwards, fold what the working corpora cover beyond the seeds into
#                      tests/fuzz/corpus (minimised), to commit
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
targets=(fuzz_dunlin_replies fuzz_dunlin_project fuzz_compact_replies fuzz_marten_replies fuzz_marten_files fuzz_ermine_replies fuzz_ermine_files)
merge=0
[ "${1:-}" = "--merge" ] && merge=1

build="${FUZZ_BUILD:-}"
if [ -z "$build" ]; then
    build="$here/build-fuzz"
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
          -DSOLVANE_FUZZ=ON -DSOLVANE_SANITIZE=ON -DSOLVANE_BUILD_APP=OFF -DSOLVANE_BUILD_TESTS=OFF
fi
cmake --build "$build" --target "${targets[@]}"

jobs="$(nproc)"
total="${FUZZ_TOTAL_SECONDS:-240}"
seconds="${FUZZ_SECONDS:-$(( total / ${#targets[@]} ))}"
[ "$seconds" -lt 5 ] && seconds=5
echo "== ${#targets[@]} fuzz targets, ${seconds}s each, ${jobs} at a time"

export ASAN_OPTIONS="abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_one()
{
    local target="$1" work="$build/corpus/$1" log="$build/$1.log"
    mkdir -p "$work" "$build/crashes/$target"
    if "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -artifact_prefix="$build/crashes/$target/" "$work" "$here/tests/fuzz/corpus/$target" > "$log" 2>&1; then
        echo "== $target: $(grep -E '^Done|DONE' "$log" | tail -n 1)"
    else
        tail -n 60 "$log"
        echo "== $target found a failure (input in $build/crashes/$target)"
        touch "$build/failed/$target"
    fi
}

rm -rf "$build/failed"
mkdir -p "$build/failed"
for target in "${targets[@]}"; do
    run_one "$target" &
    # Keep at most as many running as there are cores.
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
done
wait
if [ -n "$(ls "$build/failed")" ]; then
    echo "== failed: $(ls "$build/failed" | tr '\n' ' ')"
    exit 1
fi

if [ "$merge" -eq 1 ]; then
    for target in "${targets[@]}"; do
        "$build/tests/fuzz/$target" -merge=1 "$here/tests/fuzz/corpus/$target" "$build/corpus/$target" \
            > "$build/$target.merge.log" 2>&1
        echo "== $target: corpus now $(ls "$here/tests/fuzz/corpus/$target" | wc -l) inputs"
    done
fi
