#!/usr/bin/env bash
# Builds the project and runs every test. The tests start their own private MariaDB server
# (scripts/db-start.sh) in the build folder and stop it at the end.
#   scripts/test.sh [extra ctest arguments]
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${HIPICO_BUILD:-$raiz/build}
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"
# Start from a clean test server every run.
"$raiz/scripts/db-stop.sh" "$build/prueba-bd" --purge
cd "$build"
trabajos=$(( $(nproc) * 2 ))
ctest --output-on-failure -j "$trabajos" --timeout 600 "$@"
