#!/bin/sh
# Builds the registers benchmark (Release, no sanitizers), runs it, and prints
# the registers/raw SQLite time ratio of each job on its own line. Exits 1 when a
# ratio is above its bound (3 for each). BUILD_DIR overrides the build folder
# (build/bench).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build/bench}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPAVORIN_BENCH=ON -DPAVORIN_TESTS=OFF -DPAVORIN_SANITIZE=OFF >/dev/null
cmake --build "$build" --target registers_bench -- -j4 >/dev/null

results=$(mktemp)
trap 'rm -f "$results"' EXIT
"$build/bench/registers/registers_bench" --benchmark_out="$results" --benchmark_out_format=csv "$@"

awk -F, -v bounds="complete_all 3 complete_station 3 purge 3 cascade 3 coordinate_run 3 break_point_run 3" \
    -f "$root/bench/ratios.awk" "$results"
