#!/usr/bin/env bash
# Installs what building, running and testing Solvane needs on Debian 12 (run as root).
set -euo pipefail

case "${1:-}" in
    -h|--help)
        cat <<'HELP'
Usage: scripts/install-deps.sh

Installs with apt-get (as root) whichever of the Debian 12 packages it lists are missing: the
compilers and build tools, JUCE's module sources and the libraries it links, GoogleTest and
Google Benchmark, Xvfb, twm and openbox for the screen tests, stress-ng for the repeat sweep, and what the application uses at run time
(xdg-utils for opening pages and folders, ca-certificates for the update service's https).
Builds nothing. The other scripts run it first.
HELP
        exit 0 ;;
    "") ;;
    *) echo "install-deps.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
esac

packages=(
    build-essential cmake ninja-build pkg-config ccache clang lld libclang-rt-14-dev
    juce-modules-source
    libasound2-dev libfreetype-dev libfontconfig1-dev libcurl4-openssl-dev
    libflac-dev libvorbis-dev libogg-dev libpng-dev libjpeg-dev zlib1g-dev
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libxcomposite-dev
    # The screen tests click through the X server itself.
    libxtst-dev
    fonts-open-sans
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth
    # The screen tests run the program under window managers as people do (twm, openbox), and the
    # repeat sweep loads the cores beside the tests.
    twm openbox x11-utils xdotool stress-ng
    # At run time: JUCE loads libXrender itself, the update client opens pages and folders with
    # xdg-open and checks the service's https certificate.
    libxrender1 xdg-utils ca-certificates
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    # Waits for another installer that holds the package lock rather than failing at once.
    apt-get -o DPkg::Lock::Timeout=600 update -qq
    apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi
