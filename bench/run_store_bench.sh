#!/bin/sh
# Builds the store benchmarks (Release, no sanitizers), runs them, and prints the
# store/raw SQLite time ratio of each comparison on its own line: appending
# against raw committing each row (bound 1.5), walking and exact key searches
# (1.3), a find then a next (2). Exits 1 when a ratio is above its bound. For
# reference it prints the append against raw committing once for all rows.
# BUILD_DIR overrides the build folder (build/bench).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/run_common.sh"

build_benchmarks store_bench
run_benchmark store_bench "$@"

status=0
awk -F, -v bounds="append 1.5 walk 1.3 findkey 1.3 findnext 2" -f "$root/bench/ratios.awk" "$results" || status=1
# For reference: the store's append against raw SQLite committing once for every row, the floor.
awk -F, '
    function ns(t, unit) { return unit == "s" ? t * 1e9 : unit == "ms" ? t * 1e6 : unit == "us" ? t * 1e3 : t }
    $1 ~ /_min"$/ { name = $1; gsub(/"/, "", name); sub(/\/iterations:.*/, "", name); time[name] = ns($3, $5) }
    END {
        if (("append/store" in time) && time["append_batched/raw"] > 0)
            printf "append_batched_ratio %.1f\n", time["append/store"] / time["append_batched/raw"]
    }' "$results"
exit $status
