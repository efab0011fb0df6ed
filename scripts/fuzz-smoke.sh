#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one briefly over its seeds, the framework
# as well as the targets under AddressSanitizer and UndefinedBehaviorSanitizer. A crash, a leak,
# an allocation beyond the memory limit, an input that runs past the time limit or a target's own
# trap fails the run. The readers of files and stored records run for the full time, every other
# target for a shorter one. ./test.sh calls it after the tests.
#   WZ_FUZZ_SECONDS        seconds for each reader of files (20)
#   WZ_FUZZ_SHORT_SECONDS  seconds for each other target (10)
#   WZ_FUZZ_BUILD_DIR      build folder (build-fuzz)
#   WZ_JOBS                targets built and run side by side (the number of cores)
set -euo pipefail
cd "$(dirname "$0")/.."
top="$PWD"

build_dir="${WZ_FUZZ_BUILD_DIR:-build-fuzz}"
jobs="${WZ_JOBS:-$(nproc)}"
seconds="${WZ_FUZZ_SECONDS:-20}"
short_seconds="${WZ_FUZZ_SHORT_SECONDS:-10}"

# Optimised a little and with line tables only: sanitising the whole framework costs compile
# time, which full debug information and -O2 would double; reports keep their file and line.
build_flags="-O1 -gline-tables-only -DNDEBUG"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$build_flags" \
    -DWZ_BUILD_TESTS=OFF -DWZ_BUILD_FUZZ=ON -DBUILD_SHARED_LIBS=OFF >/dev/null
cmake --build "$build_dir" -j "$jobs" --target wz_fuzz_targets

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# fontconfig keeps what it allocates for a new font size until the process ends.
export LSAN_OPTIONS="suppressions=$top/fuzz/lsan.supp"

# The seeds of fuzz_<name> are in fuzz/seeds/<name>; the first targets named their folders by
# the first word alone ("latex", "graphic") or its plural ("values").
seeds_of() {
    local name="${1#fuzz_}"
    local folder
    for folder in "$name" "${name%%_*}" "${name%%_*}s"; do
        if [ -d "fuzz/seeds/$folder" ]; then
            echo "fuzz/seeds/$folder"
            return
        fi
    done
}

findings="$build_dir/fuzz-findings"
logs="$build_dir/fuzz-logs"
rm -rf "$findings" "$logs"
mkdir -p "$findings" "$logs"

mapfile -t file_readers <"$build_dir/fuzz/file-readers.txt"

seconds_of() {
    local reader
    for reader in "${file_readers[@]}"; do
        if [ "$reader" = "$1" ]; then
            echo "$seconds"
            return
        fi
    done
    echo "$short_seconds"
}

run_target() {
    local program="$1"
    local name
    name="$(basename "$program")"
    local run_seconds
    run_seconds="$(seconds_of "$name")"
    local corpus
    corpus="$(mktemp -d)"
    local seeds
    seeds="$(seeds_of "$name")"
    local status=0
    "$program" "$corpus" ${seeds:+"$seeds"} -max_total_time="$run_seconds" -timeout=20 \
        -rss_limit_mb=2560 -max_len=4096 -print_final_stats=1 \
        -artifact_prefix="$findings/$name-" >"$logs/$name.log" 2>&1 || status=$?
    rm -rf "$corpus"
    local runs
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$name.log")"
    if [ "$status" -eq 0 ]; then
        echo "fuzz: $name clean after ${runs:-?} inputs in $run_seconds s${seeds:+ (seeds: $seeds)}"
    else
        echo "fuzz: $name FOUND SOMETHING (exit $status); its log:"
        tail -n 60 "$logs/$name.log"
    fi
    return "$status"
}

mapfile -t programs < <(find "$build_dir/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x | sort)
if [ ${#programs[@]} -eq 0 ]; then
    echo "fuzz: no fuzz targets were built" >&2
    exit 1
fi

failures=0
running=0
for program in "${programs[@]}"; do
    run_target "$program" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || failures=$((failures + 1))
        running=$((running - 1))
    fi
done
while [ "$running" -gt 0 ]; do
    wait -n || failures=$((failures + 1))
    running=$((running - 1))
done

echo "fuzz: ${#programs[@]} targets (${#file_readers[@]} readers of files for ${seconds} s, the others for ${short_seconds} s), $failures with findings (inputs in $findings)"
[ "$failures" -eq 0 ]
