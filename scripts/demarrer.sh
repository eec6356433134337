#!/usr/bin/env bash
# Installs what is missing, builds and starts the application: the desktop window when a display
# exists, otherwise browser mode, whose first line is the address to open.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/dependances.sh"
"$racine/scripts/construire.sh"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$racine/build/host/nivoka" ]; then
  exec "$racine/build/host/nivoka" "$@"
fi
echo "Aucun écran disponible : mode navigateur. Ouvrez l'adresse ci-dessous." >&2
exec "$racine/build/serveur/nivoka-serveur" "$@"
