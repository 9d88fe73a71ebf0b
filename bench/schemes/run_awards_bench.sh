#!/bin/sh
# Builds the award benchmark (Release, no sanitizers), runs it, and prints the
# store/raw SQLite time ratio of each comparison on its own line: the two award
# passes and the summaries of the fullest bird and loft tables. Exits 1 when a
# ratio is above its bound (3 each).
# BUILD_DIR overrides the build folder (build/bench).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/bench/run_common.sh"

build_run_check schemes "awards_bench" \
    "award_passes 3 bird_summary 3 loft_summary 3" "$@"
