"""Writes the report's index.html: what made it, the soak's summary, the plots and a table of the
arenas. With two soaks each figure reads "before → after"."""

import html

SUMMARY_ROWS = [
    ("levels", "levels played"), ("won", "won"), ("lost", "lost"), ("stuck", "stuck"),
    ("stalemates", "stalemates"), ("won_share", "share won"), ("median_game_seconds", "median level length (s)"),
    ("p90_game_seconds", "p90 level length (s)"), ("coins_per_level", "coins per level"),
    ("result_coins", "coins from the results"), ("bonus_coins", "coins from the bonus"),
    ("bonuses_watched", "bonuses watched"), ("waves_fought", "waves fought"), ("downs", "downs"),
    ("downs_over_3s", "downs over 3 s"), ("downs_over_3s_pinned", "of them pinned"),
    ("longest_down_seconds", "longest down (s)"),
]
SHOP_ROWS = [
    ("levels", "levels played"), ("won", "won"), ("lost", "lost"), ("stuck", "stuck"), ("days", "days"),
    ("game_starts", "game starts"), ("coins_earned", "coins earned"), ("coins_spent", "coins spent"),
    ("coins_held", "coins held at the end"),
]
ARENA_COLUMNS = [
    ("levels", "levels"), ("won_share", "won"), ("median_game_seconds", "median s"), ("p90_game_seconds", "p90 s"),
    ("death_total", "deaths"), ("enemy_on_enemy_share", "enemy-on-enemy kills"),
    ("downs_per_fighter_minute", "downs / fighter-min"), ("downs_over_3s", "downs over 3 s"),
    ("seconds_between_downs", "s between a fighter's downs"), ("coins_per_level", "coins / level"),
]
SHARES = {"won_share", "enemy_on_enemy_share"}

STYLE = """
body { font-family: sans-serif; margin: 2em auto; max-width: 1060px; color: #222; }
h1 { font-size: 1.5em; } h2 { font-size: 1.2em; margin-top: 1.6em; border-bottom: 1px solid #ccc; }
code { background: #f3f3f3; padding: 0 0.25em; }
table { border-collapse: collapse; margin: 0.6em 0; font-size: 0.9em; }
th, td { border: 1px solid #ccc; padding: 0.2em 0.6em; text-align: right; }
th:first-child, td:first-child { text-align: left; }
img { display: block; max-width: 100%; margin: 0.6em 0 1.4em; border: 1px solid #eee; }
.broken { color: #a00; }
"""


def _fmt(key, value):
    if value is None:
        return "–"
    if key in SHARES or key.endswith("_share"):
        return f"{100 * value:.1f}\u00a0%"
    if isinstance(value, float):
        return f"{value:,.2f}"
    if isinstance(value, int):
        return f"{value:,}"
    return str(value)


def _cell(key, values):
    return html.escape(" → ".join(_fmt(key, v) for v in values))


def _e(text):
    return html.escape(str(text))


def _made_by(s, shop=False):
    part = s["shop"] if shop else s
    start = part["start_levels"]
    copy = part["copy"]
    lines = [f"<li><b>{_e(s['label'])}</b>: <a href='{_e(copy)}'><code>{_e(copy)}</code></a>"]
    if part.get("command"):
        lines.append(f"; command <code>{_e(part['command'])}</code>")
    if not shop:
        seeds = s["seeds"]
        lines.append(f"; seeds {seeds[0]}–{seeds[1]}, start levels {start[0]}–{start[1]}")
    else:
        lines.append(f"; start levels {start[0]}–{start[1]} as played")
    return "".join(lines) + "</li>"


def _broken(soaks, shop=False):
    out = []
    for s in soaks:
        rules = (s["shop"] if shop else s)["broken"]
        for b in rules[:20]:
            rule, replay = (b.get("rule", b), b.get("replay", "")) if isinstance(b, dict) else (b, "")
            out.append(f"<li class=broken>{_e(s['label'])}: {_e(rule)} — <code>{_e(replay)}</code></li>")
        if len(rules) > 20:
            out.append(f"<li class=broken>{_e(s['label'])}: {len(rules) - 20} more in summary.json</li>")
    if not out:
        return "<p>No rule was broken.</p>"
    return "<ul>" + "".join(out) + "</ul>"


def _summary_table(rows, dicts):
    body = "".join(f"<tr><td>{_e(label)}</td><td>{_cell(key, [d.get(key) for d in dicts])}</td></tr>"
                   for key, label in rows if any(key in d for d in dicts))
    return f"<table>{body}</table>"


def _arena_table(soaks):
    arenas = sorted({a for s in soaks for a in s["per_arena"]})
    causes = []
    for s in soaks:
        causes += [c for c in s["causes"] if c not in causes]

    def table(columns, value):
        head = "".join(f"<th>{_e(label)}</th>" for _, label in columns)
        rows = []
        for arena in arenas:
            found = [s["per_arena"].get(arena, {}) for s in soaks]
            cells = "".join(f"<td>{_cell(k, [value(f, k) for f in found])}</td>" for k, _ in columns)
            rows.append(f"<tr><td>{_e(arena)}</td>{cells}</tr>")
        return f"<table><tr><th>arena</th>{head}</tr>{''.join(rows)}</table>"

    fight = table(ARENA_COLUMNS, lambda f, k: f.get(k))
    deaths = table([(f"{c}_share", c) for c in causes],
                   lambda f, k: f.get("death_shares", {}).get(k[: -len("_share")]))
    return (fight + "<p>Deaths by cause, as shares of the arena's deaths:</p>" + deaths +
            "<p>A level counts for the arena of its first wave.</p>")


def write(path, soaks, plots):
    labels = " → ".join(s["label"] for s in soaks)
    title = "Tumbra balance report" + (f": {labels}" if len(soaks) > 1 else "")
    parts = [f"<!doctype html><html><head><meta charset=utf-8><title>{_e(title)}</title>",
             f"<style>{STYLE}</style></head><body><h1>{_e(title)}</h1>"]
    parts.append("<h2>Made from</h2><ul>" + "".join(_made_by(s) for s in soaks)
                 + "".join(_made_by(s, shop=True) for s in soaks if "shop" in s) + "</ul>")
    if len(soaks) > 1:
        parts.append(f"<p>Two soaks side by side: each figure reads {_e(labels)}; in the plots "
                     f"{_e(soaks[0]['label'])} is drawn pale, hatched or dashed.</p>")
    parts.append("<h2>The level soak's summary</h2>")
    parts.append(_summary_table(SUMMARY_ROWS, [s["soak_summary"] for s in soaks]))
    parts.append(_broken(soaks))
    level_plots = [p for p in plots if not p[0].startswith("shop_")]
    shop_plots = [p for p in plots if p[0].startswith("shop_")]
    parts.append("<h2>Plots</h2>")
    parts += [f"<img src='{_e(f)}' alt='{_e(t)}' title='{_e(t)}'>" for f, t in level_plots]
    parts.append("<h2>Arenas</h2>")
    parts.append(_arena_table(soaks))
    shops = [s for s in soaks if "shop" in s]
    if shops:
        parts.append("<h2>The shopping soak</h2>")
        parts.append(_summary_table(SHOP_ROWS, [s["shop"]["summary"] for s in shops]))
        parts.append(_broken(shops, shop=True))
        parts += [f"<img src='{_e(f)}' alt='{_e(t)}' title='{_e(t)}'>" for f, t in shop_plots]
    parts.append("<p>Every number drawn here is in <a href='summary.json'>summary.json</a>; "
                 "the soak files it was made from are in <a href='soak/'>soak/</a>.</p></body></html>\n")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(parts))
