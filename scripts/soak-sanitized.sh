#!/usr/bin/env bash
# The long soak under the address and undefined-behaviour sanitizers, for MINUTES (default 10):
# the game itself plays headless with the autoplay the whole time while tumbra-sim plays seeded
# levels with every rule of a sound match checked each frame (no non-finite body, no stuck
# level). Every sanitizer report goes to a file in the output folder; the game's peak memory is
# read after one minute and at the end, so growth over the run shows. Exits 1 on any report,
# broken rule or unclean exit. Output folder: the second argument, or a fresh temporary one.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-10}"
out="${2:-$(mktemp -d)}"
mkdir -p "$out"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-Og -g1 -DNDEBUG" \
  -DTUMBRA_SANITIZE=ON -DTUMBRA_BENCH=OFF >/dev/null
cmake --build build-asan --target tumbra tumbra-sim
export ASAN_OPTIONS="log_path=$out/asan:detect_leaks=1"
export UBSAN_OPTIONS="log_path=$out/ubsan:print_stacktrace=1"
export SDL_AUDIODRIVER=dummy
end=$((SECONDS + minutes * 60))

# ASan keeps freed memory in a quarantine of 256 MB by default, which fills over the first minutes
# and would read as growth; the game's is held to 32 MB so its own memory shows.
ASAN_OPTIONS="$ASAN_OPTIONS:quarantine_size_mb=32" build-asan/tumbra --headless --autoplay --seconds 31536000 --seed 7 --data-dir "$out/data" \
  --stats "$out/game-stats.json" >"$out/game.log" 2>&1 &
game=$!
peak() { awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$game/status"; }

# Batches of levels until the time is up, each its own seeded soak with a summary line, moving
# through the start levels 0 to 60.
(
  seed=9001
  while ((SECONDS < end - 30)); do
    from=$(((seed - 9001) % 55))
    build-asan/tumbra-sim --levels 6 --seed "$seed" --from-level "$from" --to-level $((from + 5)) --jobs 2 \
      >>"$out/sim.jsonl" || echo "$seed" >>"$out/sim-failed"
    seed=$((seed + 6))
  done
) &
sim=$!

sleep 60
echo "game peak memory after 1 minute: $(peak) MB" | tee "$out/peak"
while ((SECONDS < end)) && kill -0 "$game" 2>/dev/null; do sleep 5; done
alive=0
if kill -0 "$game" 2>/dev/null; then
  alive=1
  echo "game peak memory after $minutes minutes: $(peak) MB" | tee -a "$out/peak"
  kill -TERM "$game"
fi
status=0
wait "$game" || status=$?
wait "$sim" || true

reports=$(find "$out" -maxdepth 1 \( -name 'asan.*' -o -name 'ubsan.*' \) | wc -l)
levels=$(grep -c '^{"seed"' "$out/sim.jsonl" || true)
echo "sanitizer reports: $reports; game exit status $status (ran to the end: $alive); levels soaked: $levels;" \
  "failed soak batches: $(cat "$out/sim-failed" 2>/dev/null | wc -l); output in $out"
echo "levels stuck: $(grep -o '"stuck":[0-9]*' "$out/sim.jsonl" | awk -F: '{n += $2} END {print n + 0}')," \
  "with a broken rule: $(grep '^{"seed"' "$out/sim.jsonl" | grep -vc '"broken":\[\]' || true)"
[[ $reports -eq 0 && $status -eq 0 && $alive -eq 1 && ! -s "$out/sim-failed" ]]
