#!/bin/sh
# Builds the results benchmarks (Release, no sanitizers), runs them, and prints the
# results/raw SQLite time ratio of each comparison on its own line: the combine
# and the club reports, the rendering of a 20,000-row sheet against twenty of a
# 1,000-row one (flat in size: near 1), the print options' preparation, "Effect
# Changes Made", the race picker's refresh, the export of a 20,000-row sheet to
# .txt, .csv and .htm, a club's separate page of a 20,000-bird race with pools
# and nominations apart, one member's certificate over 30 settled races, a club's
# distance sheet and a year extracted from a race, the year book's import of 30
# clubs' race files of 1,000 birds and its result document of those 30,000 rows;
# and the growth from a quarter of their size of eight of them: the print
# options' three jobs, the export, the separate page and the printing menu's
# three. Exits 1 when a figure is above its bound (3 each, growth 1.3).
# BUILD_DIR overrides the build folder (build/bench).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/bench/run_common.sh"

programs="results_bench print_options_bench result_files_bench separate_page_bench printing_menu_bench yearbook_bench"
# shellcheck disable=SC2086 # the names split into targets
build_benchmarks $programs
for program in $programs; do
    run_benchmark "results/$program" "$@"
done

growth="prepare prepare_quarter/store prepare/store"
growth="$growth effect_changes effect_changes_quarter/store effect_changes/store"
growth="$growth refresh_flags refresh_flags_quarter/store refresh_flags/store"
growth="$growth export export_quarter/store export/store"
growth="$growth separate_page separate_page_quarter/store separate_page/store"
growth="$growth certificate certificate_quarter/store certificate/store"
growth="$growth distance_sheet distance_sheet_quarter/store distance_sheet/store"
growth="$growth extraction extraction_quarter/store extraction/store"
bounds="combine 3 club 3 render 3 prepare 3 effect_changes 3 refresh_flags 3 export 3 separate_page 3"
bounds="$bounds certificate 3 distance_sheet 3 extraction 3 yearbook_import 3 yearbook_document 3"
awk -F, -v bounds="$bounds" -v growth="$growth" -f "$root/bench/ratios.awk" "$results"
