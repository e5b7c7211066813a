#!/usr/bin/env bash
# The balance report: plays a level soak (and with --shop a shopping soak beside it) with the built
# tumbra-sim on every core and turns them into plots and one page (tools/report/balance_report.py).
#
#   scripts/balance-report.sh [--levels N] [--seed S] [--shop] [--out DIR]
#                             [--from-level A] [--to-level B] [--shop-levels M] [--jobs J] [--before DIR]
#
#   --levels N       levels of the level soak (default 1000)
#   --seed S         the first level's seed (default 1); the shopping soak uses the same seed
#   --from-level A, --to-level B   the start levels the level soak cycles through (default 0 and 80)
#   --shop           also a shopping soak of M levels (--shop-levels, default 300) from level 0
#   --out DIR        the report's folder (default build/balance-report); an earlier report there is
#                    replaced whole once the new one is made
#   --jobs J         levels played at once (default: the number of cores)
#   --before DIR     an earlier report to compare with: its soak files are drawn as "before"
#
# Prints where index.html is. Exits 1 when a soak broke a rule (the report is made all the same and
# lists them), 2 when a soak could not run or its output could not be read.
set -euo pipefail
cd "$(dirname "$0")/.."

levels=1000 seed=1 from=0 to=80 shop=0 shop_levels=300 out=build/balance-report jobs="$(nproc)" before=""
usage() { sed -n '5,6p' "$0" | sed 's/^#   //' >&2; exit 2; }
while (($#)); do
  case "$1" in
    --shop) shop=1; shift; continue ;;
    --levels | --seed | --from-level | --to-level | --shop-levels | --out | --jobs | --before)
      (($# >= 2)) || usage ;;
    *) echo "balance-report: unknown option $1" >&2; usage ;;
  esac
  case "$1" in
    --levels) levels="$2" ;;
    --seed) seed="$2" ;;
    --from-level) from="$2" ;;
    --to-level) to="$2" ;;
    --shop-levels) shop_levels="$2" ;;
    --out) out="$2" ;;
    --jobs) jobs="$2" ;;
    --before) before="$2" ;;
  esac
  shift 2
done
for n in "$levels" "$seed" "$from" "$to" "$shop_levels" "$jobs"; do
  [[ "$n" =~ ^[0-9]+$ ]] || { echo "balance-report: \"$n\" is not a whole number" >&2; exit 2; }
done

sim=build/tumbra-sim
[[ -x "$sim" ]] || { echo "balance-report: $sim is not built (cmake --build build)" >&2; exit 2; }
python=/usr/bin/python3  # Debian's, which imports Debian's python3-matplotlib
[[ -x "$python" ]] || python=python3
if [[ -n "$before" && ! -f "$before/soak/levels.jsonl" ]]; then
  echo "balance-report: $before holds no earlier report (no soak/levels.jsonl)" >&2
  exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
start=$SECONDS
level_cmd="tumbra-sim --levels $levels --from-level $from --to-level $to --jobs $jobs --seed $seed"
shop_cmd="tumbra-sim --shop --levels $shop_levels --seed $seed"

# The shopping soak plays in one process, so it runs beside the level soak's workers.
if ((shop)); then
  "$sim" --shop --levels "$shop_levels" --seed "$seed" >"$work/shop.jsonl" 2>"$work/shop.err" &
  shop_pid=$!
fi
status=0
"$sim" --levels "$levels" --from-level "$from" --to-level "$to" --jobs "$jobs" --seed "$seed" \
  >"$work/levels.jsonl" 2>"$work/levels.err" || status=$?
shop_status=0
if ((shop)); then wait "$shop_pid" || shop_status=$?; fi

broken=0
for pair in "level:$status:levels" "shopping:$shop_status:shop"; do
  IFS=: read -r what code file <<<"$pair"
  case "$code" in
    0) ;;
    1) broken=1; echo "balance-report: the $what soak broke a rule; the report lists it" >&2 ;;
    *) echo "balance-report: the $what soak failed (exit $code):" >&2; tail -5 "$work/$file.err" >&2; exit 2 ;;
  esac
done

args=("$work/levels.jsonl" --out "$out" --command "$level_cmd")
((shop)) && args+=(--shop "$work/shop.jsonl" --shop-command "$shop_cmd")
if [[ -n "$before" ]]; then
  args+=(--before "$before/soak/levels.jsonl")
  [[ -f "$before/soak/shop.jsonl" ]] && args+=(--before-shop "$before/soak/shop.jsonl")
fi
"$python" tools/report/balance_report.py "${args[@]}"
echo "balance-report: made in $((SECONDS - start)) s" >&2
exit "$broken"
