#!/usr/bin/env bash
# Builds the project and runs every test. The tests start their own private MariaDB server
# (scripts/db-start.sh) in the build folder and stop it at the end.
#   scripts/test.sh [extra ctest arguments]
# HIPICO_SIN_SIMBOLOS=1 builds without debugging symbols and without the compiler cache: a
# fresh machine (CI) then needs about a quarter of the disk.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${HIPICO_BUILD:-$raiz/build}
opciones=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [[ ${HIPICO_SIN_SIMBOLOS:-0} == 1 ]]; then
    opciones+=("-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG")
    export CCACHE_DISABLE=1
fi
cmake -S "$raiz" -B "$build" -G Ninja "${opciones[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)"
# Start from a clean test server every run.
"$raiz/scripts/db-stop.sh" "$build/prueba-bd" --purge
cd "$build"
trabajos=$(( $(nproc) * 2 ))
ctest --output-on-failure -j "$trabajos" --timeout 600 "$@"
