#!/usr/bin/env bash
# Builds the Release application and starts it, optionally against simulated controllers.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"

usage()
{
    cat <<'HELP'
Usage: scripts/run-app.sh [--sim MODEL]... [--build-only] [-- APPLICATION-ARGUMENTS]

Installs what is missing, builds the Release application and solvane-sim into build/
(scripts/build-release.sh) and starts the application.

  --sim MODEL    serve a simulated MODEL controller (repeatable) in a fresh port folder and start
                 the application against it alone (SOLVANE_MIDI_DIR and SOLVANE_USB_ROOT are set);
                 the simulator and its folder go when the application quits.
                 MODEL is any controller option of build/tests/sim/solvane-sim --help without its
                 dashes, in lower case (letters and single dashes); the simulator refuses any
                 other name
  --build-only   build, start nothing
  -h, --help     this text; nothing is installed, built or started
HELP
}

models=()
build_only=0
app_args=()
while [ $# -gt 0 ]; do
    case "$1" in
        -h|--help) usage; exit 0 ;;
        --build-only) build_only=1 ;;
        --sim)
            # A model name only: it becomes one option of solvane-sim, never anything else.
            if [ $# -lt 2 ] || ! [[ "$2" =~ ^[a-z]+(-[a-z]+)*$ ]]; then
                echo "run-app.sh: --sim needs a model name in lower case (see --help)" >&2
                exit 2
            fi
            models+=("--$2")
            shift ;;
        --) shift; app_args=("$@"); break ;;
        *) echo "run-app.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
    esac
    shift
done

"$here/scripts/build-release.sh"
[ "$build_only" -eq 1 ] && exit 0

app="$build/Source/Solvane"
if [ ${#models[@]} -eq 0 ]; then
    exec "$app" "${app_args[@]}"
fi

ports="$(mktemp -d "${TMPDIR:-/tmp}/solvane-sim.XXXXXX")"
sim=""
cleanup()
{
    if [ -n "$sim" ]; then
        kill "$sim" 2>/dev/null || true
        wait "$sim" 2>/dev/null || true
    fi
    rm -rf "$ports"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

"$build/tests/sim/solvane-sim" --dir "$ports" --usb-root "$ports/usb" "${models[@]}" > "$ports/sim.log" 2>&1 &
sim=$!

# The simulator says so once every controller is served.
for _ in $(seq 200); do
    grep -q "Ctrl-C to stop" "$ports/sim.log" && break
    if ! kill -0 "$sim" 2>/dev/null; then
        cat "$ports/sim.log" >&2
        sim=""
        exit 1
    fi
    sleep 0.05
done
if ! grep -q "Ctrl-C to stop" "$ports/sim.log"; then
    cat "$ports/sim.log" >&2
    echo "run-app.sh: the simulator did not start" >&2
    exit 1
fi
grep "^serving" "$ports/sim.log" || true

SOLVANE_MIDI_DIR="$ports" SOLVANE_USB_ROOT="$ports/usb" "$app" "${app_args[@]}"
