#!/bin/sh
# Builds the clocks benchmark (Release, no sanitizers): clock files of three makers
# read into the clock table. Runs it and prints the store/raw SQLite time ratio of
# each reader on its own line. Exits 1 when a ratio is above 3. BUILD_DIR
# overrides the build folder (build/bench); other arguments go to the program.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/bench/run_common.sh"

build_benchmarks clock_bench
run_benchmark clocks/clock_bench "$@"

awk -F, -v bounds="tipes2 3 benzing 3 briconxml 3" -f "$root/bench/ratios.awk" "$results"
