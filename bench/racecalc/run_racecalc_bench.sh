#!/bin/sh
# Builds the race calculation's benchmarks (Release, no sanitizers): the race
# entry's picking of a race, entering of a member, recalculating of the race and
# deleting of a bird; and the clock table imported into the races. Runs the two
# programs and prints the store/raw SQLite time ratio of each job on its own line
# (bound 3, the clock import 2), and the growth of the recalculation and of the
# clock import from a quarter of their members. Exits 1 when a figure is above
# its bound. BUILD_DIR overrides the build folder (build/bench); other arguments
# go to every program.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/bench/run_common.sh"

programs="race_entry_bench import_bench"
# shellcheck disable=SC2086 # the names split into targets
build_benchmarks $programs
for program in $programs; do
    run_benchmark "racecalc/$program" "$@"
done

growth="recalc_race recalc_race_quarter/store recalc_race/store"
growth="$growth clock_import clock_import_quarter/store clock_import/store"
awk -F, -v bounds="select_race 3 load_member 3 recalc_race 3 delete_bird 3 clock_import 2" \
    -v growth="$growth" -f "$root/bench/ratios.awk" "$results"
