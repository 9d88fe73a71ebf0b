#!/bin/sh
# Builds the registers benchmarks (Release, no sanitizers): the member register's
# jobs, the distance runs and the bird register's. Runs both programs and prints
# the registers/raw SQLite time ratio of each job on its own line. Exits 1 when a
# ratio is above its bound (3 for each). BUILD_DIR overrides the build folder
# (build/bench); other arguments go to both benchmark programs.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build/bench}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPAVORIN_BENCH=ON -DPAVORIN_TESTS=OFF -DPAVORIN_SANITIZE=OFF >/dev/null
cmake --build "$build" --target registers_bench birds_bench -- -j4 >/dev/null

results=$(mktemp)
birds=$(mktemp)
trap 'rm -f "$results" "$birds"' EXIT
"$build/bench/registers/registers_bench" --benchmark_out="$results" --benchmark_out_format=csv "$@"
"$build/bench/registers/birds_bench" --benchmark_out="$birds" --benchmark_out_format=csv "$@"
cat "$birds" >> "$results"

awk -F, -v bounds="complete_all 3 complete_station 3 purge 3 cascade 3 coordinate_run 3 break_point_run 3 bird_add 3 bird_code_only 3 bird_change 3 bird_rows 3 bird_transfer 3" \
    -f "$root/bench/ratios.awk" "$results"
