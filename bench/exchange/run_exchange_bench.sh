#!/bin/sh
# Builds the exchange benchmark (Release, no sanitizers), runs it, and prints the
# store/raw SQLite time ratio of exporting a season and of staging it for one
# e-mail, each on its own line. Exits 1 when a ratio is above its bound. BUILD_DIR
# overrides the build folder (build/bench).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/bench/run_common.sh"

build_run_check exchange "exchange_bench" \
    "export 3 stage 3" "$@"
