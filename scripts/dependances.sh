#!/usr/bin/env bash
# Installs the Debian packages and the npm packages that building and testing need.
# Safe to run again: apt and npm skip what is already there.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"

paquets=(
  build-essential cmake pkg-config ninja-build clang-format
  libsqlite3-dev libsodium-dev libutf8proc-dev libbrotli-dev brotli nlohmann-json3-dev
  libcpp-httplib-dev libssl-dev
  libqpdf-dev libharfbuzz-dev libharfbuzz-bin fonts-liberation2 poppler-utils
  libcurl4-openssl-dev libarchive-dev minisign openssl
  libwxgtk3.2-dev libwxgtk-webview3.2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  chromium xvfb xauth x11-apps x11-utils imagemagick fonts-noto-color-emoji
  webkit2gtk-driver faketime
  file python3
)
# Node.js may come from elsewhere on the machine; Debian's is taken only when none is there.
command -v npm >/dev/null 2>&1 || paquets+=(nodejs npm)
manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || manquants+=("$p")
done
if [ ${#manquants[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${manquants[@]}"
fi

[ -d "$racine/ui" ] || exit 0
cd "$racine/ui"
if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi
