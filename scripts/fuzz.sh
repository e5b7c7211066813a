#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each for RUNS inputs (default one
# million), seeded with the shipped content. `fuzz.sh 10s` runs each for ten seconds instead (as
# CI does). A crash leaves its input in build-fuzz/fuzz/ and fails the script; add it to the
# matching table test.
set -euo pipefail
cd "$(dirname "$0")/.."
arg="${1:-1000000}"
if [[ "$arg" =~ ^([0-9]+)s$ ]]; then limit=(-max_total_time="${BASH_REMATCH[1]}"); else limit=(-runs="$arg"); fi
command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is needed (Debian package clang)" >&2; exit 2; }
targets=(ContentFuzz StoreFuzz MissionTableFuzz DailyRewardTableFuzz SettingsFuzz LanguageFuzz)
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTUMBRA_FUZZ=ON -DTUMBRA_TESTS=OFF -DTUMBRA_BENCH=OFF >/dev/null
cmake --build build-fuzz --target "${targets[@]}"
out=build-fuzz/fuzz
rm -rf "$out/content-seeds" && mkdir -p "$out/content-seeds" "$out/content-corpus" "$out/store-corpus" \
  "$out/missions-corpus" "$out/rewards-corpus" "$out/settings-corpus" "$out/language-corpus"
# The progression tables' targets take the file itself; the shipped one is their seed.
cp content/catalogue/missions.json "$out/missions-corpus/shipped"
cp content/catalogue/dailyrewards.json "$out/rewards-corpus/shipped"
# The settings' first byte: even for the content file, odd for the player's over it.
{ printf '\0'; cat content/settings.json; } > "$out/settings-corpus/shipped"
{ printf '\1'; echo '{"storeUrl": "https://example.com/tumbra", "adNetwork": {"fill": 0.5}}'; } > "$out/settings-corpus/user"
# The languages' first byte picks the file, in LanguageFuzz.cpp's order.
i=0
for f in index.json en.json fr.json es.json; do
  { printf "\\$(printf '%03o' "$i")"; cat "content/lang/$f"; } > "$out/language-corpus/$i"
  i=$((i + 1))
done
# A seed is a selector byte (which file it stands for, in ContentFuzz.cpp's order) and the file.
i=0
for f in stickman/stickman.json arenas/arena_3.json catalogue/weapons.json catalogue/outfits.json physics.json input.json \
         arenas/hazards.json catalogue/powerups.json catalogue/coinpacks.json arenas/index.json catalogue/economy.json; do
  { printf "\\$(printf '%03o' "$i")"; cat "content/$f"; } > "$out/content-seeds/$i"
  i=$((i + 1))
done
cd "$out"
common=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1)
# Each target's output goes to its log; a finding prints the log and stops the script.
fuzz() {
  local target=$1; shift
  if ! "./$target" "${limit[@]}" "${common[@]}" "$@" >"$target.log" 2>&1; then
    cat "$target.log"
    echo "fuzz.sh: $target found a fault; its input is in $PWD" >&2
    exit 1
  fi
  echo "$target: $(grep -m1 '^Done' "$target.log")"
}
fuzz ContentFuzz -max_len=20000 content-corpus content-seeds
fuzz StoreFuzz -max_len=600 store-corpus
fuzz MissionTableFuzz -max_len=4000 missions-corpus
fuzz DailyRewardTableFuzz -max_len=2000 rewards-corpus
fuzz SettingsFuzz -max_len=2000 settings-corpus
fuzz LanguageFuzz -max_len=20000 language-corpus
