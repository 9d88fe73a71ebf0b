#!/bin/sh
# Builds the schemes benchmark (Release, no sanitizers), runs it, and prints the
# schemes/raw SQLite time ratio of each comparison on its own line: one engine run,
# "Recalculate All Schemes", the points schemes' pass and the competitions'
# passes; and the growth of the engine run and of the recalculation from a
# quarter of each race's birds. Exits 1 when a figure is above its bound (3 for
# each ratio). BUILD_DIR overrides the build folder (build/bench); other
# arguments go to the benchmark program.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/bench/run_common.sh"

build_benchmarks schemes_bench
run_benchmark schemes/schemes_bench "$@"

growth="engine_run engine_run_quarter/store engine_run/store"
growth="$growth recalculate_all recalculate_all_quarter/store recalculate_all/store"
awk -F, -v bounds="engine_run 3 recalculate_all 3 scheme_pass 3 competitions 3" -v growth="$growth" \
    -f "$root/bench/ratios.awk" "$results"
