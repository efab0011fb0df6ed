#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test through CTest, headless; then builds the fuzz targets with clang and runs
# each briefly over its seeds (scripts/fuzz-smoke.sh). WZ_SKIP_FUZZ=1 leaves the fuzz run out,
# for quicker local runs; CI always runs it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

build_dir="${WZ_TEST_BUILD_DIR:-build-asan}"
jobs="${WZ_JOBS:-$(nproc)}"

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DWZ_SANITIZE=ON -DWZ_WERROR=ON -DWZ_BUILD_TESTS=ON -DWZ_CHECK_HEADERS=ON
cmake --build "$build_dir" -j "$jobs"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" "$@"

if [ "${WZ_SKIP_FUZZ:-0}" != "1" ]; then
    WZ_JOBS="$jobs" ./scripts/fuzz-smoke.sh
fi
