#!/usr/bin/env bash
# Starts a private MariaDB server on loopback with its data in a folder of ours.
#   scripts/db-start.sh DATADIR [PORT]
# On the first start it initialises the folder and creates the account "hipico_admin"
# with a generated password, kept in DATADIR/admin.pass (readable by its owner only).
# It writes DATADIR/port and DATADIR/socket, and leaves the server running.
# No system-wide server is needed or touched.
set -euo pipefail

datadir=${1:?usage: db-start.sh DATADIR [PORT]}
port=${2:-}
mkdir -p "$datadir"
datadir=$(cd "$datadir" && pwd)
data="$datadir/data"
sock="$datadir/mysqld.sock"
pidf="$datadir/mysqld.pid"
logf="$datadir/mysqld.log"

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

first=0
if [ ! -d "$data/mysql" ]; then
    first=1
    mkdir -p "$data"
    "$installdb" --no-defaults "${runas[@]}" --datadir="$data" \
        --auth-root-authentication-method=normal --skip-test-db >"$datadir/install.log" 2>&1 \
        || { cat "$datadir/install.log" >&2; exit 1; }
fi

"$mysqld" --no-defaults "${runas[@]}" --datadir="$data" --socket="$sock" --port="$port" \
    --bind-address=127.0.0.1 --pid-file="$pidf" --log-error="$logf" \
    --skip-name-resolve --innodb-buffer-pool-size=256M --innodb-flush-log-at-trx-commit=2 \
    --max-connections=400 --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci \
    >/dev/null 2>&1 &

for _ in $(seq 1 300); do
    if "$client" --no-defaults -S "$sock" -u root -e 'select 1' >/dev/null 2>&1; then
        break
    fi
    if [ -f "$datadir/admin.pass" ] && "$client" --no-defaults -S "$sock" -u hipico_admin \
        -p"$(cat "$datadir/admin.pass")" -e 'select 1' >/dev/null 2>&1; then
        break
    fi
    sleep 0.1
done

echo "$port" >"$datadir/port"
echo "$sock" >"$datadir/socket"

if [ "$first" = 1 ]; then
    umask 077
    pass=$(head -c 18 /dev/urandom | base64 | tr -d '+/=' )
    echo "$pass" >"$datadir/admin.pass"
    "$client" --no-defaults -S "$sock" -u root <<SQL
CREATE USER 'hipico_admin'@'127.0.0.1' IDENTIFIED BY '$pass';
CREATE USER 'hipico_admin'@'localhost' IDENTIFIED BY '$pass';
GRANT ALL PRIVILEGES ON *.* TO 'hipico_admin'@'127.0.0.1' WITH GRANT OPTION;
GRANT ALL PRIVILEGES ON *.* TO 'hipico_admin'@'localhost' WITH GRANT OPTION;
ALTER USER 'root'@'localhost' IDENTIFIED BY '$pass';
FLUSH PRIVILEGES;
SQL
fi

if ! "$client" --no-defaults -S "$sock" -u hipico_admin -p"$(cat "$datadir/admin.pass")" \
        -e 'select 1' >/dev/null 2>&1; then
    echo "db-start: the server did not come up; see $logf" >&2
    tail -n 20 "$logf" >&2 || true
    exit 1
fi
echo "db-start: MariaDB on 127.0.0.1:$port (data in $data)"
