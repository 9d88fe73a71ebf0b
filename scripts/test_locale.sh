# shellcheck shell=bash
# Sourced by test.sh. The tests run on a Turkish desktop (LANG=tr_TR.UTF-8), which
# has a decimal comma and a dotted and a dotless i, so one run keeps out number
# texts and name matches that consult the locale; some tests also switch to French
# as Canada writes it (fr_CA.UTF-8).
# make_test_locales: unsets every LC_ variable, so that LANG decides as a desktop
# sets it, and makes sure both locales are there. Where the machine lacks either,
# both are made with localedef, from the definitions of Debian's locales package,
# into a folder of the run's own (no root needed) named by LOCPATH and left in
# test_locale_folder for the caller to remove. Returns 1, saying why, when they
# cannot be had.
test_locales_missing() {
  local name
  # LC_ALL or LC_NUMERIC, exported, would decide over LANG here.
  for name in fr_CA.UTF-8 tr_TR.UTF-8; do
    [ "$(env -u LC_ALL -u LC_NUMERIC LANG="$name" locale decimal_point 2>/dev/null)" = "," ] || return 0
  done
  return 1
}

make_test_locales() {
  local variable name
  for variable in $(compgen -e); do
    case $variable in LC_*) unset "$variable" ;; esac
  done
  unset LANGUAGE
  test_locale_folder=""
  if test_locales_missing; then
    test_locale_folder=$(mktemp -d "${TMPDIR:-/tmp}/pavorin-locales.XXXXXX")
    export LOCPATH=$test_locale_folder
    for name in fr_CA tr_TR; do
      # localedef exits non-zero on mere warnings: what counts is the locale it leaves.
      localedef -i "$name" -f UTF-8 "$LOCPATH/$name.UTF-8" >/dev/null 2>&1 || true
    done
    if test_locales_missing; then
      echo "The tests need the locales fr_CA.UTF-8 and tr_TR.UTF-8 (each with a decimal comma) and they could not be made with localedef (package locales)." >&2
      return 1
    fi
  fi
}
