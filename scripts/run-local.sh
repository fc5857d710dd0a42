#!/usr/bin/env bash
# Sets up and starts Sistema Hípico on this PC with a private MariaDB server:
# installs what is missing, builds, starts the server (data in the user's data folder),
# creates the databases on the first start, points the program's settings at them and
# starts the program.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
datos=${XDG_DATA_HOME:-$HOME/.local/share}/hipico
config=${XDG_CONFIG_HOME:-$HOME/.config}/hipico
ini="$config/hipico.ini"
build=${HIPICO_BUILD:-$raiz/build}

"$raiz/scripts/instalar-paquetes.sh"

cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target hipico hipico_reportes hipico-codigos

bd="$datos/mariadb"
"$raiz/scripts/db-start.sh" "$bd"
puerto=$(cat "$bd/port")
# The administrative account, its password in an option file (never on a command line).
admin=(mariadb --defaults-extra-file="$bd/admin.cnf")

# The program's own account gets only the rights the program uses (scripts/permisos-programa.sql).
permisos_programa() {
    sed -e "s/@CUENTA@/'hipico'@'127.0.0.1'/g" -e 's/@CENTRAL@/hipico/g' \
        -e 's/@GESTION@/admin_hipicos/g' "$raiz/scripts/permisos-programa.sql"
}

# The rights and the stored procedure "Crear Dia" calls (the end of sql/central.sql), as a
# fingerprint: a local server whose fingerprint differs gets both anew.
huella_permisos() {
    { cat "$raiz/scripts/permisos-programa.sql"
      sed -n '/^DROP PROCEDURE IF EXISTS `vaciar_dia`/,$p' "$raiz/sql/central.sql"; } \
        | sha256sum | cut -d' ' -f1
}

# First start: the databases and the program's own account.
if [ ! -f "$bd/hipico.pass" ]; then
    umask 077
    clave=$(head -c 18 /dev/urandom | base64 | tr -d '+/=')
    "${admin[@]}" <<SQL
CREATE DATABASE IF NOT EXISTS hipico CHARACTER SET utf8mb4;
CREATE DATABASE IF NOT EXISTS admin_hipicos CHARACTER SET utf8mb4;
CREATE USER IF NOT EXISTS 'hipico'@'127.0.0.1' IDENTIFIED BY '$clave';
SQL
    "${admin[@]}" hipico <"$raiz/sql/central.sql"
    "${admin[@]}" admin_hipicos <"$raiz/sql/gestion.sql"
    permisos_programa | "${admin[@]}"
    echo "$clave" >"$bd/hipico.pass"
    huella_permisos >"$bd/permisos.hechos"
    echo "Bases de datos creadas en $bd"
fi
# The account's rights follow scripts/permisos-programa.sql: when the file or the stored
# procedure "Crear Dia" calls changed since they were granted (or the folder was made when the
# account held every right), the procedure is loaded again and the rights granted anew.
huella=$(huella_permisos)
if [ "$(cat "$bd/permisos.hechos" 2>/dev/null)" != "$huella" ]; then
    sed -n '/^DROP PROCEDURE IF EXISTS `vaciar_dia`/,$p' "$raiz/sql/central.sql" \
        | "${admin[@]}" hipico
    { echo "REVOKE ALL PRIVILEGES, GRANT OPTION FROM 'hipico'@'127.0.0.1';"; permisos_programa; } \
        | "${admin[@]}"
    echo "$huella" >"$bd/permisos.hechos"
fi
clave=$(cat "$bd/hipico.pass")

# Sets key=value in [section] of the settings file, creating what is missing.
fijar_ini() {
    local seccion=$1 clave=$2 valor=$3 tmp
    mkdir -p "$(dirname "$ini")"
    touch "$ini"
    chmod 600 "$ini"
    tmp=$(mktemp)
    awk -v s="[$seccion]" -v k="$clave" -v v="$valor" '
        BEGIN { en = 0; hecho = 0 }
        /^\[/ { if (en && !hecho) { print k "=" v; hecho = 1 } en = ($0 == s) }
        en && index($0, k "=") == 1 { if (!hecho) { print k "=" v; hecho = 1 } next }
        { print }
        END { if (!hecho) { if (!en) print s; print k "=" v } }
    ' "$ini" >"$tmp"
    cat "$tmp" >"$ini"
    rm -f "$tmp"
}
for s in servidor gestion; do
    fijar_ini "$s" host 127.0.0.1
    fijar_ini "$s" puerto "$puerto"
    fijar_ini "$s" usuario hipico
    fijar_ini "$s" clave "$clave"
done
fijar_ini servidor basedatos hipico
fijar_ini gestion basedatos admin_hipicos
fijar_ini local host 127.0.0.1
fijar_ini local puerto "$puerto"
# The program never needs the server's administrative account (the local report database's
# account is made here).
fijar_ini local admin_usuario ""
fijar_ini local admin_clave ""

# First start: the local report database's own account, then the data a new user needs to
# log in and look around (configuration for today, a centre, a racecourse with today's card
# and the first administrator, whose password is printed once and stored only as a hash).
if [ ! -f "$bd/semilla.hecha" ]; then
    umask 077
    clave_rpt=$(head -c 18 /dev/urandom | base64 | tr -d '+/=')
    "${admin[@]}" <<SQL
CREATE USER IF NOT EXISTS 'hipico_reportes'@'127.0.0.1' IDENTIFIED BY '$clave_rpt';
ALTER USER 'hipico_reportes'@'127.0.0.1' IDENTIFIED BY '$clave_rpt';
GRANT ALL PRIVILEGES ON \`bd_reportes\`.* TO 'hipico_reportes'@'127.0.0.1';
SQL
    fijar_ini local usuario hipico_reportes
    fijar_ini local clave "$clave_rpt"
    fijar_ini local basedatos bd_reportes
    cmake --build "$build" -j "$(nproc)" --target hipico-semilla
    "$build/src/hipico-semilla"
    touch "$bd/semilla.hecha"
fi

# The login records the PC's public address, asking public services. On a PC without
# access to them, a small service on loopback answers 127.0.0.1 instead, so that the local
# run still logs in (it keeps running in the background, like the database server).
if ! python3 -c '
import sys, urllib.request
try:
    r = urllib.request.urlopen("http://api.ipify.org", timeout=3).read().decode().strip()
    sys.exit(0 if r.count(".") == 3 else 1)
except Exception:
    sys.exit(1)
' 2>/dev/null; then
    fijar_ini red servicios_ip "$("$raiz/scripts/ip-local.sh" "$bd")"
    echo "Sin acceso a los servicios de IP pública: se usa un servicio local (127.0.0.1)."
fi

echo "Servidor MariaDB privado en 127.0.0.1:$puerto; ajustes en $ini"
echo "Para detenerlo: $raiz/scripts/db-stop.sh $bd"
exec "$build/src/hipico"
