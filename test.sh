#!/usr/bin/env bash
# Installs what is missing, builds everything into build/ and runs the whole test suite.
# TUMBRA_SANITIZE_TESTS=1 also builds build-asan/ with address and undefined-behaviour
# sanitizers and runs the suite there.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure --timeout 600 -j "$(nproc)"
if [[ "${TUMBRA_SANITIZE_TESTS:-0}" == 1 ]]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTUMBRA_SANITIZE=ON -DTUMBRA_BENCH=OFF >/dev/null
  cmake --build build-asan
  ctest --test-dir build-asan --output-on-failure --timeout 600 -j "$(nproc)"
fi
