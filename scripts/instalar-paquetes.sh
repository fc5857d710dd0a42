#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need (scripts/paquetes.txt).
# Run as root, or as a user who may use sudo. Packages already present are left alone.
set -euo pipefail
cd "$(dirname "$0")"
mapfile -t paquetes < <(grep -v '^\s*#' paquetes.txt | grep -v '^\s*$')
faltan=()
for p in "${paquetes[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltan+=("$p")
done
[ ${#faltan[@]} -eq 0 ] && exit 0
sudo=()
[ "$(id -u)" = 0 ] || sudo=(sudo)
echo "Instalando: ${faltan[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${faltan[@]}"
