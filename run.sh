#!/usr/bin/env bash
# Installs what is missing, builds and starts Molvane (./run.sh lattora starts Lattora).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

program="${1:-molvane}"
case "$program" in
    molvane | lattora) ;;
    *) echo "usage: ./run.sh [molvane|lattora]" >&2; exit 2 ;;
esac

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWZ_BUILD_TESTS=OFF \
    -DBUILD_SHARED_LIBS=OFF
cmake --build build

binary="build/$program/$program"
if [ ! -x "$binary" ]; then
    echo "The framework library is built; the program '$program' is not built yet."
    exit 0
fi
shift || true
exec "$binary" "$@"
