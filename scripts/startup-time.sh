#!/usr/bin/env bash
# Measures how long the game takes from its start to its first menu frame, as the median (and
# the slowest) of RUNS starts, each on a fresh data folder. The game reports the figure itself
# (`first_frame_seconds` in --stats): wall time from main() to the end of the first frame, the
# window's present included.
#
#   scripts/startup-time.sh [--runs N] [--window] [--build DIR]
#
# Headless (the default), the first frame is updated but not drawn, as in every headless run.
# --window opens the real window under its own Xvfb (Debian package xvfb) with silent audio, so
# the first frame is drawn and presented.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=10 window=0 build=build
while [[ $# -gt 0 ]]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --window) window=1; shift ;;
    --build) build="$2"; shift 2 ;;
    *) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
  esac
done
[[ -x "$build/tumbra" ]] || { echo "startup-time.sh: no $build/tumbra; build first" >&2; exit 2; }

work="$(mktemp -d)"
source scripts/xvfb.sh
xvfb_clean_on_exit "$work"

args=(--headless)
if ((window)); then
  xvfb_start "$work" startup-time.sh
  export SDL_AUDIODRIVER=dummy
  args=()
fi

for i in $(seq "$runs"); do
  # One frame: the run stops once any game time has passed.
  "$build/tumbra" "${args[@]}" --seconds 0.001 --data-dir "$work/data$i" --stats "$work/s$i.json" \
    >"$work/game.log" 2>&1 || { echo "startup-time.sh: the game failed:" >&2; cat "$work/game.log" >&2; exit 1; }
done

python3 - "$work" "$runs" "$window" <<'PY'
import json, statistics, sys
work, runs, window = sys.argv[1], int(sys.argv[2]), sys.argv[3] == "1"
times = sorted(json.load(open(f"{work}/s{i}.json"))["first_frame_seconds"] for i in range(1, runs + 1))
print(f"start-up to the first menu frame ({'window, presented' if window else 'headless'}), {runs} runs: "
      f"median {statistics.median(times):.3f} s, fastest {times[0]:.3f} s, slowest {times[-1]:.3f} s")
PY
