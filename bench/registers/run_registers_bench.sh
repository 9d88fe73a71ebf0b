#!/bin/sh
# Builds the registers benchmarks (Release, no sanitizers): the member register's
# jobs, the distance runs, the bird register's, the pre-race capture's and
# basketing's. Runs the four programs and prints the registers/raw SQLite time
# ratio of each job on its own line, and the growth of the member-number cascade
# from a quarter of the settled races' rows. Exits 1 when a figure is above its
# bound (3 for each ratio). BUILD_DIR overrides the build folder (build/bench);
# other arguments go to every benchmark program.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/bench/run_common.sh"

programs="registers_bench birds_bench capture_bench basket_bench"
# shellcheck disable=SC2086 # the names split into targets
build_benchmarks $programs
for program in $programs; do
    run_benchmark "registers/$program" "$@"
done

bounds="complete_all 3 complete_station 3 purge 3 cascade 3 coordinate_run 3 break_point_run 3 bird_add 3"
bounds="$bounds bird_code_only 3 bird_change 3 bird_rows 3 bird_transfer 3 prerace_capture 3 basketing 3 basket_list 3"
awk -F, -v bounds="$bounds" -v growth="cascade cascade_quarter/store cascade/store" \
    -f "$root/bench/ratios.awk" "$results"
