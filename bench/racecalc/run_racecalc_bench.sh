#!/bin/sh
# Builds the race calculation's benchmarks (Release, no sanitizers): the race
# entry's picking of a race, entering of a member, recalculating of the race and
# deleting of a bird; and the clock table imported into the races. Runs the two
# programs and prints the store/raw SQLite time ratio of each job on its own line.
# Exits 1 when a ratio is above 3. BUILD_DIR overrides the build folder
# (build/bench); other arguments go to every program.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/bench/run_common.sh"

build_run_check racecalc "race_entry_bench import_bench" \
    "select_race 3 load_member 3 recalc_race 3 delete_bird 3 clock_import 3" "$@"
