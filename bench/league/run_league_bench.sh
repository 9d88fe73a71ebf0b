#!/bin/sh
# Builds the league benchmark (Release, no sanitizers), runs it, and prints the
# league/raw SQLite time ratio of each comparison on its own line, and the step's
# growth from a quarter of the season's birds. Exits 1 when a figure is above its
# bound. BUILD_DIR overrides the build folder (build/bench).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/bench/run_common.sh"

build_benchmarks league_bench
run_benchmark league/league_bench "$@"

awk -F, -v bounds="settled 3 sums 3" -v growth="settled settled_quarter/store settled/store" \
    -f "$root/bench/ratios.awk" "$results"
