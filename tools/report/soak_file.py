"""Reads a soak's JSON lines (tumbra-sim's output) and checks every key the report reads.

A soak prints one line per level and a summary line last. Anything else stops the report with
one message naming the file and the line, so a truncated or mixed-up file never makes a report
that looks right and is not.
"""

import json
from dataclasses import dataclass, field


class SoakError(Exception):
    """Bad input: the message names the file and the line."""


def _is_int(v):
    return isinstance(v, int) and not isinstance(v, bool)


def _is_number(v):
    return (isinstance(v, (int, float))) and not isinstance(v, bool)


def _is_count_map(v):
    return isinstance(v, dict) and all(_is_int(n) for n in v.values())


# The keys the report reads, with a check of each value and the word the message uses for it.
_INT = (_is_int, "a whole number")
_NUMBER = (_is_number, "a number")
_TEXT = (lambda v: isinstance(v, str), "a text")
_FLAG = (lambda v: isinstance(v, bool), "true or false")
_LIST = (lambda v: isinstance(v, list), "a list")
_COUNTS = (_is_count_map, "an object of whole numbers")
_OBJECT = (lambda v: isinstance(v, dict), "an object")

LEVEL_KEYS = {
    "seed": _INT, "start_level": _INT, "arena": _TEXT, "waves": _INT, "result": _TEXT,
    "game_seconds": _NUMBER, "deaths": _COUNTS, "kills": _INT, "enemy_on_enemy": _INT,
    "fighter_seconds": _NUMBER, "coins": _INT, "result_coins": _INT, "bonus_coins": _INT,
    "downs": _INT, "downs_over_3s": _INT, "downs_over_3s_pinned": _INT, "stalemate": _FLAG,
    "broken": _LIST,
}
SUMMARY_KEYS = {
    "levels": _INT, "won": _INT, "lost": _INT, "stuck": _INT, "stalemates": _INT, "broken": _LIST,
    "won_share": _NUMBER, "median_game_seconds": _NUMBER, "p90_game_seconds": _NUMBER,
    "coins_per_level": _NUMBER,
}
SHOP_SUMMARY_KEYS = {
    "coins_earned": _INT, "coins_spent": _INT, "coins_held": _INT, "days": _INT,
    "game_starts": _INT, "per_day": _LIST, "missions": _OBJECT,
}
DAY_KEYS = {
    "day": _INT, "levels": _INT, "coins_held": _INT, "coins_earned": _INT, "coins_spent": _INT,
    "weapon_levels": _COUNTS, "missions": _OBJECT,
}
DAY_MISSION_KEYS = {"drawn": _INT, "done": _INT, "collected": _INT}


@dataclass
class Soak:
    path: str
    levels: list = field(default_factory=list)  # the level lines, in the file's order
    summary: dict = field(default_factory=dict)
    summary_line: int = 0


def _check(obj, keys, where, prefix=""):
    for key, (ok, what) in keys.items():
        if key not in obj:
            raise SoakError(f"{where}: missing key '{prefix}{key}'")
        if not ok(obj[key]):
            raise SoakError(f"{where}: key '{prefix}{key}' is not {what} ({json.dumps(obj[key])[:40]})")


def _is_summary(obj):
    # Level lines always carry their seed; the summary line never does.
    return "seed" not in obj and "levels" in obj


def read(path, shop=False):
    """Reads the soak at `path`; `shop` asks for a shopping soak (tumbra-sim --shop)."""
    try:
        with open(path, "rb") as f:
            raw = f.read()
    except OSError as e:
        raise SoakError(f"{path}: cannot be read ({e.strerror})")
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        line = raw[: e.start].count(b"\n") + 1
        raise SoakError(f"{path}:{line}: not UTF-8 text")
    soak = Soak(path)
    last = 0
    for number, line in enumerate(text.splitlines(), start=1):
        if not line.strip():
            continue
        last = number
        where = f"{path}:{number}"
        if soak.summary_line:
            raise SoakError(f"{where}: a line after the summary line (line {soak.summary_line}); "
                            "a soak prints its summary last")
        try:
            obj = json.loads(line)
        except json.JSONDecodeError as e:
            raise SoakError(f"{where}: not JSON ({e.msg} at column {e.colno})")
        if not isinstance(obj, dict):
            raise SoakError(f"{where}: not a JSON object")
        if _is_summary(obj):
            _check(obj, SUMMARY_KEYS, where)
            if shop:
                _check(obj, SHOP_SUMMARY_KEYS, where)
                _check_days(obj["per_day"], where)
            soak.summary = obj
            soak.summary_line = number
        else:
            _check(obj, LEVEL_KEYS, where)
            soak.levels.append(obj)
    if last == 0:
        raise SoakError(f"{path}:1: the file is empty; a soak prints one line per level and a summary line")
    if not soak.summary_line:
        raise SoakError(f"{path}:{last}: the last line is not the soak's summary (did the soak end early?)")
    if not soak.levels:
        raise SoakError(f"{path}:{soak.summary_line}: a summary line without any level line before it")
    # A summary over other levels than the lines above it: a file cut short or put together.
    if soak.summary["levels"] != len(soak.levels):
        raise SoakError(f"{path}:{soak.summary_line}: the summary counts {soak.summary['levels']} levels, "
                        f"the file has {len(soak.levels)} level lines")
    return soak


def _check_days(days, where):
    for i, day in enumerate(days):
        prefix = f"per_day[{i}]."
        if not isinstance(day, dict):
            raise SoakError(f"{where}: key 'per_day[{i}]' is not an object")
        _check(day, DAY_KEYS, where, prefix)
        for kind, m in day["missions"].items():
            if not isinstance(m, dict):
                raise SoakError(f"{where}: key '{prefix}missions.{kind}' is not an object")
            _check(m, DAY_MISSION_KEYS, where, f"{prefix}missions.{kind}.")
