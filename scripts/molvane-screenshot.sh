#!/usr/bin/env bash
# Builds Molvane as ./run.sh does, starts it under a virtual X server with the sample document
# and writes a capture of its window to docs/molvane.png. Needs Xvfb, xdotool and ImageMagick
# (scripts/install-deps.sh installs them).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWZ_BUILD_TESTS=OFF \
    -DBUILD_SHARED_LIBS=OFF >/dev/null
cmake --build build --target molvane

source "$top/scripts/xvfb-session.sh"
start_session_folder
start_xvfb || { echo "No X server could start (Xvfb and xdotool are needed)." >&2; exit 1; }
private_home "$work"
cp tests/data/molvane/sample.wzm "$work/sample.wzm"
start_program "$top/build/molvane/molvane" "$work/sample.wzm"
window="$(wait_for_window Molvane 60)" || { echo "Molvane showed no window." >&2; exit 1; }
xdotool windowsize --sync "$window" 960 720 || true
sleep 3
mkdir -p docs
import -window "$window" docs/molvane.png
echo "docs/molvane.png written"
