#!/usr/bin/env bash
# Configures and builds everything (core, page, browser mode, desktop window, tests) into build/.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$racine" -B "$racine/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$racine/build" -j"$(nproc)"
