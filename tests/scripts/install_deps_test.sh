#!/usr/bin/env bash
# scripts/install-deps.sh against a stand-in dpkg-query that answers as a machine with several
# architectures does: a package installed for the build machine (or for "all") is present,
# whatever else is installed beside it; one installed only for another architecture is missing.
# A stand-in apt-get records what would be installed.
set -u
script="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
native=$(dpkg --print-architecture)
mkdir -p "$work/bin"
cat >"$work/bin/apt-get" <<'STUB'
#!/bin/sh
[ "$1" = install ] && echo "$@" >>"$WORK/apt.log"
exit 0
STUB
cp "$work/bin/apt-get" "$work/bin/sudo"
printf '#!/bin/sh\nshift; exec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/apt-get" "$work/bin/sudo"

run_with() {  # the lines dpkg-query prints for every package
  printf '#!/bin/sh\nprintf "%s"\n' "$1" >"$work/bin/dpkg-query"
  chmod +x "$work/bin/dpkg-query"
  rm -f "$work/apt.log"
  WORK="$work" PATH="$work/bin:$PATH" "$script" >"$work/out" 2>&1 || { cat "$work/out"; fail "the script failed"; }
}

run_with "$native install ok installed\\\\narm64 install ok installed\\\\n"
[[ -e "$work/apt.log" ]] && fail "installs again when the package is there for two architectures: $(cat "$work/apt.log")"
run_with "all install ok installed\\\\n"
[[ -e "$work/apt.log" ]] && fail "installs again an architecture-independent package"
run_with "arm64 install ok installed\\\\n$native deinstall ok config-files\\\\n"
[[ -s "$work/apt.log" ]] || fail "does not install a package present only for another architecture"
grep -q "libsdl2-dev" "$work/apt.log" || fail "does not name the missing package: $(cat "$work/apt.log")"
echo "PASS"
