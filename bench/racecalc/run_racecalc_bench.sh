#!/bin/sh
# Builds the race calculation's benchmarks (Release, no sanitizers): the clock
# files read into the clock table, and the clock table imported into the races.
# Runs both programs and prints the store/raw SQLite time ratio of each job on its
# own line. Exits 1 when a ratio is above 3. BUILD_DIR overrides the build folder
# (build/bench); other arguments go to both programs.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build/bench}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPAVORIN_BENCH=ON -DPAVORIN_TESTS=OFF -DPAVORIN_SANITIZE=OFF >/dev/null
cmake --build "$build" --target clock_bench import_bench -- -j4 >/dev/null

results=$(mktemp)
import=$(mktemp)
trap 'rm -f "$results" "$import"' EXIT
"$build/bench/racecalc/clock_bench" --benchmark_out="$results" --benchmark_out_format=csv "$@"
"$build/bench/racecalc/import_bench" --benchmark_out="$import" --benchmark_out_format=csv "$@"
cat "$import" >> "$results"

awk -F, -v bounds="tipes2 3 benzing 3 briconxml 3 clock_import 3" -f "$root/bench/ratios.awk" "$results"
