#!/usr/bin/env bash
# Counts the instructions one iteration of tumbra-bench cases takes, under Valgrind's Callgrind:
# the figure to compare across commits on a machine too busy for stable times. Only the timed body
# of COUNT iterations after the first SKIP is counted (bench/BenchStats.h), so a case's set-up and
# warm-up are left out; the count is their mean. The lines for the cases measured are written to
# OUT (default bench/callgrind.txt) with the commit measured, replacing older lines of the same
# cases and keeping the others.
#
#   scripts/callgrind.sh [--build DIR] [--out FILE] [--skip N] [--count N] [CASE...]
#
# CASE is a case's name as tumbra-bench lists it without its suffixes ("render/frame"); without
# any, the cases in DEFAULT_CASES below that the program has. Needs valgrind (Debian package
# valgrind) installed when tumbra-bench was built, for its client requests.
set -euo pipefail
cd "$(dirname "$0")/.."

DEFAULT_CASES=(game/fight_step match/step render/frame)
build=build out=bench/callgrind.txt skip=10 count=20 cases=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --skip) skip="$2"; shift 2 ;;
    --count) count="$2"; shift 2 ;;
    -*) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
    *) cases+=("$1"); shift ;;
  esac
done
command -v valgrind >/dev/null || { echo "callgrind.sh: valgrind is needed (apt-get install -y valgrind)" >&2; exit 2; }
bench="$build/tumbra-bench"
[[ -x "$bench" ]] || { echo "callgrind.sh: no $bench; build first" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$bench" --benchmark_list_tests >"$work/list"
has_case() { grep -q "^$1\(/\|$\)" "$work/list"; }
if [[ ${#cases[@]} -eq 0 ]]; then
  for c in "${DEFAULT_CASES[@]}"; do
    if has_case "$c"; then cases+=("$c"); else echo "callgrind.sh: tumbra-bench has no $c yet; skipped" >&2; fi
  done
fi

commit="$(git rev-parse --short HEAD)"
git diff --quiet HEAD -- . ':!'"$out" || commit="$commit+changes"
: >"$work/lines"
for c in "${cases[@]}"; do
  has_case "$c" || { echo "callgrind.sh: tumbra-bench has no case $c" >&2; exit 2; }
  # The filter is a regular expression: the name's dots and the like are taken literally enough
  # for the area/case names used here.
  TUMBRA_CALLGRIND_SKIP="$skip" TUMBRA_CALLGRIND_COUNT="$count" \
    valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$work/cg.out" \
    "$bench" --benchmark_filter="^$c(/|\$)" >"$work/run.log" 2>&1 ||
    { echo "callgrind.sh: $c failed under callgrind:" >&2; tail -20 "$work/run.log" >&2; exit 1; }
  total="$(sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$work/cg.out")"
  if [[ -z "$total" || "$total" == 0 ]]; then
    echo "callgrind.sh: $c counted no instructions: its iterations are not timed by BenchStats::Time, or" \
      "tumbra-bench was built without valgrind's headers" >&2
    exit 1
  fi
  per=$((total / count))
  echo "$c: $per instructions per iteration ($count iterations after $skip)"
  echo "$c,$per,$commit" >>"$work/lines"
done

{
  echo "# case,instructions_per_iteration,commit: scripts/callgrind.sh (Callgrind Ir, mean of $count iterations after $skip)"
  # Older lines of other cases stay.
  if [[ -f "$out" ]]; then
    grep -v '^#' "$out" | while IFS=, read -r name rest; do
      grep -q "^$name," "$work/lines" || echo "$name,$rest"
    done
  fi
  cat "$work/lines"
} | { read -r head; echo "$head"; sort; } >"$work/out"
mv "$work/out" "$out"
echo "written to $out"
