#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, only
# those missing. xdg-utils brings xdg-open, through which the program hands mail
# links and its Word files to the desktop's programs; libacl reads and gives the
# ACLs a saved file keeps, and acl's setfacl is the way the program's refusals
# give to let a user outside a folder's group write it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
. "$here/scripts/apt_install.sh"
apt_install build-essential cmake ninja-build pkg-config \
  qt6-base-dev libgl-dev \
  libsqlite3-dev libshp-dev libzip-dev libacl1-dev libattr1-dev \
  libgtest-dev libgmock-dev libbenchmark-dev \
  poppler-utils mold fonts-liberation2 xdg-utils acl
