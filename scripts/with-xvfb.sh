#!/bin/sh
# Runs a program on a private X server. Xvfb chooses a free display number itself and reports it
# (-displayfd), so test programs started side by side never pick the same display, as the lock-file
# guess of `xvfb-run -a` can, which left one program talking to another's server as it went away.
set -eu
[ $# -ge 1 ] || { echo "usage: $0 program [args...]" >&2; exit 2; }

fifo_dir=$(mktemp -d)
trap 'rm -rf "$fifo_dir"' EXIT
mkfifo "$fifo_dir/display"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo_dir/display" 2>"$fifo_dir/xvfb.log" &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; rm -rf "$fifo_dir"' EXIT

if ! read -r number <"$fifo_dir/display" || [ -z "$number" ]; then
    echo "Xvfb did not start:" >&2
    cat "$fifo_dir/xvfb.log" >&2
    exit 1
fi

status=0
DISPLAY=":$number" "$@" || status=$?
exit "$status"
