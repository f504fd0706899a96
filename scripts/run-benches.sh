#!/usr/bin/env bash
# Runs the Google Benchmark programs of the Release build, each under its own Xvfb display.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

usage()
{
    cat <<'HELP'
Usage: scripts/run-benches.sh [--smoke] [BENCH...]

Builds the Release application's benchmarks (scripts/build-release.sh --bench, which installs
what is missing) and runs each bench/bench_*.cpp program, or only the BENCH programs named, under
scripts/with-xvfb.sh (a private X server; several open windows). Results go to
build/bench-results/<bench>.json too.

  --smoke      each benchmark once with the fewest iterations a benchmark allows: a check that
               every program still builds and runs (CI). It fails when a program fails or a
               benchmark reports an error, never on a time.
  -h, --help   this text; nothing is installed, built or run
HELP
}

smoke=0
names=()
for arg in "$@"; do
    case "$arg" in
        -h|--help) usage; exit 0 ;;
        --smoke) smoke=1 ;;
        bench_*) names+=("$arg") ;;
        *) echo "run-benches.sh: unknown option or benchmark $arg (see --help)" >&2; exit 2 ;;
    esac
done
if [ ${#names[@]} -eq 0 ]; then
    for src in "$here"/bench/bench_*.cpp; do names+=("$(basename "$src" .cpp)"); done
fi

"$here/scripts/build-release.sh" --bench

build="$here/build"
results="$build/bench-results"
mkdir -p "$results"
args=()
# Google Benchmark 1.7 takes the least time per benchmark in seconds; benchmarks that fix their
# iteration count keep it.
if [ "$smoke" -eq 1 ]; then
    args+=(--benchmark_min_time=0.000001)
    # The benchmarks that pace a controller in real time shrink their work (bench/BenchSupport.h).
    export SOLVANE_BENCH_SMOKE=1
fi

failed=()
for name in "${names[@]}"; do
    program="$build/bench/$name"
    out="$results/$name.json"
    rm -f "$out"
    echo "== $name"
    start=$(date +%s)
    # The benchmarks bound their own waits; this only ends a program that hangs.
    if ! timeout 1200 "$here/scripts/with-xvfb.sh" "$program" "${args[@]}" \
            --benchmark_out="$out" --benchmark_out_format=json; then
        failed+=("$name")
    elif grep -q '"error_occurred": true' "$out"; then
        grep -A1 '"error_occurred": true' "$out" | grep error_message || true
        failed+=("$name")
    fi
    echo "== $name: $(( $(date +%s) - start ))s"
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "== failed: ${failed[*]}"
    exit 1
fi
