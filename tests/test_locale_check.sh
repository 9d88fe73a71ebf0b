#!/usr/bin/env bash
# The test script's locales made or found under LC_ALL and LC_NUMERIC exported, as
# containers and CI images set them: both are then there, with their decimal
# comma, and nothing but LANG decides the tests' desktop language.
set -euo pipefail
. "$1"
export LC_ALL=C.UTF-8 LC_NUMERIC=C LC_CTYPE=C
scratch=$(mktemp -d)
export TMPDIR=$scratch
trap 'rm -rf "$scratch"' EXIT
make_test_locales
for variable in LC_ALL LC_NUMERIC LC_CTYPE; do
  if [ -n "${!variable+x}" ]; then
    echo "$variable is still set after make_test_locales" >&2
    exit 1
  fi
done
for name in fr_CA.UTF-8 tr_TR.UTF-8; do
  point=$(LANG=$name locale decimal_point)
  if [ "$point" != "," ]; then
    echo "$name writes the decimal point as '$point'" >&2
    exit 1
  fi
done
echo "both locales are there, with their decimal comma"
