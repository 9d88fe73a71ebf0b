# Reads Google Benchmark CSV output and prints, for each name of `bounds`
# ("name bound name bound ..."), the time ratio name/store over name/raw as
# "<name>_ratio <r>", one per line; and for each triple of `growth` ("label
# small large ..."), where the large run does four times the small run's work,
# "<label>_growth <g>" with g = time(large) / (4 x time(small)), bound 1.3: a
# job that stays linear in its size reads about 1. The big runs report their
# fastest pass as "_min"; exits 1 when a figure is missing or above its bound.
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
    n = split(growth, g, " ")
    for (i = 1; i + 2 <= n; i += 3) {
        what = g[i]; small = g[i + 1]; large = g[i + 2]
        if (!(small in time) || !(large in time) || time[small] == 0) {
            print what "_growth missing"; bad = 1; continue
        }
        rate = time[large] / (4 * time[small])
        printf "%s_growth %.2f\n", what, rate
        if (rate > 1.3) { over = over what "_growth is above 1.3\n"; bad = 1 }
    }
    printf "%s", over > "/dev/stderr"
    exit bad
}
