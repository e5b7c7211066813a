#!/usr/bin/env bash
# Cross-builds Tumbra for ARM64 Debian on an x86-64 Debian 12 machine and runs the whole test
# suite under qemu-user. Not part of CI: the set-up is heavy.
#
#   scripts/cross-arm64.sh [--setup] [--no-tests] [--jobs N]
#
# --setup (as root) first makes the machine a cross-building one: adds the arm64 architecture,
# installs the cross compilers, qemu-user and the project's libraries as :arm64. apt then also
# upgrades some of this machine's own packages, as multiarch needs the same version of a library
# for both architectures. libjack-dev:arm64 is named explicitly: without it apt cannot resolve
# SDL's sound dependencies for arm64.
#
# The build: build-host/ holds the art generator built for this machine (it runs at build time),
# build-arm64/ the ARM64 game, tools and tests, configured with cmake/toolchains/aarch64-linux-gnu.cmake.
set -euo pipefail
cd "$(dirname "$0")/.."

setup=0 tests=1 jobs=4
while [[ $# -gt 0 ]]; do
  case "$1" in
    --setup) setup=1 ;;
    --no-tests) tests=0 ;;
    --jobs) jobs="$2"; shift ;;
    *) echo "usage: $0 [--setup] [--no-tests] [--jobs N]" >&2; exit 2 ;;
  esac
  shift
done

if [[ $setup == 1 ]]; then
  [[ $(id -u) -eq 0 ]] || { echo "cross-arm64: --setup must run as root" >&2; exit 2; }
  export DEBIAN_FRONTEND=noninteractive
  dpkg --add-architecture arm64
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends crossbuild-essential-arm64 qemu-user >/dev/null
  apt-get install -y -qq --no-install-recommends \
    libbullet-dev:arm64 libsdl2-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-mixer-dev:arm64 \
    libsdl2-image-dev:arm64 libsqlite3-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64 \
    libjack-dev:arm64 >/dev/null
  echo "cross-arm64: the machine is set up"
fi

./scripts/install-deps.sh
started=$(date +%s)
cmake -S . -B build-host -G Ninja -DCMAKE_BUILD_TYPE=Release -DTUMBRA_TESTS=OFF -DTUMBRA_BENCH=OFF >/dev/null
cmake --build build-host -j "$jobs" --target tumbra-artgen
cmake -S . -B build-arm64 -G Ninja -DCMAKE_BUILD_TYPE=Release -DTUMBRA_BENCH=OFF \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake \
  -DTUMBRA_ARTGEN="$PWD/build-host/tools/artgen/tumbra-artgen" >/dev/null
cmake --build build-arm64 -j "$jobs"
echo "cross-arm64: built in $(( $(date +%s) - started )) s: $(file -b build-arm64/tumbra | cut -d, -f1-2)"

if [[ $tests == 1 ]]; then
  ctest --test-dir build-arm64 --output-on-failure --timeout 1800 -j "$jobs"
fi
