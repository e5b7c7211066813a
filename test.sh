#!/usr/bin/env bash
# Installs what is missing, builds everything into build/ and runs the whole test suite.
# TUMBRA_SANITIZE_TESTS=1 (as CI runs it) also builds build-asan/ with address and
# undefined-behaviour sanitizers, without the benchmarks, and runs the suite there, then runs
# each fuzz target briefly (scripts/fuzz.sh, with clang).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure --timeout 600 -j "$(nproc)"
if [[ "${TUMBRA_SANITIZE_TESTS:-0}" == 1 ]]; then
  # -Og with line tables only: compiling is most of this build's cost, and takes about half as
  # long as at -O1 (a quarter of -O2 -g); the suite runs somewhat slower than at -O1 but far
  # faster than at -O0, and a report still names file and line.
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-Og -g1 -DNDEBUG" \
    -DTUMBRA_SANITIZE=ON -DTUMBRA_BENCH=OFF >/dev/null
  cmake --build build-asan
  ctest --test-dir build-asan --output-on-failure --timeout 600 -j "$(nproc)"
  # A few seconds of each fuzz target, seeded from the shipped content, in its own build-fuzz/.
  ./scripts/fuzz.sh 5s
fi
