#!/usr/bin/env bash
# Installs what is missing, builds the application and starts it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSOLVANE_BUILD_APP=ON
cmake --build "$here/build" --target Solvane
exec "$here/build/Source/Solvane" "$@"
