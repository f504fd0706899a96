#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for FUZZ_SECONDS (30 by
# default), starting from the seed corpus in tests/fuzz/corpus. Fails on the first crash.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="$here/build-fuzz"
seconds="${FUZZ_SECONDS:-30}"
targets=(fuzz_dunlin_replies fuzz_dunlin_project fuzz_compact_replies fuzz_siskin_replies fuzz_siskin_engine fuzz_siskin_project)

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DSOLVANE_FUZZ=ON -DSOLVANE_SANITIZE=ON -DSOLVANE_BUILD_APP=OFF -DSOLVANE_BUILD_TESTS=OFF
cmake --build "$build" --target "${targets[@]}"

export ASAN_OPTIONS="abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

for target in "${targets[@]}"; do
    # New inputs go to a working corpus in the build folder; the seeds stay as they are.
    work="$build/corpus/$target"
    mkdir -p "$work" "$build/crashes/$target"
    log="$build/$target.log"
    echo "== $target for ${seconds}s (output in $log)"
    if ! "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
            -artifact_prefix="$build/crashes/$target/" "$work" "$here/tests/fuzz/corpus/$target" > "$log" 2>&1; then
        tail -n 60 "$log"
        echo "== $target found a failure"
        exit 1
    fi
    grep -E "^Done|^#[0-9]+ *DONE" "$log" | tail -n 1 || true
done
