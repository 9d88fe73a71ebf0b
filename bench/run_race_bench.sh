#!/bin/sh
# Builds the race benchmark (Release, no sanitizers), runs it, and prints the
# race library/raw SQLite time ratio of each renumbering on its own line. Exits 1
# when a ratio is above 3. BUILD_DIR overrides the build folder (build/bench).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/run_common.sh"

build_benchmarks race_bench
run_benchmark race/race_bench "$@"

awk -F, -v bounds="from_empty 3 new_fastest 3 new_slowest 3" -f "$root/bench/ratios.awk" "$results"
