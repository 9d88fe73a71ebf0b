#!/bin/sh
# Builds the registers benchmarks (Release, no sanitizers): the member register's
# jobs and the bird register's. Runs both and prints the registers/raw SQLite time
# ratio of each job on its own line. Exits 1 when a ratio is above its bound (3 for
# each). BUILD_DIR overrides the build folder (build/bench); other arguments go to
# both benchmark programs.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build/bench}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPAVORIN_BENCH=ON -DPAVORIN_TESTS=OFF -DPAVORIN_SANITIZE=OFF >/dev/null
cmake --build "$build" --target registers_bench birds_bench -- -j4 >/dev/null

results=$(mktemp)
birds=$(mktemp)
trap 'rm -f "$results" "$birds"' EXIT
"$build/bench/registers/registers_bench" --benchmark_out="$results" --benchmark_out_format=csv "$@"
"$build/bench/registers/birds_bench" --benchmark_out="$birds" --benchmark_out_format=csv "$@"
cat "$birds" >> "$results"

# CSV rows: "name",iterations,real_time,cpu_time,time_unit,...; each job reports "_min".
awk -F, '
    function ns(t, unit) { return unit == "s" ? t * 1e9 : unit == "ms" ? t * 1e6 : unit == "us" ? t * 1e3 : t }
    $1 ~ /_min"$/ {
        name = $1; gsub(/"/, "", name); sub(/\/iterations:.*/, "", name)
        time[name] = ns($3, $5)
    }
    END {
        split("complete_all 3 complete_station 3 purge 3 cascade 3 " \
              "bird_add 3 bird_code_only 3 bird_change 3 bird_rows 3 bird_transfer 3", bounds, " ")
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
