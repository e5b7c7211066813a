#!/usr/bin/env bash
# The installed game as a player gets it: `cmake --install` into a temporary prefix, no path of
# the build machine in the binary, and the installed game started headless from another folder
# while the build tree's data (the source's content/, the build's generated/ and fonts/) are
# hidden behind empty folders in a private mount namespace. Its screenshot must be the very
# picture the build tree's game draws for the same seeded run.
# usage: install_test.sh CMAKE BUILD_DIR SOURCE_DIR [EMULATOR...]  (a cross build runs the game
# under its emulator)
set -u
cmake="$1" build="$2" source="$3"
shift 3
emulator=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
prefix="$work/prefix"

# Stripped as a package is: a build with line tables would name its source files in them.
"$cmake" --install "$build" --prefix "$prefix" --strip >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install failed"; }
for f in bin/tumbra share/tumbra/content/match.json share/tumbra/generated/art/atlas.png \
         share/tumbra/generated/sound/index.txt share/tumbra/generated/music/index.txt \
         share/tumbra/fonts/DejaVuSans.ttf share/tumbra/fonts/DejaVuSans-Bold.ttf \
         share/applications/tumbra.desktop share/icons/hicolor/256x256/apps/tumbra.png; do
  [[ -s "$prefix/$f" ]] || fail "the install has no $f"
done
grep -q '^Exec=tumbra$' "$prefix/share/applications/tumbra.desktop" || fail "the desktop entry does not start tumbra"
if [[ "${TUMBRA_SANITIZED:-0}" == 1 ]]; then
  # The undefined-behaviour sanitizer's reports name their source files, so its build holds them.
  echo "a sanitized build: its binary is not searched for paths"
else
  for path in "$(realpath "$source")" "$(realpath "$build")" /usr/share/fonts; do
    grep -q -a -F "$path" "$prefix/bin/tumbra" && fail "the installed binary holds the path $path"
  done
fi
echo "installed size: $(du -sk "$prefix" | cut -f1) KiB"

# The reference: the build tree's game, the same run.
args=(--headless --seconds 3 --seed 5 --size 640x360)
mkdir -p "$work/ref" "$work/elsewhere"
env -u TUMBRA_DATA "${emulator[@]}" "$build/tumbra" "${args[@]}" --data-dir "$work/ref" --screenshot "$work/ref.png" 2>"$work/ref.log" ||
  { cat "$work/ref.log"; fail "the build tree's game did not run"; }

if [[ $(id -u) -eq 0 ]]; then hide=(unshare --mount); else hide=(unshare --user --map-root-user --mount); fi
if ! "${hide[@]}" true 2>/dev/null; then
  echo "SKIP: no private mount namespace here (${hide[*]}), so the build tree cannot be hidden"
  exit 77
fi
mkdir -p "$work/empty"
# Inside the namespace: hide, check that it is hidden, then play from another folder.
"${hide[@]}" bash -c '
  set -u
  empty="$1" source="$2" build="$3" prefix="$4" work="$5" emulator="$6"; shift 6
  mount --make-rprivate / 2>/dev/null
  for d in "$source/content" "$build/generated" "$build/fonts"; do mount --bind "$empty" "$d" || exit 3; done
  [[ -e "$build/content/match.json" || -e "$build/generated/art/atlas.png" || -e "$build/fonts/DejaVuSans.ttf" ]] && exit 4
  cd "$work/elsewhere" && env -u TUMBRA_DATA $emulator "$prefix/bin/tumbra" "$@" \
    --data-dir "$work/elsewhere/save" --screenshot "$work/installed.png" --stats "$work/stats.json"
' hide "$work/empty" "$(realpath "$source")" "$(realpath "$build")" "$prefix" "$work" "${emulator[*]}" "${args[@]}" >"$work/run.log" 2>&1
status=$?
cat "$work/run.log"
[[ $status -eq 3 ]] && fail "the build tree's data could not be hidden"
[[ $status -eq 4 ]] && fail "the build tree's data is still visible in the namespace"
[[ $status -eq 0 ]] || fail "the installed game exited $status"
grep -q "first_frame_seconds" "$work/stats.json" || fail "the installed game wrote no statistics"
echo "installed game start-up: $(grep -o '"first_frame_seconds": [0-9.e-]*' "$work/stats.json")"
[[ -s "$work/installed.png" ]] || fail "the installed game saved no screenshot"
cmp -s "$work/installed.png" "$work/ref.png" || fail "the installed game's screenshot differs from the build tree's"
if [[ -n "${TUMBRA_INSTALL_SHOT:-}" ]]; then cp "$work/installed.png" "$TUMBRA_INSTALL_SHOT"; fi
echo "PASS: the installed game runs on its own data and draws the build tree's picture"
