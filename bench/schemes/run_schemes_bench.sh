#!/bin/sh
# Builds the schemes benchmark (Release, no sanitizers), runs it, and prints the
# schemes/raw SQLite time ratio of each comparison on its own line: one engine run
# "Recalculate All Schemes", the points schemes' pass and the competitions'
# passes. Exits 1 when a ratio is above its bound (3 each).
# BUILD_DIR overrides the build folder (build/bench).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/bench/run_common.sh"

build_run_check schemes "schemes_bench" \
    "engine_run 3 recalculate_all 3 scheme_pass 3 competitions 3" "$@"
