#!/bin/sh
# Builds the clock benchmark (Release, no sanitizers), runs it, and prints the
# store/raw SQLite time ratio of each clock file on its own line. Exits 1 when a
# ratio is above 3. BUILD_DIR overrides the build folder (build/bench).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build/bench}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPAVORIN_BENCH=ON -DPAVORIN_TESTS=OFF -DPAVORIN_SANITIZE=OFF >/dev/null
cmake --build "$build" --target clock_bench -- -j4 >/dev/null

results=$(mktemp)
trap 'rm -f "$results"' EXIT
"$build/bench/racecalc/clock_bench" --benchmark_out="$results" --benchmark_out_format=csv "$@"

awk -F, -v bounds="tipes2 3 benzing 3 briconxml 3" -f "$root/bench/ratios.awk" "$results"
