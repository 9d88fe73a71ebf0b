#!/bin/sh
# Builds the scheme list benchmark (Release, no sanitizers), runs it, and prints
# the store/raw SQLite time ratio of each comparison: deleting a scheme, the
# one-bird averages lists and a saved group of members. Exits 1 when a ratio is
# above its bound (3 each).
# BUILD_DIR overrides the build folder (build/bench).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/bench/run_common.sh"

build_run_check schemes "scheme_lists_bench" \
    "delete_scheme 3 one_bird_averages 3 member_group 3" "$@"
