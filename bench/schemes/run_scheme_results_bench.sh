#!/bin/sh
# Builds the scheme results benchmark (Release, no sanitizers), runs it, and
# prints the store/raw SQLite time ratio of each build of the results window: the
# points sheet in whole numbers and in real values, the averages list and a UPR
# ace list. Exits 1 when a ratio is above its bound (3 each).
# BUILD_DIR overrides the build folder (build/bench).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/bench/run_common.sh"

build_run_check schemes "scheme_results_bench" \
    "points_sheet_integer 3 points_sheet_float 3 averages_list 3 upr_ace_list 3" "$@"
