#!/usr/bin/env bash
# What the idle application costs beside a bare JUCE window, both on one X server at one time.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"

usage()
{
    cat <<'HELP'
Usage: scripts/measure-idle.sh [--seconds N] [--runs N] [--settle N] [--model MODEL]

Starts, on a private X server (scripts/with-xvfb.sh), a simulated controller (a Dunlin unless
--model names another solvane-sim model), the Release application against it alone, and the bare
JUCE window (build/bench/solvane_bare_window) beside it. After --settle seconds (default 20: the
controller is synced and its progress window gone) it measures both processes over the same
--seconds (default 30), --runs times (default 3), each run once with the pointer over the
application's page and once in the screen's far corner, over neither window. Per measurement
it prints the CPU ticks (utime + stime of /proc/PID/stat) of each, their ratio, and the
message thread's wake-ups per second (its voluntary context switches).
Needs build/ from scripts/build-release.sh --bench (or the targets Solvane, solvane-sim and
solvane_bare_window built there).
HELP
}

seconds=30
runs=3
settle=20
model=dunlin
while [ $# -gt 0 ]; do
    case "$1" in
        -h|--help) usage; exit 0 ;;
        --seconds|--runs|--settle)
            if [ $# -lt 2 ] || ! [[ "$2" =~ ^[0-9]+$ ]] || [ "$2" -eq 0 ]; then
                echo "measure-idle.sh: $1 needs a whole number above 0" >&2
                exit 2
            fi
            case "$1" in
                --seconds) seconds=$2 ;;
                --runs) runs=$2 ;;
                --settle) settle=$2 ;;
            esac
            shift ;;
        --model)
            if [ $# -lt 2 ] || ! [[ "$2" =~ ^[a-z]+(-[a-z]+)*$ ]]; then
                echo "measure-idle.sh: --model needs a model name in lower case (see solvane-sim --help)" >&2
                exit 2
            fi
            model=$2
            shift ;;
        *) echo "measure-idle.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
    esac
    shift
done

app="$build/Source/Solvane"
sim_program="$build/tests/sim/solvane-sim"
bare="$build/bench/solvane_bare_window"
for program in "$app" "$sim_program" "$bare"; do
    if [ ! -x "$program" ]; then
        echo "measure-idle.sh: $program is not built (scripts/build-release.sh --bench)" >&2
        exit 1
    fi
done

# On a display of its own, so nothing else draws or moves the pointer meanwhile.
if [ -z "${SOLVANE_MEASURE_IDLE_DISPLAY:-}" ]; then
    # Wide enough for both windows side by side and a corner over neither.
    exec env SOLVANE_MEASURE_IDLE_DISPLAY=1 SOLVANE_XVFB_SCREEN=2560x1024x24 "$here/scripts/with-xvfb.sh" "$0" --seconds "$seconds" --runs "$runs" \
        --settle "$settle" --model "$model"
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/solvane-idle.XXXXXX")"
pids=()
cleanup()
{
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkdir -p "$work/home" "$work/ports"
"$sim_program" --dir "$work/ports" --usb-root "$work/ports/usb" "--$model" > "$work/sim.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do
    grep -q "Ctrl-C to stop" "$work/sim.log" && break
    sleep 0.05
done
if ! grep -q "Ctrl-C to stop" "$work/sim.log"; then
    cat "$work/sim.log" >&2
    echo "measure-idle.sh: the simulator did not start" >&2
    exit 1
fi

HOME="$work/home" SOLVANE_MIDI_DIR="$work/ports" SOLVANE_USB_ROOT="$work/ports/usb" "$app" > "$work/app.log" 2>&1 &
app_pid=$!
pids+=("$app_pid")
HOME="$work/home" "$bare" > "$work/bare.log" 2>&1 &
bare_pid=$!
pids+=("$bare_pid")

sleep "$settle"
for pid in "$app_pid" "$bare_pid"; do
    if ! kill -0 "$pid" 2>/dev/null; then
        cat "$work/app.log" "$work/bare.log" >&2
        echo "measure-idle.sh: a program ended before the measurement" >&2
        exit 1
    fi
done

# The application's main window, where the pointer rests "over" it: the middle of its page. The bare window
# goes to its right, top, so the screen's bottom right corner lies over neither.
app_window="$(xdotool search --all --pid "$app_pid" --onlyvisible --name "Solvane" | head -1)"
bare_window="$(xdotool search --all --pid "$bare_pid" --onlyvisible --name "BareJuceWindow" | head -1)"
if [ -z "$app_window" ] || [ -z "$bare_window" ]; then
    echo "measure-idle.sh: a window was not found on the screen" >&2
    exit 1
fi
eval "$(xdotool getwindowgeometry --shell "$app_window")"
over_x=$((X + WIDTH / 2))
over_y=$((Y + HEIGHT / 2))
xdotool windowmove "$bare_window" $((X + WIDTH + 20)) 0
eval "$(xdotool getdisplaygeometry --shell)"
corner_x=$((WIDTH - 1))
corner_y=$((HEIGHT - 1))

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
wakeups() { awk '/^voluntary_ctxt_switches:/ { print $2 }' "/proc/$1/task/$1/status"; }

printf '%-7s %4s %10s %10s %6s %12s %12s\n' pointer run app_ticks bare_ticks ratio app_wakeups/s bare_wakeups/s
for run in $(seq "$runs"); do
    for place in over corner; do
        if [ "$place" = over ]; then
            xdotool mousemove "$over_x" "$over_y"
        else
            xdotool mousemove "$corner_x" "$corner_y"
        fi
        sleep 2 # what the move itself set going has settled
        app_ticks=$(ticks "$app_pid"); bare_ticks=$(ticks "$bare_pid")
        app_wake=$(wakeups "$app_pid"); bare_wake=$(wakeups "$bare_pid")
        sleep "$seconds"
        app_ticks=$(( $(ticks "$app_pid") - app_ticks )); bare_ticks=$(( $(ticks "$bare_pid") - bare_ticks ))
        app_wake=$(( $(wakeups "$app_pid") - app_wake )); bare_wake=$(( $(wakeups "$bare_pid") - bare_wake ))
        ratio=$(awk -v a="$app_ticks" -v b="$bare_ticks" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')
        printf '%-7s %4d %10d %10d %6s %12.1f %12.1f\n' "$place" "$run" "$app_ticks" "$bare_ticks" "$ratio" \
            "$(awk -v w="$app_wake" -v s="$seconds" 'BEGIN { print w / s }')" \
            "$(awk -v w="$bare_wake" -v s="$seconds" 'BEGIN { print w / s }')"
    done
done
