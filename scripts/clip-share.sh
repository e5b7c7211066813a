#!/usr/bin/env bash
# Plays a seeded autoplay fight in the real windowed game, records what its mixer sends to the
# sound card and prints how much of the fight sits at full scale (|sample| >= 32767), the worst
# second's share, the peak and the loudness.
#
#   scripts/clip-share.sh [--seed N] [--fight S] [--build DIR] [--keep FILE] [--raw FILE]
#
# The window needs a display: the script starts its own Xvfb (Debian package xvfb) on a free
# display and stops it at the end. The sound goes to SDL's disk driver, which takes the format the
# game's mixer opens (44100 Hz, signed 16-bit, stereo) and writes it in real time, so a run lasts
# as long as the fight. The autoplay is in the fight about 5 s after start: the first 5 s are
# skipped and the next S seconds (default 30) are counted, of a run 5 s longer than that. --raw FILE counts a recording made
# before instead of playing; --keep FILE keeps the recording. Save data lives in a fresh
# temporary folder, so every run starts the same.
set -euo pipefail
cd "$(dirname "$0")/.."

seed=1 fight=30 build=build keep="" raw=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --seed) seed="$2"; shift 2 ;;
    --fight) fight="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    --raw) raw="$2"; shift 2 ;;
    *) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
  esac
done
skip=5

work="$(mktemp -d)"
source scripts/xvfb.sh
xvfb_clean_on_exit "$work"

if [[ -z "$raw" ]]; then
  [[ -x "$build/tumbra" ]] || { echo "clip-share.sh: no $build/tumbra; build first" >&2; exit 2; }
  xvfb_start "$work" clip-share.sh
  raw="${keep:-$work/mix.raw}"
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$raw" \
    "$build/tumbra" --autoplay --seed "$seed" --seconds "$((skip + fight + 5))" --data-dir "$work/data" \
    >"$work/game.log" 2>&1 || { echo "clip-share.sh: the game failed:" >&2; cat "$work/game.log" >&2; exit 1; }
  if grep -q "sound is off" "$work/game.log"; then
    echo "clip-share.sh: the game played silently:" >&2; grep "sound is off" "$work/game.log" >&2; exit 1
  fi
fi

python3 - "$raw" "$skip" "$fight" <<'EOF'
import array, math, sys

path, skip, span = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
rate, channels, full = 44100, 2, 32767
samples = array.array("h")
with open(path, "rb") as f:
    samples.frombytes(f.read())
if sys.byteorder != "little":
    samples.byteswap()
begin = int(skip * rate) * channels
fight = samples[begin:begin + int(span * rate) * channels]
if not fight:
    sys.exit("clip-share.sh: the recording is shorter than %g s" % skip)

def clipped(block):
    return sum(1 for s in block if s >= full or s <= -full)

second = rate * channels
shares = [clipped(fight[i:i + second]) / len(fight[i:i + second]) for i in range(0, len(fight), second)]
count = clipped(fight)
peak = max(abs(s) for s in fight)
rms = math.sqrt(sum(s * s for s in fight) / len(fight))
db = lambda v: 20 * math.log10(v / full) if v > 0 else float("-inf")
print("fight:          %.1f s from %g s on (%d samples)" % (len(fight) / second, skip, len(fight)))
print("clipped:        %d samples, %.3f %% of the fight" % (count, 100.0 * count / len(fight)))
print("worst second:   %.3f %% clipped" % (100.0 * max(shares)))
print("peak:           %d (%.2f dBFS)" % (peak, db(peak)))
print("rms:            %.0f (%.2f dBFS)" % (rms, db(rms)))
EOF
