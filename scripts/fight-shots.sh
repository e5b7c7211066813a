#!/usr/bin/env bash
# Saves a picture of every arena at "Fight!" at three screen shapes (16:9, 20:9, 4:3) into the
# folder given (default shots/), from seeded headless runs of the built game, so the HUD's
# framing can be looked at. Each run gets a fresh save folder: the arena rotation is stored.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-shots}"
mkdir -p "$out"
# seed and start level of a run whose first arena is the named one
runs=("1 0 Rooftops" "2 1 Powder-Pit" "3 2 Twin-Towers" "5 4 The-Gap" "7 6 Floating-Isles" "9 8 Foundry" "66 4 Stairway")
for run in "${runs[@]}"; do
  read -r seed level name <<<"$run"
  for size in 1280x720 2400x1080 1024x768; do
    data="$(mktemp -d)"
    build/tumbra --headless --autoplay --seconds 4.0 --seed "$seed" --start-level "$level" --size "$size" \
      --data-dir "$data" --screenshot "$out/$name-$size.png" >/dev/null 2>&1
    rm -rf "$data"
  done
done
echo "fight-shots: $(ls "$out"/*.png | wc -l) pictures in $out/"
