#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game with the given options.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build
exec ./build/tumbra "$@"
