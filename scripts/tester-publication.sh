#!/usr/bin/env bash
# The release test, outside the default test run (it takes minutes): builds a release with
# scripts/publier.sh, then installs and updates it as a user would in a fresh Debian 12 root made by
# debootstrap (tests/publication/essai_publication.py). Runs as root; needs the machine's Debian mirror.
# Sizes, start time and screenshots go to build-publication/essai/.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/dependances.sh"
if ! command -v debootstrap >/dev/null 2>&1; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends debootstrap
fi
exec python3 "$racine/tests/publication/essai_publication.py" "$@"
