#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it in the current folder,
# which becomes the program's base folder for its data: start it from a data
# folder of its own, not from the checkout.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPAVORIN_TESTS=OFF
cmake --build "$here/build/release" --target pavorin
exec "$here/build/release/pavorin"
