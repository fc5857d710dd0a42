#!/usr/bin/env bash
# A three-node MariaDB Galera cluster on the loopback interface, for trying the program and its
# tests against a cluster on one PC.
#   scripts/galera-local.sh start DIR [--rapido]   starts (or completes) the cluster
#   scripts/galera-local.sh stop DIR               stops its nodes, the last one last
#   scripts/galera-local.sh status DIR             each node's port and state
# The nodes live in DIR/nodo1, DIR/nodo2 and DIR/nodo3, each a server folder as
# scripts/db-start.sh makes it (port, socket, admin.cnf, root.cnf, admin.pass), so that every
# tool that takes a server folder takes a node's. Node 1 is made by db-start.sh (its accounts
# and generated passwords); nodes 2 and 3 receive its data by an rsync state transfer when they
# join, and with it the same accounts. Every port is a free loopback one of its own, chosen on
# the first start and kept in DIR/puertos. --rapido flushes commits about once a second, as the
# tests' server does.
# Needs Debian's galera-4 and rsync.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
orden=${1:?usage: galera-local.sh start|stop|status DIR [--rapido]}
dir=${2:?usage: galera-local.sh start|stop|status DIR [--rapido]}
rapido=
[ "${3:-}" = "--rapido" ] && rapido=--rapido
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

proveedor=
for p in /usr/lib/galera/libgalera_smm.so /usr/lib/libgalera_smm.so \
    /usr/lib64/galera-4/libgalera_smm.so; do
    [ -f "$p" ] && { proveedor=$p; break; }
done

cliente=$(command -v mariadb || command -v mysql || echo /usr/bin/mariadb)
mysqld=$(command -v mariadbd || echo /usr/sbin/mariadbd)
[ -x "$mysqld" ] || mysqld=/usr/sbin/mysqld

vivo() { # NODE
    local pid
    pid=$(cat "$dir/nodo$1/mysqld.pid" 2>/dev/null) || return 1
    [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null
}

estado_nodo() { # NODE
    "$cliente" --defaults-extra-file="$dir/nodo$1/admin.cnf" -N -B \
        -e "SHOW STATUS LIKE 'wsrep_local_state_comment'" 2>/dev/null | cut -f2
}

case $orden in
status)
    for n in 1 2 3; do
        if vivo "$n"; then
            echo "nodo$n: 127.0.0.1:$(cat "$dir/nodo$n/port") $(estado_nodo "$n")"
        else
            echo "nodo$n: parado"
        fi
    done
    exit 0
    ;;
stop)
    # The last node to stop is the one that may start the cluster again (node 1).
    for n in 3 2 1; do
        [ -d "$dir/nodo$n" ] && "$raiz/scripts/db-stop.sh" "$dir/nodo$n" >/dev/null 2>&1 || true
    done
    echo "galera-local: cluster in $dir stopped"
    exit 0
    ;;
start) ;;
*)
    echo "usage: galera-local.sh start|stop|status DIR [--rapido]" >&2
    exit 2
    ;;
esac

if [ -z "$proveedor" ]; then
    echo "galera-local: the Galera library is missing (Debian package galera-4)" >&2
    exit 1
fi
command -v rsync >/dev/null || { echo "galera-local: rsync is missing" >&2; exit 1; }

# Twelve free loopback ports: for each node its SQL, group, incremental and state transfers.
if [ ! -s "$dir/puertos" ]; then
    python3 - >"$dir/puertos" <<'PY'
import socket
socks = []
for _ in range(12):
    s = socket.socket(); s.bind(("127.0.0.1", 0)); socks.append(s)
print(" ".join(str(s.getsockname()[1]) for s in socks))
for s in socks: s.close()
PY
fi
read -r -a p <"$dir/puertos"
sql=("${p[0]}" "${p[1]}" "${p[2]}")
grupo=("${p[3]}" "${p[4]}" "${p[5]}")
ist=("${p[6]}" "${p[7]}" "${p[8]}")
sst=("${p[9]}" "${p[10]}" "${p[11]}")
direccion="gcomm://127.0.0.1:${grupo[0]},127.0.0.1:${grupo[1]},127.0.0.1:${grupo[2]}"

opciones() { # NODE(0-based)
    local i=$1
    echo "--wsrep-on=ON --wsrep-provider=$proveedor --wsrep-cluster-name=hipico" \
        "--wsrep-cluster-address=$direccion --wsrep-node-name=nodo$((i + 1))" \
        "--wsrep-node-address=127.0.0.1:${grupo[$i]}" \
        "--wsrep-node-incoming-address=127.0.0.1:${sql[$i]}" \
        "--wsrep-provider-options=gmcast.listen_addr=tcp://127.0.0.1:${grupo[$i]};ist.recv_addr=127.0.0.1:${ist[$i]}" \
        "--wsrep-sst-method=rsync --wsrep-sst-receive-address=127.0.0.1:${sst[$i]}" \
        "--binlog-format=ROW --innodb-autoinc-lock-mode=2 --default-storage-engine=InnoDB" \
        "--wsrep-slave-threads=4"
}

esperar_sincronizado() { # NODE [PID: its server, before it writes its pid file]
    for _ in $(seq 1 600); do
        [ "$(estado_nodo "$1")" = Synced ] && return 0
        if [ -n "${2:-}" ]; then
            kill -0 "$2" 2>/dev/null || break
        else
            vivo "$1" || break
        fi
        sleep 0.2
    done
    echo "galera-local: node $1 did not join; see $dir/nodo$1/mysqld.log" >&2
    tail -n 30 "$dir/nodo$1/mysqld.log" "$dir/nodo$1/arranque.log" >&2 2>/dev/null || true
    exit 1
}

# Node 1: a server folder of db-start.sh. With no node running it starts a new cluster (its
# state file then allows it: it was the last to stop, or the cluster never ran).
if ! vivo 1; then
    nuevo=
    if ! vivo 2 && ! vivo 3; then
        nuevo=--wsrep-new-cluster
        estado="$dir/nodo1/data/grastate.dat"
        [ -f "$estado" ] && sed -i 's/^safe_to_bootstrap: 0/safe_to_bootstrap: 1/' "$estado"
    elif [ "$(id -u)" = 0 ]; then
        # It joins the running nodes and takes what it missed by the state transfer, as
        # nodes 2 and 3 do (see below): its folder is the transfer daemon's account's.
        chown -R nobody "$dir/nodo1/data"
    fi
    HIPICO_BD_OPCIONES="$(opciones 0) $nuevo ${HIPICO_BD_OPCIONES:-}" \
        "$raiz/scripts/db-start.sh" "$dir/nodo1" "${sql[0]}" $rapido >/dev/null
    esperar_sincronizado 1
fi

# Nodes 2 and 3 take node 1's accounts with its data: their option files are node 1's with
# their own socket.
for n in 2 3; do
    vivo "$n" && continue
    i=$((n - 1))
    nodo="$dir/nodo$n"
    mkdir -p "$nodo/data"
    chmod 700 "$nodo"
    for f in admin.cnf root.cnf; do
        (umask 077 && sed "s|^socket=.*|socket=$nodo/mysqld.sock|" "$dir/nodo1/$f" >"$nodo/$f")
    done
    (umask 077 && cp "$dir/nodo1/admin.pass" "$nodo/admin.pass")
    runas=()
    if [ "$(id -u)" = 0 ]; then
        runas=(--user=root)
        # The state transfer's rsync daemon drops root for "nobody": the folder it fills is
        # that account's, with what a node that ran before holds (the server, as root, reads
        # it all the same).
        chown -R nobody "$nodo/data"
    fi
    volcado=1
    [ -n "$rapido" ] && volcado=2
    # shellcheck disable=SC2046
    "$mysqld" --no-defaults "${runas[@]}" --datadir="$nodo/data" --socket="$nodo/mysqld.sock" \
        --port="${sql[$i]}" --bind-address=127.0.0.1 --pid-file="$nodo/mysqld.pid" \
        --log-error="$nodo/mysqld.log" --skip-name-resolve --innodb-buffer-pool-size=256M \
        --innodb-flush-log-at-trx-commit="$volcado" --max-connections=400 \
        --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci \
        --thread-handling=pool-of-threads $(opciones "$i") ${HIPICO_BD_OPCIONES:-} \
        >"$nodo/arranque.log" 2>&1 &
    servidor=$!
    echo "${sql[$i]}" >"$nodo/port"
    echo "$nodo/mysqld.sock" >"$nodo/socket"
    esperar_sincronizado "$n" "$servidor"
done

for n in 1 2 3; do
    echo "galera-local: nodo$n on 127.0.0.1:$(cat "$dir/nodo$n/port") ($(estado_nodo "$n"))"
done
