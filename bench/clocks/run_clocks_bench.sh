#!/bin/sh
# Builds the clocks benchmark (Release, no sanitizers): clock files of three makers
# read into the clock table. Runs it and prints the store/raw SQLite time ratio of
# each reader on its own line. Exits 1 when a ratio is above 3. BUILD_DIR
# overrides the build folder (build/bench); other arguments go to the program.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/bench/run_common.sh"

build_run_check clocks "clock_bench" \
    "tipes2 3 benzing 3 briconxml 3" "$@"
