#!/usr/bin/env bash
# Stops the private MariaDB server started by db-start.sh for DATADIR, and the local
# public-address service that run-local.sh may have left running beside it.
#   scripts/db-stop.sh DATADIR [--purge]
set -uo pipefail
datadir=${1:?usage: db-stop.sh DATADIR [--purge]}
purgar=0
[ "${2:-}" = "--purge" ] && purgar=1

# Ends a process whose pid is in a file and waits for it (at most 30 s, then kills it).
parar() { # PIDFILE
    local pid
    pid=$(cat "$1" 2>/dev/null) || return 1
    [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 1
    kill "$pid" 2>/dev/null
    for _ in $(seq 1 300); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null
    return 0
}

if [ ! -d "$datadir" ]; then
    if [ "$purgar" = 1 ]; then
        exit 0 # nothing to stop or remove
    fi
    echo "db-stop: $datadir does not exist" >&2
    exit 1
fi

estado=0
if parar "$datadir/mysqld.pid"; then
    echo "db-stop: server of $datadir stopped"
elif [ "$purgar" = 0 ]; then
    echo "db-stop: no server running for $datadir" >&2
    estado=1
fi
if parar "$datadir/ip.pid"; then
    echo "db-stop: local public-address service stopped"
fi
# The port stays: db-start.sh starts the service on it again while the settings name it.
rm -f "$datadir/ip.pid"
[ "$purgar" = 1 ] && rm -rf "$datadir"
exit $estado
