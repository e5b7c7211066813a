#!/usr/bin/env bash
# Installs what is missing, builds everything into build/ and runs the whole test suite.
# TUMBRA_SANITIZE_TESTS=1 (as CI runs it) also builds build-asan/ with address and
# undefined-behaviour sanitizers, without the benchmarks, and runs the suite there.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure --timeout 600 -j "$(nproc)"
if [[ "${TUMBRA_SANITIZE_TESTS:-0}" == 1 ]]; then
  # -O1 with line tables only: about half the compile time of -O2 -g, which is most of this
  # build's cost, while the suite still runs in a minute and a report still names file and line.
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DTUMBRA_SANITIZE=ON -DTUMBRA_BENCH=OFF >/dev/null
  cmake --build build-asan
  ctest --test-dir build-asan --output-on-failure --timeout 600 -j "$(nproc)"
fi
