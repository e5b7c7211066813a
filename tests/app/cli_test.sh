#!/usr/bin/env bash
# The command line of the game as a user meets it: usage errors, an unusable data folder, and the
# statistics of a headless run.
set -u
game="$1"
work=$(mktemp -d)
trap 'chattr -i "$work/immutable/prefs.db" 2>/dev/null; rm -rf "$work"' EXIT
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
expect_exit 2 --seconds 31536001
grep -q "more than a year" "$work/out" || fail "no reason for a run longer than a year"
expect_exit 2 --screen nosuch
grep -q 'does not know the screen "nosuch"' "$work/out" || fail "no reason for an unknown screen"
expect_exit 2 --versus-demo nosuch
grep -q 'does not know the stage "nosuch"' "$work/out" || fail "no reason for an unknown versus stage"
expect_exit 0 --help
grep -q -- "--screen NAME" "$work/out" || fail "the help does not name --screen"

# Local versus, four players playing themselves through their own controls, reaches its results.
"$game" --headless --seconds 40 --seed 3 --data-dir "$work/versus" --versus-demo results \
  --screenshot "$work/versus.png" >"$work/out" 2>&1 || { cat "$work/out"; fail "the versus demo failed"; }
[[ -s "$work/versus.png" ]] || fail "the versus demo saved no picture"

# A newcomer without a display meets one line saying so, not a warning of SDL's video probes.
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
  "$game" --seconds 1 --data-dir "$work/data" --screenshot "$work/nodisplay.png" >"$work/out" 2>&1 ||
  { cat "$work/out"; fail "the no-display fallback failed"; }
grep -q "no display could be opened" "$work/out" || { cat "$work/out"; fail "no word of the missing display"; }
! grep -q "XDG_RUNTIME_DIR" "$work/out" || { cat "$work/out"; fail "SDL's Wayland warning is shown"; }

# Output files go where they are asked, or the run does not start.
expect_exit 2 --headless --seconds 1 --data-dir "$work/data" --screenshot "$work/no/such/folder/shot.png"
grep -q "$work/no/such/folder" "$work/out" || fail "the refusal does not name the missing folder"
[[ ! -e "$work/no" ]] || fail "a missing screenshot folder was created"
expect_exit 2 --headless --seconds 1 --data-dir "$work/data" --stats "$work/no/such/folder/s.json"
mkdir "$work/stats-dir"
expect_exit 1 --headless --seconds 1 --data-dir "$work/data" --stats "$work/stats-dir"
grep -q "cannot write the statistics file" "$work/out" || fail "an unwritable statistics file went unreported"

touch "$work/blocker"
expect_exit 2 --headless --seconds 1 --data-dir "$work/blocker/data"
grep -q "$work/blocker/data" "$work/out" || fail "the message does not name the data folder"

expect_exit 0 --headless --seconds 2 --seed 3 --data-dir "$work/data" --stats "$work/s.json"
for key in frames fixed_steps game_seconds wall_seconds first_frame_seconds store_commits peak_rss_mb; do
  grep -q "\"$key\"" "$work/s.json" || fail "stats lack $key"
done
grep -q '"frames": 120' "$work/s.json" || { cat "$work/s.json"; fail "two seconds at 1/60 s should be 120 frames"; }
grep -q '"seed": 3$' "$work/s.json" || { cat "$work/s.json"; fail "the stats do not name the seed given"; }
# Unseeded starts draw from a fresh seed each, named in the log and the stats, so either replays.
for run in 1 2; do
  expect_exit 0 --headless --seconds 0.1 --data-dir "$work/seedless$run" --stats "$work/seed$run.json"
  grep -q "Random seed [0-9]* (replay with --seed [0-9]*)" "$work/out" || { cat "$work/out"; fail "the log does not name the seed"; }
done
[[ "$(grep '"seed"' "$work/seed1.json")" != "$(grep '"seed"' "$work/seed2.json")" ]] || fail "two unseeded starts used one seed"
[[ -f "$work/data/prefs.db" ]] || fail "no preference store in the data folder"

# Save files as another program left them. A foreign database is set aside whole with one line
# and the game plays; a store that cannot save stops the start with exit 2, naming the file and
# what to do, and writes nothing.
sql() { python3 -c 'import sqlite3, sys; c = sqlite3.connect(sys.argv[1]); c.executescript(sys.argv[2]); c.commit()' "$@"; }
mkdir -p "$work/foreign"
sql "$work/foreign/prefs.db" "CREATE TABLE settings (name TEXT, value); INSERT INTO settings VALUES ('volume', 3);"
expect_exit 0 --headless --seconds 1 --data-dir "$work/foreign"
[[ $(grep -c "moved it to" "$work/out") -eq 1 ]] || { cat "$work/out"; fail "a foreign store is not set aside with one line"; }
ls "$work/foreign"/prefs.db.corrupt-* >/dev/null 2>&1 || fail "the foreign file was not kept"
python3 -c 'import sqlite3, sys; assert sqlite3.connect(sys.argv[1]).execute("select value from settings").fetchone()[0] == 3' \
  "$(ls "$work/foreign"/prefs.db.corrupt-* | grep -v -- '-wal$\|-shm$' | head -1)" || fail "the foreign file was changed"

mkdir -p "$work/locked"
expect_exit 0 --headless --seconds 0.1 --data-dir "$work/locked"
python3 -c 'import sqlite3, sys, time
c = sqlite3.connect(sys.argv[1], isolation_level=None); c.execute("BEGIN EXCLUSIVE"); open(sys.argv[2], "w").close(); time.sleep(8)' \
  "$work/locked/prefs.db" "$work/locked.ready" &
locker=$!
for _ in $(seq 50); do [[ -f "$work/locked.ready" ]] && break; sleep 0.1; done
before=$(ls "$work/locked")
expect_exit 2 --headless --seconds 1 --data-dir "$work/locked"
kill $locker 2>/dev/null; wait $locker 2>/dev/null
grep -q "$work/locked/prefs.db" "$work/out" || { cat "$work/out"; fail "the message does not name the store"; }
grep -q "writable" "$work/out" || { cat "$work/out"; fail "the message does not say what to do"; }
[[ "$(ls "$work/locked")" == "$before" ]] || fail "a store that cannot save had files added beside it"

# An immutable store (where the file system and the user allow setting the flag).
mkdir -p "$work/immutable"
expect_exit 0 --headless --seconds 0.1 --data-dir "$work/immutable"
if chattr +i "$work/immutable/prefs.db" 2>/dev/null; then
  expect_exit 2 --headless --seconds 1 --data-dir "$work/immutable"
  chattr -i "$work/immutable/prefs.db"
  grep -q "cannot save to the preference store" "$work/out" || { cat "$work/out"; fail "an immutable store is not reported"; }
fi

# One game per data folder: a second copy stops with one message naming the folder and exit 2,
# and the folder keeps what it held; a killed first copy leaves no lock behind.
mkdir -p "$work/busy"
SDL_AUDIODRIVER=dummy "$game" --headless --seconds 3600 --data-dir "$work/busy" >/dev/null 2>&1 &
first=$!
for _ in $(seq 100); do [[ -f "$work/busy/prefs.db" ]] && break; sleep 0.05; done
sleep 0.5
kill -STOP $first
before=$(ls -l --time-style=+%s.%N "$work/busy")
expect_exit 2 --headless --seconds 1 --data-dir "$work/busy"
after=$(ls -l --time-style=+%s.%N "$work/busy")
kill -KILL $first; wait $first 2>/dev/null
grep -q "the data folder $work/busy is in use by another copy of the game" "$work/out" || { cat "$work/out"; fail "a second copy was not refused naming the folder"; }
[[ $(grep -c . "$work/out") -eq 1 ]] || { cat "$work/out"; fail "the refusal is more than one line"; }
[[ "$before" == "$after" ]] || fail "the refused copy changed the folder"
expect_exit 0 --headless --seconds 0.5 --data-dir "$work/busy"
echo "ok"
