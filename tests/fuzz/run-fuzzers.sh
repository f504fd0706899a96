#!/usr/bin/env bash
# Runs every libFuzzer target: first each replays its seeds in tests/fuzz/corpus, one input after
# another (a failure names the input), then each fuzzes for its share of one time budget.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"

usage()
{
    cat <<'HELP'
Usage: tests/fuzz/run-fuzzers.sh [--merge]

Builds the fuzz targets (one per tests/fuzz/fuzz_*.cpp) and runs them all; installs nothing.
  1. Replay: each target runs every seed in tests/fuzz/corpus/<target> once, in order. Targets
     build their models afresh for each input, or once and reset them before each input (those
     whose input reaches pages; FUZZ_CHECK_RESET=1 checks the reset against a fresh model), so a
     failing input fails again when replayed alone; the failure names it.
  2. Fuzzing: FUZZ_TOTAL_SECONDS of CPU (240 by default) split evenly across the targets, as many
     at a time as there are cores, so the wall time stays fixed as targets are added.
     FUZZ_SECONDS, when set, gives each target that long instead. A play target
     (<target>_play) gets half a share and runs on <target>'s corpus. New inputs go to a working
     corpus in the build folder, crash inputs to <build>/crashes/<target>/.
Fails on the first failing replay or crash and shows the log.

  FUZZ_BUILD=<dir>   a build configured with -DSOLVANE_FUZZ=ON (the test build is one); without
                     it the targets are built in build-fuzz
  --merge            afterwards, fold what the working corpora cover beyond the seeds into
                     tests/fuzz/corpus (minimised), to commit
  -h, --help         this text; nothing is built or run
HELP
}

merge=0
case "${1:-}" in
    -h|--help) usage; exit 0 ;;
    --merge) merge=1 ;;
    "") ;;
    *) echo "run-fuzzers.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
esac

# One target per fuzz_*.cpp beside this script.
targets=()
for src in "$here"/tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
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

# A play target (<target>_play) runs the inputs of the target it is named after: it shares that
# corpus, and being slow per input it gets half a share, so the run keeps its wall time.
corpus_of()
{
    echo "$here/tests/fuzz/corpus/${1%_play}"
}
seconds_of()
{
    case "$1" in
        *_play) echo $(( seconds / 2 < 5 ? 5 : seconds / 2 )) ;;
        *) echo "$seconds" ;;
    esac
}

export ASAN_OPTIONS="abort_on_error=1"
# Our code is built not to recover from undefined behaviour; JUCE's own sources report and go on.
export UBSAN_OPTIONS="print_stacktrace=1"

# Each seed once, in a fixed order; libFuzzer names every input before it runs it. Time-outs are
# generous: the first input also starts JUCE, and CI runs on two loaded cores.
replay_one()
{
    local target="$1" log="$build/$1.replay.log"
    local seeds=()
    [ -d "$(corpus_of "$target")" ] && mapfile -t seeds < <(find "$(corpus_of "$target")" -type f | sort)
    if [ ${#seeds[@]} -eq 0 ]; then
        echo "== $target: no seeds to replay"
        return
    fi
    mkdir -p "$build/crashes/$target"
    if "$build/tests/fuzz/$target" -timeout=60 -rss_limit_mb=2048 -artifact_prefix="$build/crashes/$target/" \
            "${seeds[@]}" > "$log" 2>&1; then
        echo "== $target: ${#seeds[@]} seeds replayed"
    else
        tail -n 60 "$log"
        local input
        input="$(grep '^Running: ' "$log" | tail -n 1 | sed 's/^Running: //')"
        echo "== $target fails on its seed $input (alone: $build/tests/fuzz/$target $input)"
        touch "$build/failed/$target"
    fi
}

fuzz_one()
{
    local target="$1" work="$build/corpus/$1" log="$build/$1.log"
    mkdir -p "$work" "$build/crashes/$target"
    if "$build/tests/fuzz/$target" -max_total_time="$(seconds_of "$target")" -timeout=60 -rss_limit_mb=2048 \
            -artifact_prefix="$build/crashes/$target/" "$work" "$(corpus_of "$target")" > "$log" 2>&1; then
        echo "== $target: $(grep -E '^Done|DONE' "$log" | tail -n 1)"
    else
        tail -n 60 "$log"
        echo "== $target found a failure (input in $build/crashes/$target; it replays alone)"
        touch "$build/failed/$target"
    fi
}

# Runs the step for every target, at most as many at a time as there are cores; fails if any did.
run_all()
{
    local step="$1"
    rm -rf "$build/failed"
    mkdir -p "$build/failed"
    for target in "${targets[@]}"; do
        "$step" "$target" &
        while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    done
    wait
    if [ -n "$(ls "$build/failed")" ]; then
        echo "== failed: $(ls "$build/failed" | tr '\n' ' ')"
        exit 1
    fi
}

echo "== ${#targets[@]} fuzz targets replay their seeds, ${jobs} at a time"
run_all replay_one
echo "== ${#targets[@]} fuzz targets, ${seconds}s each, ${jobs} at a time"
run_all fuzz_one

if [ "$merge" -eq 1 ]; then
    for target in "${targets[@]}"; do
        "$build/tests/fuzz/$target" -merge=1 "$(corpus_of "$target")" "$build/corpus/$target" \
            > "$build/$target.merge.log" 2>&1
        echo "== $target: corpus now $(ls "$(corpus_of "$target")" | wc -l) inputs"
    done
fi
