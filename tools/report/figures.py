"""The numbers the report plots, worked out from a soak's lines: every figure a plot shows is
here, and goes into summary.json as it is."""

import math

# The causes in the order the soak prints them; a cause it adds later goes after these.
CAUSES = ["punch", "bullet", "explosion", "kill_zone", "hazard", "other"]
ENDED = ("won", "lost")


def percentile(values, p):
    """The nearest-rank percentile, as the soak's own summary takes it; None for no values."""
    if not values:
        return None
    v = sorted(values)
    return v[min(max(math.ceil(p * len(v)) - 1, 0), len(v) - 1)]


def _ratio(part, whole):
    return round(part / whole, 4) if whole else None


def _bins(levels, width):
    bins = {}
    for line in levels:
        low = line["start_level"] // width * width
        bins.setdefault(low, []).append(line)
    return [(low, low + width - 1, bins[low]) for low in sorted(bins)]


def by_start_level(levels, width):
    """Won share, level length, waves and coins for each bin of start levels."""
    out = []
    for low, high, lines in _bins(levels, width):
        n = len(lines)
        won = sum(1 for l in lines if l["result"] == "won")
        seconds = [l["game_seconds"] for l in lines if l["result"] in ENDED]
        out.append({
            "start_levels": [low, high],
            "levels": n,
            "won": won,
            "lost": sum(1 for l in lines if l["result"] == "lost"),
            "not_ended": n - len(seconds),
            "won_share": _ratio(won, n),
            "ended": len(seconds),
            "median_game_seconds": percentile(seconds, 0.5),
            "p90_game_seconds": percentile(seconds, 0.9),
            "waves_per_level": round(sum(l["waves"] for l in lines) / n, 4),
            "result_coins_per_level": round(sum(l["result_coins"] for l in lines) / n, 2),
            "bonus_coins_per_level": round(sum(l["bonus_coins"] for l in lines) / n, 2),
            "coins_per_level": round(sum(l["coins"] for l in lines) / n, 2),
        })
    return out


def causes_of(levels):
    seen = {c for l in levels for c in l["deaths"]}
    return CAUSES + sorted(seen - set(CAUSES))


def _fight_numbers(lines, causes):
    deaths = {c: sum(l["deaths"].get(c, 0) for l in lines) for c in causes}
    total = sum(deaths.values())
    kills = sum(l["kills"] for l in lines)
    eoe = sum(l["enemy_on_enemy"] for l in lines)
    minutes = sum(l["fighter_seconds"] for l in lines) / 60.0
    downs = sum(l["downs"] for l in lines)
    over = sum(l["downs_over_3s"] for l in lines)
    pinned = sum(l["downs_over_3s_pinned"] for l in lines)
    seconds = [l["game_seconds"] for l in lines if l["result"] in ENDED]
    n = len(lines)
    return {
        "levels": n,
        "won": sum(1 for l in lines if l["result"] == "won"),
        "won_share": _ratio(sum(1 for l in lines if l["result"] == "won"), n),
        "median_game_seconds": percentile(seconds, 0.5),
        "p90_game_seconds": percentile(seconds, 0.9),
        "coins_per_level": round(sum(l["coins"] for l in lines) / n, 2),
        "deaths": deaths,
        "death_total": total,
        "death_shares": {c: _ratio(d, total) for c, d in deaths.items()},
        "kills": kills,
        "enemy_on_enemy": eoe,
        "enemy_on_enemy_share": _ratio(eoe, kills),
        "fighter_minutes": round(minutes, 4),
        "downs": downs,
        "downs_per_fighter_minute": _ratio(downs, minutes),
        "downs_over_3s": over,
        "downs_over_3s_per_fighter_minute": _ratio(over, minutes),
        "downs_over_3s_pinned": pinned,
        "downs_over_3s_pinned_per_fighter_minute": _ratio(pinned, minutes),
        "seconds_between_downs": _ratio(minutes * 60.0, downs),
    }


def per_arena(levels, causes):
    arenas = {}
    for line in levels:
        arenas.setdefault(line["arena"] or "(none)", []).append(line)
    return {name: _fight_numbers(arenas[name], causes) for name in sorted(arenas)}


def shop_days(summary):
    """Coins, weapon levels and missions of each day of a shopping soak, in day order."""
    days = []
    earned = spent = 0
    for d in sorted(summary["per_day"], key=lambda d: d["day"]):
        earned += d["coins_earned"]
        spent += d["coins_spent"]
        days.append({
            "day": d["day"],
            "levels": d["levels"],
            "coins_held": d["coins_held"],
            "coins_earned": d["coins_earned"],
            "coins_spent": d["coins_spent"],
            "coins_earned_so_far": earned,
            "coins_spent_so_far": spent,
            "weapon_levels": dict(sorted(d["weapon_levels"].items())),
            "missions_done": {k: m["done"] for k, m in sorted(d["missions"].items())},
            "missions_drawn": {k: m["drawn"] for k, m in sorted(d["missions"].items())},
        })
    return days


def _range(values):
    return [min(values), max(values)] if values else None


SUMMARY_FIELDS = ["levels", "won", "lost", "stuck", "stalemates", "won_share", "median_game_seconds",
                  "p90_game_seconds", "coins", "coins_per_level", "result_coins", "bonus_coins",
                  "bonuses_watched", "waves_fought", "downs", "downs_over_3s", "downs_over_3s_pinned",
                  "longest_down_seconds"]
SHOP_FIELDS = ["levels", "won", "lost", "stuck", "stalemates", "coins_earned", "coins_spent", "coins_held",
               "days", "game_starts", "missions", "shop_steps"]


def soak_figures(soak, shop, width, label, command=None, shop_command=None):
    """Everything the report shows of one soak (and its shopping soak, if any)."""
    levels = soak.levels
    causes = causes_of(levels)
    out = {
        "label": label,
        "levels_file": soak.path,
        "command": command,
        "seeds": _range([l["seed"] for l in levels]),
        "start_levels": _range([l["start_level"] for l in levels]),
        "bin_width": width,
        "soak_summary": {k: soak.summary[k] for k in SUMMARY_FIELDS if k in soak.summary},
        "broken": soak.summary["broken"],
        "overall": _fight_numbers(levels, causes),
        "by_start_level": by_start_level(levels, width),
        "causes": causes,
        "per_arena": per_arena(levels, causes),
    }
    if shop is not None:
        out["shop"] = {
            "file": shop.path,
            "command": shop_command,
            "summary": {k: shop.summary[k] for k in SHOP_FIELDS if k in shop.summary},
            "start_levels": _range([l["start_level"] for l in shop.levels]),
            "broken": shop.summary["broken"],
            "days": shop_days(shop.summary),
        }
    return out
