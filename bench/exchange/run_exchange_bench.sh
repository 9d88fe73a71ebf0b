#!/bin/sh
# Builds the exchange benchmark (Release, no sanitizers), runs it, and prints the
# store/raw SQLite time ratio of exporting a season, of staging it for one e-mail,
# of importing a member file, a bird register file and a member file of the
# earlier edition, and of merging thirty club race files and an earlier-edition
# race file into a division's race, each on its own line; and the growth of each
# import and merge from a quarter of its size. Exits 1 when a figure is above its bound (3 for each
# ratio). BUILD_DIR overrides the build folder (build/bench).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/bench/run_common.sh"

build_benchmarks exchange_bench
run_benchmark exchange/exchange_bench "$@"

growth="member_file member_file_quarter/store member_file/store"
growth="$growth bird_file bird_file_quarter/store bird_file/store"
growth="$growth earlier_member_file earlier_member_file_quarter/store earlier_member_file/store"
growth="$growth race_merge race_merge_quarter/store race_merge/store"
growth="$growth earlier_race_file earlier_race_file_quarter/store earlier_race_file/store"
bounds="export 3 stage 3 member_file 3 bird_file 3 earlier_member_file 3 race_merge 3 earlier_race_file 3"
awk -F, -v bounds="$bounds" -v growth="$growth" \
    -f "$root/bench/ratios.awk" "$results"
