#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each for RUNS inputs (default one
# million), seeded with the shipped content. A crash leaves its input in build-fuzz/fuzz/; add it
# to the matching table test.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-1000000}"
command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is needed (Debian package clang)" >&2; exit 2; }
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTUMBRA_FUZZ=ON -DTUMBRA_TESTS=OFF -DTUMBRA_BENCH=OFF >/dev/null
cmake --build build-fuzz --target ContentFuzz StoreFuzz MissionTableFuzz DailyRewardTableFuzz
out=build-fuzz/fuzz
rm -rf "$out/content-seeds" && mkdir -p "$out/content-seeds" "$out/content-corpus" "$out/store-corpus" \
  "$out/missions-corpus" "$out/rewards-corpus"
# The progression tables' targets take the file itself; the shipped one is their seed.
cp content/catalogue/missions.json "$out/missions-corpus/shipped"
cp content/catalogue/dailyrewards.json "$out/rewards-corpus/shipped"
# A seed is a selector byte (which file it stands for, in ContentFuzz.cpp's order) and the file.
i=0
for f in stickman/stickman.json arenas/arena_3.json catalogue/weapons.json catalogue/outfits.json physics.json input.json \
         arenas/hazards.json; do
  { printf "\\$(printf '%03o' "$i")"; cat "content/$f"; } > "$out/content-seeds/$i"
  i=$((i + 1))
done
cd "$out"
./ContentFuzz -runs="$runs" -max_len=20000 -timeout=10 -rss_limit_mb=2048 content-corpus content-seeds
./StoreFuzz -runs="$runs" -max_len=600 -timeout=10 store-corpus
./MissionTableFuzz -runs="$runs" -max_len=4000 -timeout=10 missions-corpus
./DailyRewardTableFuzz -runs="$runs" -max_len=2000 -timeout=10 rewards-corpus
