#!/usr/bin/env bash
# The command line of the game as a user meets it: usage errors, an unusable data folder, and the
# statistics of a headless run.
set -u
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

expect_exit() {
  local want="$1"; shift
  "$game" "$@" >"$work/out" 2>&1
  local got=$?
  [[ $got -eq $want ]] || { cat "$work/out"; fail "tumbra $* exited $got, expected $want"; }
}

expect_exit 2 --bogus
grep -q "usage: tumbra" "$work/out" || fail "no usage after an unknown option"
expect_exit 2 --seconds
expect_exit 2 --seconds abc
expect_exit 2 --seconds -1
expect_exit 2 --seed 12x
expect_exit 2 --start-level -1
expect_exit 2 --start-level 1001
expect_exit 0 --help

touch "$work/blocker"
expect_exit 2 --headless --seconds 1 --data-dir "$work/blocker/data"
grep -q "$work/blocker/data" "$work/out" || fail "the message does not name the data folder"

expect_exit 0 --headless --seconds 2 --seed 3 --data-dir "$work/data" --stats "$work/s.json"
for key in frames fixed_steps game_seconds wall_seconds store_commits peak_rss_mb; do
  grep -q "\"$key\"" "$work/s.json" || fail "stats lack $key"
done
grep -q '"frames": 120' "$work/s.json" || { cat "$work/s.json"; fail "two seconds at 1/60 s should be 120 frames"; }
[[ -f "$work/data/prefs.db" ]] || fail "no preference store in the data folder"
echo "ok"
