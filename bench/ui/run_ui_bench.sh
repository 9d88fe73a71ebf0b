#!/bin/sh
# Builds the grid benchmark (Release, no sanitizers), runs it, and prints two
# ratios: how much more an edit costs over 20,000 rows than over 1,000, set
# against how much more raw SQLite's keyed update of the same row costs there
# (bound 1.2: the grid adds no cost that grows with the table; SQLite's own
# deeper indexes and larger fold-backs make both grow), and the grid against raw
# over 20,000 rows (bound 3). Exits 1 when a ratio is above its bound. Before
# them it prints the two growths the first ratio sets against each other,
# grid_growth and raw_growth: the time over 20,000 rows over the time over 1,000,
# with no bound of their own. Then, for a shown grid of ten columns, one cell's
# change against a whole reload over 5,000 rows (bound 0.1: a change measures its
# own row, not the grid) and the change's growth from 5,000 to 20,000 rows
# (bound 1.5: a change costs no more over the larger table, but for the store's
# own write).
# BUILD_DIR overrides the build folder (build/bench).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/bench/run_common.sh"

build_benchmarks grid_bench
run_benchmark ui/grid_bench "$@"

# CSV rows: "name",iterations,real_time,cpu_time,time_unit,...; each run reports "_min".
awk -F, '
    function ns(t, unit) { return unit == "s" ? t * 1e9 : unit == "ms" ? t * 1e6 : unit == "us" ? t * 1e3 : t }
    $1 ~ /_min"$/ {
        name = $1; gsub(/"/, "", name); sub(/\/repeats:.*/, "", name)
        time[name] = ns($3, $5)
    }
    END {
        if (time["edit/grid/1000"] > 0 && time["edit/raw/1000"] > 0 && time["edit/raw/20000"] > 0) {
            time["grid_growth"] = time["edit/grid/20000"] / time["edit/grid/1000"]
            time["raw_growth"] = time["edit/raw/20000"] / time["edit/raw/1000"]
            printf "grid_growth %.2f\nraw_growth %.2f\n", time["grid_growth"], time["raw_growth"]
        }
        # ratio name, numerator, denominator, bound
        split("grid_scale_ratio grid_growth raw_growth 1.2 " \
              "grid_raw_ratio edit/grid/20000 edit/raw/20000 3 " \
              "change_reload_ratio change/shown/5000 reload/shown/5000 0.1 " \
              "change_growth change/shown/20000 change/shown/5000 1.5", r, " ")
        bad = 0
        for (i = 1; i in r; i += 4) {
            what = r[i]; num = r[i + 1]; den = r[i + 2]; bound = r[i + 3]
            if (!(num in time) || !(den in time) || time[den] == 0) {
                print what " missing"; bad = 1; continue
            }
            ratio = time[num] / time[den]
            printf "%s %.2f\n", what, ratio
            if (ratio > bound) { over = over what " is above " bound "\n"; bad = 1 }
        }
        printf "%s", over > "/dev/stderr"
        exit bad
    }' "$results"
