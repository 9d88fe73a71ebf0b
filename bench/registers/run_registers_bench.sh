#!/bin/sh
# Builds the registers benchmarks (Release, no sanitizers): the member register's
# jobs, the distance runs, the bird register's, the pre-race capture's and
# basketing's. Runs the four programs and prints the registers/raw SQLite time
# ratio of each job on its own line. Exits 1 when a ratio is above its bound (3 for
# each). BUILD_DIR overrides the build folder (build/bench); other arguments go to
# every benchmark program.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/bench/run_common.sh"

build_run_check registers "registers_bench birds_bench capture_bench basket_bench" \
    "complete_all 3 complete_station 3 purge 3 cascade 3 coordinate_run 3 break_point_run 3 bird_add 3 bird_code_only 3 bird_change 3 bird_rows 3 bird_transfer 3 prerace_capture 3 basketing 3 basket_list 3" "$@"
