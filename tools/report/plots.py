"""Draws the report's plots from the figures (figures.py) of one soak, or of two side by side.

Every plot is a PNG of the same size, so the page lines them up and a test can check them. With
two soaks the first is drawn pale and hatched (before) and the second solid (after), in the same
colours, so a tuning change shows as the step from one to the other.
"""

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402  (the backend has to be chosen first)
from matplotlib.ticker import MaxNLocator, StrMethodFormatter  # noqa: E402

WIDTH_PX, HEIGHT_PX, DPI = 1000, 520, 100
SOAK_COLOURS = ["#1f6fb4", "#d9822b"]  # one soak; or before, after
PALETTE = plt.get_cmap("tab20").colors
THOUSANDS = StrMethodFormatter("{x:,.0f}")


def _figure(ncols=1):
    fig, axes = plt.subplots(1, ncols, figsize=(WIDTH_PX / DPI, HEIGHT_PX / DPI), dpi=DPI, squeeze=False)
    return fig, list(axes[0])


def _save(fig, folder, name):
    fig.tight_layout()
    fig.savefig(f"{folder}/{name}", dpi=DPI)
    plt.close(fig)


def _bins(soaks):
    return sorted({tuple(b["start_levels"]) for s in soaks for b in s["by_start_level"]})


def _bin_labels(soaks):
    """A bin's start levels, the last one cut to the highest start level played."""
    top = max(s["start_levels"][1] for s in soaks)
    labels = []
    for low, high in _bins(soaks):
        high = min(high, top)
        labels.append(str(low) if low == high else f"{low}–{high}")
    return labels


def _bar_slots(count, width=0.8):
    """The offset and width of each soak's bar in a group of `count`."""
    w = width / count
    return [(-width / 2 + w * (i + 0.5), w) for i in range(count)]


def _pale(i, count):
    return count == 2 and i == 0


def _bar_style(i, count):
    return {"alpha": 0.5, "hatch": "//", "edgecolor": "#555555", "linewidth": 0.5} if _pale(i, count) else {}


def _line_style(i, count):
    return {"linestyle": "--", "alpha": 0.7} if _pale(i, count) else {"linestyle": "-"}


def _soak_legend(ax, soaks):
    """Names the soaks, once each, when there are two."""
    if len(soaks) < 2:
        return
    handles, labels = ax.get_legend_handles_labels()
    seen = {}
    for h, l in zip(handles, labels):
        seen.setdefault(l, h)
    ax.legend(seen.values(), seen.keys(), loc="best", fontsize=8)


def won_share(soaks, folder):
    name, title = "won_share.png", "Levels won by start level"
    bins = _bins(soaks)
    fig, (ax,) = _figure()
    for i, ((off, w), s) in enumerate(zip(_bar_slots(len(soaks)), soaks)):
        rows = {tuple(b["start_levels"]): b for b in s["by_start_level"]}
        for x, key in enumerate(bins):
            b = rows.get(key)
            if not b:
                continue
            share = 100 * b["won_share"]
            ax.bar(x + off, share, w, color=SOAK_COLOURS[i], label=s["label"], **_bar_style(i, len(soaks)))
            ax.text(x + off, share + 1.5, f"n={b['levels']}", ha="center", va="bottom", fontsize=7)
    ax.set_xticks(range(len(bins)), _bin_labels(soaks))
    ax.set_ylim(0, 110)
    ax.set_xlabel(f"start level (bins of {soaks[-1]['bin_width']}; n = levels played in the bin)")
    ax.set_ylabel("levels won (% of levels played)")
    ax.set_title(title)
    _soak_legend(ax, soaks)
    _save(fig, folder, name)
    return name, title


def level_length(soaks, folder):
    name, title = "level_length.png", "Level length and waves by start level"
    bins = _bins(soaks)
    fig, (left, right) = _figure(2)
    for i, s in enumerate(soaks):
        rows = {tuple(b["start_levels"]): b for b in s["by_start_level"]}
        xs = [x for x, key in enumerate(bins) if key in rows and rows[key]["ended"]]
        tag = f"{s['label']}: " if len(soaks) > 1 else ""
        # Median solid and p90 dotted; the soak before is drawn pale with hollow marks.
        pale = {"alpha": 0.55, "markerfacecolor": "none"} if _pale(i, len(soaks)) else {}
        left.plot(xs, [rows[bins[x]]["median_game_seconds"] for x in xs], marker="o", color=SOAK_COLOURS[i],
                  linestyle="-", label=f"{tag}median", **pale)
        left.plot(xs, [rows[bins[x]]["p90_game_seconds"] for x in xs], marker="^", color=SOAK_COLOURS[i],
                  linestyle=":", linewidth=2, label=f"{tag}p90", **pale)
    for i, ((off, w), s) in enumerate(zip(_bar_slots(len(soaks)), soaks)):
        rows = {tuple(b["start_levels"]): b for b in s["by_start_level"]}
        xs = [x for x, key in enumerate(bins) if key in rows]
        right.bar([x + off for x in xs], [rows[bins[x]]["waves_per_level"] for x in xs], w, color=SOAK_COLOURS[i],
                  label=s["label"], **_bar_style(i, len(soaks)))
    for ax in (left, right):
        ax.set_xticks(range(len(bins)), _bin_labels(soaks), fontsize=8)
        ax.set_xlabel(f"start level (bins of {soaks[-1]['bin_width']})")
    left.set_ylabel("level length (game seconds, levels won or lost)")
    left.set_title("Level length: median and p90")
    left.set_ylim(bottom=0)
    left.legend(loc="upper left", fontsize=8)
    right.set_ylabel("waves per level (mean)")
    right.set_title("Waves per level")
    _soak_legend(right, soaks)
    fig.suptitle(title)
    _save(fig, folder, name)
    return name, title


def _arena_rows(soaks):
    """(arena, soak index) for each bar, arenas alphabetical, soaks in order within an arena."""
    arenas = sorted({a for s in soaks for a in s["per_arena"]})
    return [(a, i) for a in arenas for i, s in enumerate(soaks) if a in s["per_arena"]]


def _arena_label(arena, i, soaks):
    return f"{arena} · {soaks[i]['label']}" if len(soaks) > 1 else arena


def deaths(soaks, folder):
    name, title = "deaths.png", "Deaths by cause and enemy-on-enemy kills, per arena"
    rows = _arena_rows(soaks)
    causes = []
    for s in soaks:
        causes += [c for c in s["causes"] if c not in causes]
    fig, (left, right) = _figure(2)
    ys = list(range(len(rows)))[::-1]
    for y, (arena, i) in zip(ys, rows):
        a = soaks[i]["per_arena"][arena]
        start = 0.0
        style = _bar_style(i, len(soaks))
        for k, cause in enumerate(causes):
            share = 100 * (a["death_shares"].get(cause) or 0)
            left.barh(y, share, left=start, color=PALETTE[2 * k % len(PALETTE)], label=cause if y == ys[-1] else None,
                      **style)
            start += share
        left.text(101, y, f"{a['death_total']}", va="center", fontsize=7)
        eoe = a["enemy_on_enemy_share"]
        right.barh(y, 100 * (eoe or 0), color=SOAK_COLOURS[i], label=soaks[i]["label"], **style)
        right.text(100 * (eoe or 0) + 1, y, f"{a['enemy_on_enemy']}/{a['kills']}", va="center", fontsize=7)
    labels = [_arena_label(a, i, soaks) for a, i in rows]
    left.set_yticks(ys, labels, fontsize=8)
    left.set_xlim(0, 112)
    left.set_xlabel("share of the arena's deaths (%; the number: deaths)")
    left.set_title("Deaths by cause")
    handles, names = left.get_legend_handles_labels()
    left.legend(handles, names, loc="lower center", bbox_to_anchor=(0.5, 1.06), ncol=len(causes), fontsize=7,
                frameon=False)
    right.set_yticks(ys, [""] * len(ys))
    right.set_xlim(0, 110)
    right.set_xlabel("enemies killed by enemies (% of kills; the numbers: of kills)")
    right.set_title("Enemy-on-enemy kills")
    _soak_legend(right, soaks)
    fig.suptitle(title)
    _save(fig, folder, name)
    return name, title


def downs(soaks, folder):
    name, title = "downs.png", "Stickmen lying down, per arena"
    rows = _arena_rows(soaks)
    fig, (left, right) = _figure(2)
    ys = list(range(len(rows)))[::-1]
    for y, (arena, i) in zip(ys, rows):
        a = soaks[i]["per_arena"][arena]
        style = _bar_style(i, len(soaks))
        per = a["downs_per_fighter_minute"] or 0
        left.barh(y, per, color=SOAK_COLOURS[i], label=soaks[i]["label"], **style)
        left.text(per, y, f" {a['downs']}", va="center", fontsize=7)
        over = a["downs_over_3s_per_fighter_minute"] or 0
        pinned = a["downs_over_3s_pinned_per_fighter_minute"] or 0
        right.barh(y, over - pinned, color=SOAK_COLOURS[i], label="not pinned" if y == ys[-1] else None, **style)
        right.barh(y, pinned, left=over - pinned, color="#7a2c8c", label="pinned by another" if y == ys[-1] else None,
                   **style)
        right.text(over, y, f" {a['downs_over_3s']}", va="center", fontsize=7)
    labels = [_arena_label(a, i, soaks) for a, i in rows]
    left.set_yticks(ys, labels, fontsize=8)
    left.set_xlabel("downs per fighter-minute (the number: downs)")
    left.set_title("Downs (0.5 s or longer)")
    _soak_legend(left, soaks)
    right.set_yticks(ys, [""] * len(ys))
    right.set_xlabel("downs over 3 s per fighter-minute (the number: downs over 3 s)")
    right.set_title("Downs over 3 s")
    right.legend(loc="best", fontsize=8)
    for ax in (left, right):
        ax.margins(x=0.2)
    fig.suptitle(title)
    _save(fig, folder, name)
    return name, title


def coins(soaks, folder):
    name, title = "coins.png", "Coins per level by start level: results and bonus"
    bins = _bins(soaks)
    fig, (ax,) = _figure()
    for i, ((off, w), s) in enumerate(zip(_bar_slots(len(soaks)), soaks)):
        rows = {tuple(b["start_levels"]): b for b in s["by_start_level"]}
        xs = [x for x, key in enumerate(bins) if key in rows]
        res = [rows[bins[x]]["result_coins_per_level"] for x in xs]
        bonus = [rows[bins[x]]["bonus_coins_per_level"] for x in xs]
        tag = f"{s['label']}: " if len(soaks) > 1 else ""
        style = _bar_style(i, len(soaks))
        ax.bar([x + off for x in xs], res, w, color=SOAK_COLOURS[i], label=f"{tag}results", **style)
        ax.bar([x + off for x in xs], bonus, w, bottom=res, color="#f2c14e", label=f"{tag}bonus (watched ad)", **style)
    ax.set_xticks(range(len(bins)), _bin_labels(soaks))
    ax.set_xlabel(f"start level (bins of {soaks[-1]['bin_width']})")
    ax.set_ylabel("coins per level played (mean)")
    ax.yaxis.set_major_formatter(THOUSANDS)
    ax.set_title(title)
    ax.legend(loc="upper left", fontsize=8)
    _save(fig, folder, name)
    return name, title


def _shop_soaks(soaks):
    return [(i, s) for i, s in enumerate(soaks) if "shop" in s]


def shop_coins(soaks, folder):
    name, title = "shop_coins.png", "Shopping soak: coins held, earned and spent over days"
    fig, (held, flow) = _figure(2)
    for i, s in _shop_soaks(soaks):
        days = s["shop"]["days"]
        x = [d["day"] for d in days]
        tag = f"{s['label']}: " if len(soaks) > 1 else ""
        style = _line_style(i, len(soaks))
        held.plot(x, [d["coins_held"] for d in days], color=SOAK_COLOURS[i], marker=".", label=f"{tag}held", **style)
        flow.plot(x, [d["coins_earned"] for d in days], color="#2a9d4b", marker=".", label=f"{tag}earned", **style)
        flow.plot(x, [d["coins_spent"] for d in days], color="#c0392b", marker=".", label=f"{tag}spent", **style)
    held.set_title("Coins held at the day's end")
    held.set_ylabel("coins")
    flow.set_title("Coins earned and spent in the day")
    flow.set_ylabel("coins per day")
    for ax in (held, flow):
        ax.set_xlabel("day of play")
        ax.xaxis.set_major_locator(MaxNLocator(integer=True))
        ax.yaxis.set_major_formatter(THOUSANDS)
        ax.set_ylim(bottom=0)
        ax.legend(loc="upper left", fontsize=8)
    fig.suptitle(title)
    _save(fig, folder, name)
    return name, title


def shop_weapons(soaks, folder):
    name, title = "shop_weapons.png", "Shopping soak: the level of each weapon owned over days"
    fig, (ax,) = _figure()
    weapons = sorted({w for _, s in _shop_soaks(soaks) for d in s["shop"]["days"] for w in d["weapon_levels"]})
    for i, s in _shop_soaks(soaks):
        days = s["shop"]["days"]
        for k, weapon in enumerate(weapons):
            owned = [(d["day"], d["weapon_levels"][weapon]) for d in days if weapon in d["weapon_levels"]]
            if not owned:
                continue
            label = weapon if not _pale(i, len(soaks)) or len(_shop_soaks(soaks)) == 1 else None
            ax.plot([o[0] for o in owned], [o[1] for o in owned], color=PALETTE[k % len(PALETTE)], marker=".",
                    label=label, **_line_style(i, len(soaks)))
    ax.set_xlabel("day of play" + (" (dashed: " + soaks[0]["label"] + ")" if len(_shop_soaks(soaks)) > 1 else ""))
    ax.set_ylabel("weapon level (0 bought, 1 and up upgraded)")
    ax.xaxis.set_major_locator(MaxNLocator(integer=True))
    ax.yaxis.set_major_locator(MaxNLocator(integer=True))
    ax.set_title(title)
    if weapons:
        ax.legend(loc="center left", bbox_to_anchor=(1.01, 0.5), fontsize=8, frameon=False)
    _save(fig, folder, name)
    return name, title


def shop_missions(soaks, folder):
    name, title = "shop_missions.png", "Shopping soak: daily missions done per day, by kind"
    shops = _shop_soaks(soaks)
    kinds = sorted({k for _, s in shops for d in s["shop"]["days"] for k in d["missions_drawn"]})
    fig, (ax,) = _figure()
    slots = _bar_slots(len(shops))
    for (off, w), (i, s) in zip(slots, shops):
        days = s["shop"]["days"]
        bottom = [0] * len(days)
        style = _bar_style(i, len(soaks))
        for k, kind in enumerate(kinds):
            done = [d["missions_done"].get(kind, 0) for d in days]
            label = None
            if i == shops[-1][0]:
                drawn = sum(d["missions_drawn"].get(kind, 0) for d in days)
                label = kind if len(shops) > 1 else f"{kind}: {sum(done)} done of {drawn}"
            ax.bar([d["day"] + off for d in days], done, w, bottom=bottom, color=PALETTE[2 * k % len(PALETTE)],
                   label=label, **style)
            bottom = [b + n for b, n in zip(bottom, done)]
    ax.set_xlabel("day of play" + (" (hatched, left: " + soaks[0]["label"] + ")" if len(shops) > 1 else ""))
    ax.set_ylabel("missions done by the day's end")
    ax.set_title(title)
    ax.xaxis.set_major_locator(MaxNLocator(integer=True))
    ax.yaxis.set_major_locator(MaxNLocator(integer=True))
    if kinds:
        ax.legend(loc="center left", bbox_to_anchor=(1.01, 0.5), fontsize=8, frameon=False)
    _save(fig, folder, name)
    return name, title


LEVEL_PLOTS = [won_share, level_length, deaths, downs, coins]
SHOP_PLOTS = [shop_coins, shop_weapons, shop_missions]


def draw_all(soaks, folder):
    """Draws every plot the soaks have numbers for; returns (file, title) of each, in page order."""
    drawn = [plot(soaks, folder) for plot in LEVEL_PLOTS]
    if _shop_soaks(soaks):
        drawn += [plot(soaks, folder) for plot in SHOP_PLOTS]
    return drawn
