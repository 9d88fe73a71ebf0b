# Reads Google Benchmark CSV output and prints, for each name of `bounds`
# ("name bound name bound ..."), the time ratio name/store over name/raw as
# "<name>_ratio <r>", one per line. The big runs report their fastest pass as
# "_min"; exits 1 when a ratio is missing or above its bound.
function ns(t, unit) { return unit == "s" ? t * 1e9 : unit == "ms" ? t * 1e6 : unit == "us" ? t * 1e3 : t }
# CSV rows: "name",iterations,real_time,cpu_time,time_unit,...
$1 ~ /_min"$/ {
    name = $1; gsub(/"/, "", name); sub(/\/iterations:.*/, "", name)
    time[name] = ns($3, $5)
}
END {
    n = split(bounds, b, " ")
    bad = 0
    for (i = 1; i < n; i += 2) {
        what = b[i]; bound = b[i + 1]
        if (!((what "/store") in time) || !((what "/raw") in time) || time[what "/raw"] == 0) {
            print what "_ratio missing"; bad = 1; continue
        }
        ratio = time[what "/store"] / time[what "/raw"]
        printf "%s_ratio %.1f\n", what, ratio
        if (ratio > bound) { over = over what "_ratio is above " bound "\n"; bad = 1 }
    }
    printf "%s", over > "/dev/stderr"
    exit bad
}
