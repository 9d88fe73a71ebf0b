#!/bin/sh
# Builds the league benchmark (Release, no sanitizers), runs it, and prints the
# league/raw SQLite time ratio of each comparison on its own line. Exits 1 when a
# ratio is above its bound. BUILD_DIR overrides the build folder (build/bench).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/bench/run_common.sh"

build_run_check league "league_bench" \
    "settled 3 sums 3" "$@"
