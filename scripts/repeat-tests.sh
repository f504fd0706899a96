#!/usr/bin/env bash
# Runs CTest entries of build-tests/ again and again, each alone, optionally beside busy cores, and
# tells which failed how often: the sweep that finds tests depending on speed or on what ran before.
set -uo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

usage() {
    cat <<'HELP'
Usage: scripts/repeat-tests.sh PROGRAM|all N [--busy] [--jobs K]

Runs a CTest entry of build-tests/ N times, alone (one entry at a time), and prints a table: entry,
runs, failures, slowest time. PROGRAM is an entry's name (hub_tests_3) or a program's, which runs each
of its entries (hub_tests: hub_tests_0, hub_tests_1, ...); `all` runs every entry. Run it from the
repository after build-tests/ has been built (scripts/run-tests.sh, or ninja -C build-tests).

  --busy   keeps four cores busy beside the tests (stress-ng --cpu 4, or four shell busy loops where
           stress-ng is missing), stopped when the script ends
  --jobs K runs K entries side by side instead of one at a time (each entry's runs still one after
           the other): a sweep of every entry takes about an hour and a half alone, and most entries
           spend their time waiting for simulated controllers rather than on a core
  -h, --help  this text

The output of every failed run is kept in a folder the script names at the end
(repeat-tests-<date>/ under build-tests/, or REPEAT_TESTS_KEEP). The load average is printed at the
start and the end. Exits 1 when any run failed, 2 on a wrong call.
Environment: BUILD (default build-tests), the sanitizer options as scripts/run-tests.sh sets them.
HELP
}

busy=0
jobs=1
args=()
while [ "$#" -gt 0 ]; do
    case "$1" in
        -h|--help) usage; exit 0 ;;
        --busy) busy=1 ;;
        --jobs)
            if [ "$#" -lt 2 ] || ! [[ "$2" =~ ^[1-9][0-9]*$ ]]; then
                echo "repeat-tests.sh: --jobs wants a count of 1 or more (see --help)" >&2
                exit 2
            fi
            jobs="$2"
            shift ;;
        -*) echo "repeat-tests.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
        *) args+=("$1") ;;
    esac
    shift
done
if [ "${#args[@]}" -ne 2 ] || ! [[ "${args[1]}" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/repeat-tests.sh PROGRAM|all N [--busy] [--jobs K] (see --help)" >&2
    exit 2
fi
what="${args[0]}"
times="${args[1]}"

build="${BUILD:-$here/build-tests}"
if [ ! -f "$build/CTestTestfile.cmake" ]; then
    echo "repeat-tests.sh: no test tree at $build (build it first: scripts/run-tests.sh)" >&2
    exit 2
fi

# Every entry, in CTest's order; then the ones asked for.
mapfile -t every < <(ctest --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: *//p')
entries=()
for entry in "${every[@]}"; do
    if [ "$what" = all ] || [ "$entry" = "$what" ] || [[ "$entry" =~ ^${what}_[0-9]+$ ]]; then
        entries+=("$entry")
    fi
done
if [ "${#entries[@]}" -eq 0 ]; then
    echo "repeat-tests.sh: no CTest entry called $what (ctest --test-dir $build -N lists them)" >&2
    exit 2
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/tests/lsan.supp}"

keep="${REPEAT_TESTS_KEEP:-$build/repeat-tests-$(date +%Y%m%d-%H%M%S)}"
work="$(mktemp -d)"
busy_pids=()
lanes=()
# A lane's ctest and the test program under it go with the lane: an interrupted sweep leaves nothing running.
kill_tree() {
    local child
    for child in $(pgrep -P "$1"); do
        kill_tree "$child"
    done
    kill "$1" 2>/dev/null
}
stop_busy() {
    for pid in "${busy_pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    for pid in "${busy_pids[@]}"; do
        wait "$pid" 2>/dev/null
    done
    busy_pids=()
}
cleanup() {
    for pid in "${lanes[@]}"; do
        kill_tree "$pid"
    done
    stop_busy
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ "$busy" = 1 ]; then
    if command -v stress-ng >/dev/null; then
        stress-ng --cpu 4 --quiet >/dev/null 2>&1 &
        busy_pids+=($!)
        echo "busy: stress-ng --cpu 4 (pid ${busy_pids[0]})"
    else
        for _ in 1 2 3 4; do
            ( while :; do :; done ) &
            busy_pids+=($!)
        done
        echo "busy: four shell loops (pids ${busy_pids[*]})"
    fi
fi

echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "entries: ${#entries[@]}, each $times times, $jobs at a time"

# One entry's runs; its row of the table goes to a file of its own, so lanes never share one.
run_entry() {
    local entry="$1" failures=0 slowest=0 run out code seconds
    for ((run = 1; run <= times; run++)); do
        out="$work/$entry.out"
        ctest --test-dir "$build" -R "^${entry}\$" --output-on-failure >"$out" 2>&1
        code=$?
        seconds="$(sed -n "s/.*Test *#[0-9]*: *${entry} \.*.* \([0-9.]*\) sec.*/\1/p" "$out" | tail -1)"
        seconds="${seconds:-0}"
        if awk -v a="$seconds" -v b="$slowest" 'BEGIN { exit !(a > b) }'; then
            slowest="$seconds"
        fi
        if [ "$code" -ne 0 ] || ! grep -q "100% tests passed" "$out"; then
            failures=$((failures + 1))
            touch "$work/failed"
            mkdir -p "$keep"
            cp "$out" "$keep/$entry.run$run.log"
            echo "$entry run $run: FAILED after ${seconds} s ($keep/$entry.run$run.log)"
        else
            echo "$entry run $run: passed in ${seconds} s"
        fi
    done
    printf '%-44s %5d %9d %10s\n' "$entry" "$times" "$failures" "$slowest" >"$work/$entry.row"
}

# Entry i goes to lane i mod K; each lane runs its entries one after the other.
for ((lane = 0; lane < jobs; lane++)); do
    (
        for ((i = lane; i < ${#entries[@]}; i += jobs)); do
            run_entry "${entries[$i]}"
        done
    ) &
    lanes+=($!)
done
for pid in "${lanes[@]}"; do
    wait "$pid"
done
lanes=()

failed_any=0
[ -e "$work/failed" ] && failed_any=1
table=()
for entry in "${entries[@]}"; do
    if [ -f "$work/$entry.row" ]; then
        table+=("$(cat "$work/$entry.row")")
    else
        table+=("$(printf '%-44s %5d %9s %10s' "$entry" "$times" "not run" -)")
        failed_any=1
    fi
done

stop_busy
echo
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-44s %5s %9s %10s\n' entry runs failures "slowest s"
printf '%s\n' "${table[@]}"
if [ "$failed_any" = 1 ]; then
    echo "the output of each failed run is in $keep"
    exit 1
fi
exit 0
