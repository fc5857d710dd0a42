#!/usr/bin/env bash
# The loopback public-address service of the local run: answers every request with
# 127.0.0.1, for a PC that cannot reach the public services the login asks.
#   scripts/ip-local.sh DATADIR              starts it (when it is not running) and prints its
#                                            address
#   scripts/ip-local.sh DATADIR --si-ajustes starts it again only when the program's settings
#                                            point at it (the address it had before)
# It keeps running in the background; DATADIR/ip.pid holds its process and DATADIR/ip.port its
# port, which it keeps when it starts again, so that the settings stay true.
# scripts/db-stop.sh DATADIR stops it.
set -euo pipefail
datadir=${1:?usage: ip-local.sh DATADIR [--si-ajustes]}
modo=${2:-}
ini=${XDG_CONFIG_HOME:-$HOME/.config}/hipico/hipico.ini

direccion() {
    echo "http://127.0.0.1:$(cat "$datadir/ip.port")/"
}

if [ "$modo" = --si-ajustes ]; then
    # Only the address this folder's service had, as the settings name it.
    [ -s "$datadir/ip.port" ] && [ -f "$ini" ] || exit 0
    grep -q "^servicios_ip=.*$(direccion)" "$ini" || exit 0
fi

if [ -f "$datadir/ip.pid" ] && kill -0 "$(cat "$datadir/ip.pid")" 2>/dev/null; then
    direccion
    exit 0
fi

puerto=0
[ -s "$datadir/ip.port" ] && puerto=$(cat "$datadir/ip.port")
rm -f "$datadir/ip.listo"
python3 -c '
import http.server, socketserver, sys
class H(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_response(200); self.send_header("Content-Type", "text/plain")
        self.end_headers(); self.wfile.write(b"127.0.0.1")
    def log_message(self, *a): pass
socketserver.TCPServer.allow_reuse_address = True
s = socketserver.TCPServer(("127.0.0.1", int(sys.argv[2])), H)
open(sys.argv[1] + ".port", "w").write(str(s.server_address[1]))
open(sys.argv[1] + ".listo", "w").close()
s.serve_forever()
' "$datadir/ip" "$puerto" >/dev/null 2>&1 &
echo $! >"$datadir/ip.pid"
for _ in $(seq 1 50); do [ -f "$datadir/ip.listo" ] && break; sleep 0.1; done
if [ ! -f "$datadir/ip.listo" ]; then
    echo "ip-local: the loopback public-address service did not start (port $puerto)" >&2
    rm -f "$datadir/ip.pid"
    exit 1
fi
rm -f "$datadir/ip.listo"
direccion
