#!/usr/bin/env bash
# sysbench's oltp_insert against a private server started as the benchmarks start theirs
# (scripts/db-start.sh --rapido: the thread pool, commits flushed about once a second), at the
# concurrencies bench_boleto sells at, so that its sale rate can be compared with a plain
# one-row insert in autocommit on the same machine in the same hour.
#   bench/sysbench_insert.sh BUILDDIR [SECONDS] [THREADS...]
# Defaults: 10 seconds each at 1, 8, 32 and 200 threads. Needs `sysbench` (Debian package
# `sysbench`; a benchmark tool only, not a dependency of the program).
# HIPICO_BENCH_NUCLEOS_SERVIDOR / HIPICO_BENCH_NUCLEOS_VENTANILLAS pin the server and sysbench
# as they pin bench_boleto's server and windows. The password of the server's account goes to
# sysbench in an option file readable by its owner only, never on a command line.
set -euo pipefail

build=${1:?usage: sysbench_insert.sh BUILDDIR [SECONDS] [THREADS...]}
shift
segundos=${1:-10}
[ $# -gt 0 ] && shift
hilos=("$@")
[ ${#hilos[@]} -eq 0 ] && hilos=(1 8 32 200)

aqui=$(cd "$(dirname "$0")/.." && pwd)
carpeta="$(cd "$build" && pwd)/bench-sysbench-bd"
command -v sysbench >/dev/null || { echo "sysbench_insert: sysbench is not installed" >&2; exit 1; }

"$aqui/scripts/db-start.sh" "$carpeta" --rapido >/dev/null
trap '"$aqui/scripts/db-stop.sh" "$carpeta" >/dev/null 2>&1 || true' EXIT
cliente=(mariadb --defaults-extra-file="$carpeta/admin.cnf")

if [ -n "${HIPICO_BENCH_NUCLEOS_SERVIDOR:-}" ]; then
    taskset -a -p -c "$HIPICO_BENCH_NUCLEOS_SERVIDOR" "$(cat "$carpeta/mysqld.pid")" >/dev/null
    nucleos=0
    IFS=, read -ra tramos <<<"$HIPICO_BENCH_NUCLEOS_SERVIDOR"
    for t in "${tramos[@]}"; do
        if [[ $t == *-* ]]; then nucleos=$((nucleos + ${t#*-} - ${t%-*} + 1)); else nucleos=$((nucleos + 1)); fi
    done
    "${cliente[@]}" -e "SET GLOBAL thread_pool_size = $nucleos"
fi
fijar=()
[ -n "${HIPICO_BENCH_NUCLEOS_VENTANILLAS:-}" ] && fijar=(taskset -c "$HIPICO_BENCH_NUCLEOS_VENTANILLAS")

"${cliente[@]}" -e "DROP DATABASE IF EXISTS sbtest; CREATE DATABASE sbtest"
opciones="$carpeta/sysbench.cfg"
(umask 077 && printf 'mysql-host=127.0.0.1\nmysql-port=%s\nmysql-user=hipico_admin\nmysql-password=%s\nmysql-db=sbtest\n' \
    "$(cat "$carpeta/port")" "$(cat "$carpeta/admin.pass")" >"$opciones")

sysbench --config-file="$opciones" oltp_insert --tables=1 --table-size=100000 prepare >/dev/null
for n in "${hilos[@]}"; do
    salida=$("${fijar[@]}" sysbench --config-file="$opciones" oltp_insert --tables=1 \
        --table-size=100000 --threads="$n" --time="$segundos" --report-interval=0 \
        --percentile=95 run)
    tps=$(sed -n 's/.*transactions: *[0-9]* *(\([0-9.]*\) per sec.*/\1/p' <<<"$salida")
    p95=$(sed -n 's/.*95th percentile: *\([0-9.]*\).*/\1/p' <<<"$salida")
    printf 'oltp_insert threads=%s inserts/s=%s p95_ms=%s load=%s\n' "$n" "$tps" "$p95" \
        "$(cut -d' ' -f1 /proc/loadavg)"
done
