#!/usr/bin/env bash
# Builds Lattora as ./run.sh does, starts it under a virtual X server with the sample document
# and writes a capture of its window to docs/lattora.png. Needs Xvfb, xdotool and ImageMagick
# (scripts/install-deps.sh installs them). Given a built lattora binary, it uses that one instead.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
lattora="${1:-}"
if [ -z "$lattora" ]; then
    ./scripts/install-deps.sh
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWZ_BUILD_TESTS=OFF \
        -DBUILD_SHARED_LIBS=OFF >/dev/null
    cmake --build build --target lattora
    lattora="$top/build/lattora/lattora"
fi
lattora="$(realpath "$lattora")"

source "$top/scripts/xvfb-session.sh"
work="$(mktemp -d)"
cleanup() {
    stop_program
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb || { echo "No X server could start (Xvfb and xdotool are needed)." >&2; exit 1; }
private_home "$work"
cp tests/data/lattora/sample.wzl "$work/sample.wzl"
start_program "$lattora" "$work/sample.wzl"
window="$(wait_for_window Lattora 60)" || { echo "Lattora showed no window." >&2; exit 1; }
xdotool windowsize --sync "$window" 960 640 || true
sleep 1
# A formula typed over the first structure of the sample, as a teacher would.
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 "CH3COOH"
sleep 2
mkdir -p docs
import -window "$window" docs/lattora.png
echo "docs/lattora.png written"
