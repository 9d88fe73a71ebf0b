#!/bin/sh
# Builds the race benchmark (Release, no sanitizers), runs it, and prints the
# race library/raw SQLite time ratio of each renumbering on its own line (bounds
# 1.5 from empty positions, 3 after a new fastest bird, 2 after a new slowest
# bird), and the renumbering's growth from 5,000 to 20,000 birds. Exits 1 when a
# figure is above its bound. BUILD_DIR overrides the build folder (build/bench).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/run_common.sh"

build_benchmarks race_bench
run_benchmark race/race_bench "$@"

awk -F, -v bounds="from_empty 1.5 new_fastest 3 new_slowest 2" \
    -v growth="renumber from_empty_quarter/store from_empty/store" -f "$root/bench/ratios.awk" "$results"
