#!/usr/bin/env bash
# Installs the Debian packages the build needs that are not there yet. Quick and silent when
# everything is present; prints what it installs otherwise.
set -euo pipefail

packages=(
  cmake ninja-build ccache g++ pkg-config
  libbullet-dev
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core libsdl2-mixer-dev libsdl2-image-dev
  libsqlite3-dev nlohmann-json3-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-matplotlib
)
# The sanitized run (CI) also fuzzes briefly, which needs clang and its libFuzzer.
[[ "${TUMBRA_SANITIZE_TESTS:-0}" == 1 ]] && packages+=(clang libclang-rt-dev)

# On a machine with more than one architecture (a cross-building one has :arm64 libraries),
# dpkg-query prints a status for each architecture a package is known in; what counts is the
# build machine's own (or "all", for packages that have none).
native=$(dpkg --print-architecture)
installed() {
  local lines
  lines=$(dpkg-query -W -f='${Architecture} ${Status}\n' "$1" 2>/dev/null || true)
  grep -q -E "^($native|all) install ok installed\$" <<<"$lines"
}
missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "install-deps: installing ${missing[*]}"
sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "install-deps: done"
