#!/bin/sh
# Builds the results benchmark (Release, no sanitizers), runs it, and prints the
# results/raw SQLite time ratio of each comparison on its own line: the combine
# and the club reports, and the rendering of a 20,000-row sheet against twenty
# of a 1,000-row one (flat in size: near 1). Exits 1 when a ratio is above its
# bound. BUILD_DIR overrides the build folder (build/bench).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/bench/run_common.sh"

build_benchmarks results_bench
run_benchmark results/results_bench "$@"

awk -F, -v bounds="combine 3 club 3 render 3" -f "$root/bench/ratios.awk" "$results"
