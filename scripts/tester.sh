#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: core, page, browser end-to-end, desktop.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/dependances.sh"
"$racine/scripts/construire.sh"
cd "$racine/build"
ctest --output-on-failure -j1
