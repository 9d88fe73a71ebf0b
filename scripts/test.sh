#!/usr/bin/env bash
# Installs what is missing, builds the program and its tests (not the benchmarks) with the
# sanitizers and runs every test headless.
# Each stage prints its time at its end: wall clock, and the CPU time of its processes.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
stage() {
  local name=$1
  shift
  local TIMEFORMAT="stage $name: %0R s wall, %0U s user, %0S s system"
  time "$@"
}
stage install-deps "$here/scripts/install-deps.sh"
# The word processor round trip (ctest label "soffice") needs LibreOffice's Writer,
# and the tests of folders as Windows writes them an NTFS image mounted through
# ntfs-3g; only the tests do, so they are installed here and not with the build's packages.
. "$here/scripts/apt_install.sh"
stage install-test-tools apt_install --no-install-recommends libreoffice-writer-nogui ntfs-3g locales
# The tests' desktop languages are made before the long build: a locale that
# cannot be had stops the run at once.
. "$here/scripts/test_locale.sh"
test_locale_folder=""
trap 'rm -rf ${test_locale_folder:+"$test_locale_folder"}' EXIT
make_test_locales
# Here a missing soffice fails the round trip instead of skipping it.
export PAVORIN_REQUIRE_SOFFICE=1
# And the full-disk tests on a small file system of their own (a tmpfs in a user
# and mount namespace of the test's) fail, with the reason, where none can be made.
export PAVORIN_REQUIRE_TMPFS=1
# So do the tests on an NTFS image where ntfs-3g cannot mount one.
export PAVORIN_REQUIRE_NTFS=1
stage configure cmake -S "$here" -B "$here/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPAVORIN_SANITIZE=ON \
  -DPAVORIN_TESTS=ON -DPAVORIN_UNITY=ON
stage build cmake --build "$here/build/test"
# The tests make thousands of small table files and SQLite syncs each commit: on a
# memory-backed folder the syncs cost nothing. Only where there is room (a
# container's /dev/shm can be 64 MB); a killed test's leftovers go at the end.
shm_free_kb=$(df -Pk /dev/shm 2>/dev/null | awk 'NR == 2 { print $4 }' || true)
shm_tmp=""
if [ -w /dev/shm ] && [ "${shm_free_kb:-0}" -ge 4194304 ]; then
  shm_tmp=$(mktemp -d /dev/shm/pavorin-tests.XXXXXX)
  export TMPDIR=$shm_tmp
fi
# Most tests start from an organisation with the catalogue applied (some 150
# table files): each test program applies it once a level into this folder and
# copies it from there.
PAVORIN_TEST_CATALOGUE_COPIES=$(mktemp -d "${TMPDIR:-/tmp}/pavorin-catalogue.XXXXXX")
export PAVORIN_TEST_CATALOGUE_COPIES
export LANG=tr_TR.UTF-8
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
stage ctest ctest --test-dir "$here/build/test" --output-on-failure -j "$(nproc)"
