#!/usr/bin/env bash
# The loopback public-address service of the local run: it answers 127.0.0.1, keeps its port
# when it starts again, and after db-stop.sh comes back (as db-start.sh starts it) only while
# the program's settings point at it.
set -uo pipefail
raiz=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
export XDG_CONFIG_HOME="$tmp/config"
bd="$tmp/bd"
mkdir -p "$bd" "$XDG_CONFIG_HOME/hipico"
fallas=0
falla() { echo "FALLA: $*" >&2; fallas=$((fallas + 1)); }
limpiar() {
    [ -f "$bd/ip.pid" ] && kill "$(cat "$bd/ip.pid")" 2>/dev/null
    rm -rf "$tmp"
}
trap limpiar EXIT
responde() { # URL
    python3 -c 'import sys, urllib.request
sys.exit(0 if urllib.request.urlopen(sys.argv[1], timeout=3).read() == b"127.0.0.1" else 1)' \
        "$1" 2>/dev/null
}
ajustes() { # URL
    printf '[servidor]\nhost=127.0.0.1\n\n[red]\nespera_ms=5000\nservicios_ip=%s\n' "$1" \
        >"$XDG_CONFIG_HOME/hipico/hipico.ini"
}

url=$("$raiz/scripts/ip-local.sh" "$bd") || falla "no arrancó"
responde "$url" || falla "no responde en $url"
ajustes "$url"

# Stopped with the server's folder (no server runs there: db-stop says so), then started again
# as db-start.sh does: the same address, answering.
"$raiz/scripts/db-stop.sh" "$bd" >/dev/null 2>&1
responde "$url" && falla "sigue respondiendo tras db-stop"
otra=$("$raiz/scripts/ip-local.sh" "$bd" --si-ajustes) || falla "no volvió a arrancar"
[ "$otra" = "$url" ] || falla "volvió en $otra, no en $url"
responde "$url" || falla "no responde tras volver a arrancar"

# Settings that point elsewhere: it stays stopped.
"$raiz/scripts/db-stop.sh" "$bd" >/dev/null 2>&1
ajustes "http://api.ipify.org/"
"$raiz/scripts/ip-local.sh" "$bd" --si-ajustes >/dev/null || falla "falló sin ajustes suyos"
[ -f "$bd/ip.pid" ] && falla "arrancó sin que los ajustes lo nombren"
responde "$url" && falla "responde sin que los ajustes lo nombren"

exit $((fallas > 0))
