#!/bin/sh
# Runs a program on a private X server. Each try starts Xvfb on a display number of its own and
# waits for the server itself to report that it is up (-displayfd), so programs started side by
# side never share a server, as the lock-file guess of `xvfb-run -a` let them. Numbers start at
# 100: a program without DISPLAY falls back to :0, and must not find a private server there.
# SOLVANE_XVFB_SCREEN sets the screen (default 1280x1024x24).
set -eu
case "${1:-}" in
    -h|--help) echo "usage: $0 program [args...]: runs the program on a private X server (Xvfb)"; exit 0 ;;
    "") echo "usage: $0 program [args...]" >&2; exit 2 ;;
esac

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

number=
try=100
while [ "$try" -lt 400 ]; do
    rm -f "$work/display"
    mkfifo "$work/display"
    Xvfb ":$try" -displayfd 3 -screen 0 "${SOLVANE_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    # The server writes its number once it is ready; one that finds the display taken exits
    # without writing, which ends the read with nothing.
    if read -r number <"$work/display" && [ "$number" = "$try" ]; then
        break
    fi
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
    number=
    try=$((try + 1))
done

if [ -z "$number" ]; then
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi

status=0
DISPLAY=":$number" "$@" || status=$?
exit "$status"
