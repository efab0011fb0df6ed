#!/usr/bin/env bash
# Times Molvane's and Lattora's start to their first painted window against the floor, a Qt
# Widgets program that shows a main window and nothing else: the real binaries of the Release
# build (static, as ./run.sh builds them) on a virtual X server, in interleaved rounds, each
# program with its own settings made by one untimed start. Prints each program's median, lowest
# and highest time and its median as a multiple of the floor's.
#   ./scripts/startup-time.sh [rounds]      (15 rounds unless given)
#   WZ_BENCH_BUILD_DIR   build folder (build-bench)
#   WZ_JOBS              build jobs (3)
# Exit code 77 when no X server can start.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-15}"
build_dir="${WZ_BENCH_BUILD_DIR:-build-bench}"

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWZ_BUILD_TESTS=OFF \
    -DWZ_BUILD_BENCH=ON -DBUILD_SHARED_LIBS=OFF >/dev/null
cmake --build "$build_dir" -j "${WZ_JOBS:-3}" --target molvane lattora startup_floor startup_probe

source scripts/xvfb-session.sh
start_session_folder
if ! start_xvfb; then
    echo "SKIP: no X server can start here (Xvfb and xdotool are needed)"
    exit 77
fi
private_home "$work"
export QT_QPA_PLATFORM=xcb
"$build_dir/bench/startup_probe" "$rounds" \
    "floor=$build_dir/bench/startup_floor" \
    "molvane=$build_dir/molvane/molvane" \
    "lattora=$build_dir/lattora/lattora"
