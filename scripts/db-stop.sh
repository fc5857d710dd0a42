#!/usr/bin/env bash
# Stops the private MariaDB server started by db-start.sh for DATADIR.
#   scripts/db-stop.sh DATADIR [--purge]
set -uo pipefail
datadir=${1:?usage: db-stop.sh DATADIR [--purge]}
pidf="$datadir/mysqld.pid"
if [ -f "$pidf" ]; then
    pid=$(cat "$pidf")
    kill "$pid" 2>/dev/null
    for _ in $(seq 1 300); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null
fi
[ "${2:-}" = "--purge" ] && rm -rf "$datadir"
exit 0
