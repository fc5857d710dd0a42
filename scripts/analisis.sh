#!/usr/bin/env bash
# Static analysis of the sources with cppcheck: warnings, performance and portability.
# Fails on any finding. A false finding is suppressed where it stands, with its reason on
# the line above:  // cppcheck-suppress <id>
#   scripts/analisis.sh
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"
cppcheck --std=c++20 --library=qt -I src \
    --enable=warning,performance,portability \
    --inline-suppr --error-exitcode=1 -j "$(nproc)" -q \
    --template='{file}:{line}: {severity} ({id}): {message}' \
    src
