#!/usr/bin/env bash
# Starts a private MariaDB server on loopback with its data in a folder of ours.
#   scripts/db-start.sh DATADIR [PORT] [--rapido]
# Every commit is flushed to disk (innodb_flush_log_at_trx_commit=1). --rapido flushes about
# once a second instead (=2): for the tests and benchmarks, whose data may be lost in a crash.
# On the first start it initialises the folder, gives the root accounts a generated password
# of their own (kept in the option file DATADIR/root.cnf), removes anonymous accounts, and
# creates the account "hipico_admin" with another generated password, kept in
# DATADIR/admin.pass and in the option file DATADIR/admin.cnf (all readable by their owner
# only). Clients log in with --defaults-extra-file=DATADIR/admin.cnf: no password is ever
# given on a command line. It writes DATADIR/port and DATADIR/socket and leaves the server
# running. No system-wide server is needed or touched. The loopback public-address service of
# run-local.sh (scripts/ip-local.sh) starts again with the server while the settings name it.
# The server runs its statements on a pool of threads, about one a core, rather than a thread
# per connection: with a few hundred windows selling at once, a thread per connection left the
# lock holders waiting for a core (bench/README.md). HIPICO_BD_OPCIONES adds server options
# (blank-separated), for trying server settings in the benchmarks.
set -euo pipefail

datadir=${1:?usage: db-start.sh DATADIR [PORT] [--rapido]}
shift
port=
volcado=1
for arg in "$@"; do
    case $arg in
    --rapido) volcado=2 ;;
    *) port=$arg ;;
    esac
done
mkdir -p "$datadir"
datadir=$(cd "$datadir" && pwd)
data="$datadir/data"
sock="$datadir/mysqld.sock"
pidf="$datadir/mysqld.pid"
logf="$datadir/mysqld.log"
admincnf="$datadir/admin.cnf"
rootcnf="$datadir/root.cnf"

find_bin() {
    for b in "$@"; do
        command -v "$b" >/dev/null 2>&1 && { command -v "$b"; return; }
        [ -x "/usr/sbin/$b" ] && { echo "/usr/sbin/$b"; return; }
    done
    echo "db-start: none of $* found" >&2
    exit 1
}
mysqld=$(find_bin mariadbd mysqld)
installdb=$(find_bin mariadb-install-db mysql_install_db)
client=$(find_bin mariadb mysql)

runas=()
[ "$(id -u)" = 0 ] && runas=(--user=root)

if [ -f "$pidf" ] && kill -0 "$(cat "$pidf")" 2>/dev/null; then
    echo "db-start: server already running (pid $(cat "$pidf"))"
    exit 0
fi

if [ -z "$port" ]; then
    if [ -f "$datadir/port" ]; then
        port=$(cat "$datadir/port")
    else
        # A free loopback port of our own.
        port=$(python3 - <<'PY' 2>/dev/null || echo 33061
import socket
s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()
PY
)
    fi
fi

# A generated password and the client option file that carries it.
clave_nueva() {
    head -c 18 /dev/urandom | base64 | tr -d '+/='
}
escribir_cnf() { # FILE USER PASSWORD
    (umask 077 && printf '[client]\nuser=%s\npassword=%s\nsocket=%s\n' "$2" "$3" "$sock" >"$1")
    chmod 600 "$1"
}

first=0
if [ ! -d "$data/mysql" ]; then
    first=1
    mkdir -p "$data"
    "$installdb" --no-defaults "${runas[@]}" --datadir="$data" \
        --auth-root-authentication-method=normal --skip-test-db >"$datadir/install.log" 2>&1 \
        || { cat "$datadir/install.log" >&2; exit 1; }
fi

# A folder made before the option files existed gets its administrative one now.
if [ "$first" = 0 ] && [ ! -f "$admincnf" ] && [ -f "$datadir/admin.pass" ]; then
    escribir_cnf "$admincnf" hipico_admin "$(cat "$datadir/admin.pass")"
fi

"$mysqld" --no-defaults "${runas[@]}" --datadir="$data" --socket="$sock" --port="$port" \
    --bind-address=127.0.0.1 --pid-file="$pidf" --log-error="$logf" \
    --skip-name-resolve --innodb-buffer-pool-size=256M \
    --innodb-flush-log-at-trx-commit="$volcado" \
    --max-connections=400 --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci \
    --thread-handling=pool-of-threads ${HIPICO_BD_OPCIONES:-} >/dev/null 2>&1 &

# Waits for the server with the account it has now: root without a password only in a folder
# just initialised, the administrative account otherwise (so no refused login is logged).
if [ "$first" = 1 ]; then
    espera=("$client" --no-defaults -S "$sock" -u root)
else
    espera=("$client" --defaults-extra-file="$admincnf")
fi
for _ in $(seq 1 300); do
    [ -S "$sock" ] && "${espera[@]}" -e 'select 1' >/dev/null 2>&1 && break
    sleep 0.1
done

echo "$port" >"$datadir/port"
echo "$sock" >"$datadir/socket"

if [ "$first" = 1 ]; then
    umask 077
    pass=$(clave_nueva)
    echo "$pass" >"$datadir/admin.pass"
    escribir_cnf "$admincnf" hipico_admin "$pass"
    "$client" --no-defaults -S "$sock" -u root <<SQL
CREATE USER 'hipico_admin'@'127.0.0.1' IDENTIFIED BY '$pass';
CREATE USER 'hipico_admin'@'localhost' IDENTIFIED BY '$pass';
GRANT ALL PRIVILEGES ON *.* TO 'hipico_admin'@'127.0.0.1' WITH GRANT OPTION;
GRANT ALL PRIVILEGES ON *.* TO 'hipico_admin'@'localhost' WITH GRANT OPTION;
FLUSH PRIVILEGES;
SQL
fi

# No account without a password: the root accounts get one of their own (not the
# administrative one) and anonymous accounts go. Also done once for folders made before.
if [ ! -f "$rootcnf" ] && [ -f "$admincnf" ]; then
    umask 077
    raiz=$(clave_nueva)
    # Accounts named by the host name cannot be changed while names are not resolved: they
    # go, with the anonymous ones, straight from the privilege tables.
    "$client" --defaults-extra-file="$admincnf" <<SQL
ALTER USER IF EXISTS 'root'@'localhost' IDENTIFIED BY '$raiz';
ALTER USER IF EXISTS 'root'@'127.0.0.1' IDENTIFIED BY '$raiz';
ALTER USER IF EXISTS 'root'@'::1' IDENTIFIED BY '$raiz';
DELETE FROM mysql.global_priv
    WHERE user = '' OR (user = 'root' AND host NOT IN ('localhost', '127.0.0.1', '::1'));
DELETE FROM mysql.proxies_priv
    WHERE user = '' OR (user = 'root' AND host NOT IN ('localhost', '127.0.0.1', '::1'));
FLUSH PRIVILEGES;
SQL
    escribir_cnf "$rootcnf" root "$raiz"
fi

if ! "$client" --defaults-extra-file="$admincnf" -e 'select 1' >/dev/null 2>&1; then
    echo "db-start: the server did not come up; see $logf" >&2
    tail -n 20 "$logf" >&2 || true
    exit 1
fi
echo "db-start: MariaDB on 127.0.0.1:$port (data in $data)"

# The loopback public-address service that run-local.sh started beside this server comes back
# with it while the program's settings point at it (else no new login would get through).
if [ -s "$datadir/ip.port" ]; then
    if ip=$("$(dirname "$0")/ip-local.sh" "$datadir" --si-ajustes) && [ -n "$ip" ]; then
        echo "db-start: local public-address service at $ip"
    fi
fi
