#!/usr/bin/env bash
# Builds and starts Molvane (./run.sh lattora starts Lattora), in Release with debug information,
# in the folder build. The first run installs what is missing and configures that folder; later
# runs only let ninja build what changed (it configures again by itself when a CMakeLists.txt
# changed), so the program starts at once when nothing did.
#   ./run.sh [-j N] [molvane|lattora] [arguments for the program...]
#   -j N, WZ_JOBS   jobs for the build (ninja's default: the number of cores plus two)
set -euo pipefail
cd "$(dirname "$0")"

usage() {
    echo "usage: ./run.sh [-j N] [molvane|lattora] [arguments for the program...]" >&2
    exit 2
}

build_dir=build
jobs="${WZ_JOBS:-}"
case "${1:-}" in
    -j) [ $# -ge 2 ] || usage; jobs="$2"; shift 2 ;;
    -j*) jobs="${1#-j}"; shift ;;
esac
if [ -n "$jobs" ] && ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then usage; fi

program="${1:-molvane}"
case "$program" in
    molvane | lattora) ;;
    *) usage ;;
esac
shift || true

if [ ! -f "$build_dir/build.ninja" ]; then
    ./scripts/install-deps.sh
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWZ_BUILD_TESTS=OFF \
        -DBUILD_SHARED_LIBS=OFF
fi
cmake --build "$build_dir" --target "$program" ${jobs:+-j "$jobs"}

binary="$build_dir/$program/$program"
echo "Starting $binary (the programs are built in $PWD/$build_dir/molvane and $PWD/$build_dir/lattora)"
exec "$binary" "$@"
