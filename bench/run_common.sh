# shellcheck shell=sh
# The rule for every raw baseline: the raw program uses the same layout, indexes
# and unit boundaries as the job, reads only the columns the job needs, keeps
# files open as long as the job could, commits exactly as often as the job
# must, and folds its logs back as often as the store does (raw_sql.cpp). A
# ratio against a baseline that does less (or more) work measures nothing.
#
# Sourced by the run_*.sh scripts once they have set `root` (the checkout): the
# benchmark programs built in Release without sanitizers into $build (BUILD_DIR,
# else build/bench), and their CSV output gathered in one file, $results, which
# goes at exit.
build=${BUILD_DIR:-$root/build/bench}
results=$(mktemp)
one=$(mktemp)
trap 'rm -f "$results" "$one"' EXIT

# build_benchmarks target...
build_benchmarks() {
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DPAVORIN_BENCH=ON -DPAVORIN_TESTS=OFF -DPAVORIN_SANITIZE=OFF >/dev/null
    cmake --build "$build" --target "$@" -- -j4 >/dev/null
}

# run_benchmark path [argument...]: runs $build/bench/<path> with the arguments and
# adds its CSV rows to $results.
run_benchmark() {
    program=$1
    shift
    "$build/bench/$program" --benchmark_out="$one" --benchmark_out_format=csv "$@"
    cat "$one" >> "$results"
}

# build_run_check folder "program..." "name bound ..." [argument...]: builds the
# folder's benchmark programs, runs each with the arguments, and prints each
# store/raw ratio against its bound (ratios.awk): the status is 1 when one is above.
build_run_check() {
    folder=$1
    programs=$2
    bounds=$3
    shift 3
    # shellcheck disable=SC2086 # the names split into targets
    build_benchmarks $programs
    for program in $programs; do
        run_benchmark "$folder/$program" "$@"
    done
    awk -F, -v bounds="$bounds" -f "$root/bench/ratios.awk" "$results"
}
