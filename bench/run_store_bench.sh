#!/bin/sh
# Builds the store benchmarks (Release, no sanitizers), runs them, and prints the
# store/raw SQLite time ratio of each comparison on its own line. Exits 1 when a
# ratio is above its bound. BUILD_DIR overrides the build folder (build/bench).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/run_common.sh"

build_benchmarks store_bench
run_benchmark store_bench "$@"

status=0
awk -F, -v bounds="append 10 walk 3 findkey 3 findnext 3" -f "$root/bench/ratios.awk" "$results" || status=1
# For reference: raw SQLite committing each row alone, the floor for a post that is durable at once.
awk -F, '
    function ns(t, unit) { return unit == "s" ? t * 1e9 : unit == "ms" ? t * 1e6 : unit == "us" ? t * 1e3 : t }
    $1 ~ /_min"$/ { name = $1; gsub(/"/, "", name); sub(/\/iterations:.*/, "", name); time[name] = ns($3, $5) }
    END {
        if (("append_each_committed/raw" in time) && time["append/raw"] > 0)
            printf "append_floor_ratio %.1f\n", time["append_each_committed/raw"] / time["append/raw"]
    }' "$results"
exit $status
