#!/bin/sh
# Builds the league benchmark (Release, no sanitizers), runs it, and prints the
# league/raw SQLite time ratio of each comparison on its own line. Exits 1 when a
# ratio is above its bound. BUILD_DIR overrides the build folder (build/bench).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build/bench}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPAVORIN_BENCH=ON -DPAVORIN_TESTS=OFF -DPAVORIN_SANITIZE=OFF >/dev/null
cmake --build "$build" --target league_bench -- -j4 >/dev/null

results=$(mktemp)
trap 'rm -f "$results"' EXIT
"$build/bench/league/league_bench" --benchmark_out="$results" --benchmark_out_format=csv "$@"

# CSV rows: "name",iterations,real_time,cpu_time,time_unit,...; the runs report "_min".
awk -F, '
    function ns(t, unit) { return unit == "s" ? t * 1e9 : unit == "ms" ? t * 1e6 : unit == "us" ? t * 1e3 : t }
    $1 ~ /_min"$/ {
        name = $1; gsub(/"/, "", name); sub(/\/iterations:.*/, "", name)
        time[name] = ns($3, $5)
    }
    END {
        split("settled 3 sums 3", bounds, " ")
        bad = 0
        for (i = 1; i in bounds; i += 2) {
            what = bounds[i]; bound = bounds[i + 1]
            if (!((what "/store") in time) || !((what "/raw") in time) || time[what "/raw"] == 0) {
                print what "_ratio missing"; bad = 1; continue
            }
            ratio = time[what "/store"] / time[what "/raw"]
            printf "%s_ratio %.1f\n", what, ratio
            if (ratio > bound) { over = over what "_ratio is above " bound "\n"; bad = 1 }
        }
        printf "%s", over > "/dev/stderr"
        exit bad
    }' "$results"
