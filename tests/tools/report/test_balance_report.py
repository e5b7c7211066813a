#!/usr/bin/env python3
"""The balance report made from small soak files whose numbers were worked out by hand.

levels.jsonl: six levels (seeds 11-16) at start levels 0, 5, 9 | 10, 12 | 25:
  seed start arena          result  s     deaths (punch bullet expl kill_zone hazard)  kills eoe  fighter s  coins res+bonus  downs >3s pinned
  11   0     Foundry        won     20    2 1 0 0 1                                    4     1    60         100+200          6     1   0
  12   5     Rooftops       lost    40    0 3 1 2 0                                    4     2    120        150+0            10    2   1
  13   9     Foundry        won     30    1 2 0 0 1                                    3     0    90         250+250          3     0   0
  14   10    Floating Isles stuck   1800  0 1 0 5 0                                    1     1    300        0+0              12    3   2
  15   12    Rooftops       won     50    2 2 0 2 0                                    4     1    150        400+0            5     0   0
  16   25    Foundry        lost    100   0 4 2 0 2                                    6     3    240        80+0             8     2   1
before_levels.jsonl: three levels (seeds 21-23), for the comparison.
shop.jsonl: a shopping soak of four levels over two days.
Percentiles are nearest-rank, as the soak takes them: the p-th of n sorted values is value ceil(p*n).
"""

import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
from unittest import mock

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL_DIR = os.path.normpath(os.path.join(HERE, "..", "..", "..", "tools", "report"))
TOOL = os.path.join(TOOL_DIR, "balance_report.py")
LEVELS = os.path.join(HERE, "levels.jsonl")
BEFORE = os.path.join(HERE, "before_levels.jsonl")
SHOP = os.path.join(HERE, "shop.jsonl")

PLOT_SIZE = (1000, 520)
LEVEL_PLOTS = {"won_share.png", "level_length.png", "deaths.png", "downs.png", "coins.png"}
SHOP_PLOTS = {"shop_coins.png", "shop_weapons.png", "shop_missions.png"}


def run(*args):
    return subprocess.run([sys.executable, TOOL, *args], capture_output=True, text=True, timeout=120)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def leftovers(folder):
    return [n for n in os.listdir(folder) if n.startswith(".")]


class ReportCase(unittest.TestCase):
    args = []

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="balance-report-test-")
        cls.out = os.path.join(cls.tmp, "report")
        cls.result = run(*cls.args, "--out", cls.out)
        if cls.result.returncode == 0:
            with open(os.path.join(cls.out, "summary.json"), encoding="utf-8") as f:
                cls.summary = json.load(f)
            with open(os.path.join(cls.out, "index.html"), encoding="utf-8") as f:
                cls.page = f.read()

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def setUp(self):
        self.assertEqual(self.result.returncode, 0, self.result.stderr)

    def assertPlots(self, expected):
        listed = {p["file"] for p in self.summary["plots"]}
        self.assertEqual(listed, expected)
        for name in expected:
            self.assertEqual(png_size(os.path.join(self.out, name)), PLOT_SIZE, name)
            self.assertIn(f"src='{name}'", self.page)


class OneSoakTest(ReportCase):
    args = [LEVELS, "--shop", SHOP, "--command", "tumbra-sim --levels 6 --seed 11 --from-level 0 --to-level 25"]

    def soak(self):
        self.assertEqual(len(self.summary["soaks"]), 1)
        return self.summary["soaks"][0]

    def test_prints_where_the_page_is(self):
        self.assertEqual(self.result.stdout.strip(), os.path.join(self.out, "index.html"))
        self.assertEqual(leftovers(self.tmp), [])

    def test_won_share_and_length_by_start_level(self):
        bins = self.soak()["by_start_level"]
        got = [(b["start_levels"], b["levels"], b["won"], b["won_share"], b["median_game_seconds"],
                b["p90_game_seconds"], b["waves_per_level"]) for b in bins]
        self.assertEqual(got, [
            # 0-9: won 11 and 13 of three; lengths 20 30 40: median the 2nd, p90 the 3rd; waves (1+2+1)/3.
            ([0, 9], 3, 2, 0.6667, 30.0, 40.0, 1.3333),
            # 10-19: the stuck level 14 counts as played, not won, and has no length; waves (3+2)/2.
            ([10, 19], 2, 1, 0.5, 50.0, 50.0, 2.5),
            ([20, 29], 1, 0, 0.0, 100.0, 100.0, 4.0),
        ])

    def test_coins_by_start_level_results_and_bonus_apart(self):
        got = [(b["result_coins_per_level"], b["bonus_coins_per_level"]) for b in self.soak()["by_start_level"]]
        # (100+150+250)/3 and (200+0+250)/3; (0+400)/2 and 0; 80 and 0.
        self.assertEqual(got, [(166.67, 150.0), (200.0, 0.0), (80.0, 0.0)])

    def test_deaths_by_cause_and_enemy_kills_per_arena(self):
        arenas = self.soak()["per_arena"]
        self.assertEqual(list(arenas), ["Floating Isles", "Foundry", "Rooftops"])
        foundry = arenas["Foundry"]  # levels 11, 13 and 16
        self.assertEqual(foundry["deaths"], {"punch": 3, "bullet": 7, "explosion": 2, "kill_zone": 0, "hazard": 4,
                                             "other": 0})
        self.assertEqual(foundry["death_shares"], {"punch": 0.1875, "bullet": 0.4375, "explosion": 0.125,
                                                   "kill_zone": 0.0, "hazard": 0.25, "other": 0.0})
        self.assertEqual((foundry["kills"], foundry["enemy_on_enemy"], foundry["enemy_on_enemy_share"]),
                         (13, 4, 0.3077))  # 4/13
        rooftops = arenas["Rooftops"]  # levels 12 and 15: 12 deaths
        self.assertEqual(rooftops["death_shares"]["kill_zone"], 0.3333)
        self.assertEqual(rooftops["death_shares"]["bullet"], 0.4167)
        self.assertEqual(rooftops["enemy_on_enemy_share"], 0.375)  # 3/8
        isles = arenas["Floating Isles"]  # the stuck level alone: 5 of 6 deaths to the void
        self.assertEqual(isles["death_shares"]["kill_zone"], 0.8333)
        self.assertEqual(isles["enemy_on_enemy_share"], 1.0)
        self.assertIsNone(isles["median_game_seconds"])  # no level ended there

    def test_downs_per_fighter_minute_per_arena(self):
        arenas = self.soak()["per_arena"]
        got = {name: (a["fighter_minutes"], a["downs"], a["downs_per_fighter_minute"], a["downs_over_3s"],
                      a["downs_over_3s_per_fighter_minute"], a["downs_over_3s_pinned"]) for name, a in arenas.items()}
        self.assertEqual(got, {
            "Foundry": (6.5, 17, 2.6154, 3, 0.4615, 1),        # 390 s; 17/6.5; 3/6.5
            "Rooftops": (4.5, 15, 3.3333, 2, 0.4444, 1),       # 270 s; 15/4.5; 2/4.5
            "Floating Isles": (5.0, 12, 2.4, 3, 0.6, 2),       # 300 s
        })
        overall = self.soak()["overall"]
        self.assertEqual((overall["downs_per_fighter_minute"], overall["seconds_between_downs"]),
                         (2.75, 21.8182))  # 44 downs in 960 fighter-seconds

    def test_shopping_days(self):
        days = self.soak()["shop"]["days"]
        got = [(d["day"], d["coins_held"], d["coins_earned"], d["coins_spent"], d["coins_earned_so_far"],
                d["coins_spent_so_far"], d["weapon_levels"], d["missions_done"]) for d in days]
        self.assertEqual(got, [
            (1, 700, 1000, 300, 1000, 300, {"Pistol": 0}, {"kill": 1, "run": 0, "win": 1}),
            (2, 200, 500, 1000, 1500, 1300, {"Pistol": 2, "SMG": 0}, {"headshot": 0, "kill": 0, "shoot": 1}),
        ])

    def test_every_plot_is_a_png_of_the_size(self):
        self.assertPlots(LEVEL_PLOTS | SHOP_PLOTS)

    def test_page_tells_what_made_it(self):
        soak = self.soak()
        self.assertEqual((soak["seeds"], soak["start_levels"]), ([11, 16], [0, 25]))
        self.assertIn("seeds 11–16, start levels 0–25", self.page)
        self.assertIn("tumbra-sim --levels 6 --seed 11 --from-level 0 --to-level 25", self.page)
        self.assertIn("still on wave 3", self.page)  # the stuck level's broken rule
        for arena in ("Floating Isles", "Foundry", "Rooftops"):
            self.assertIn(f"<td>{arena}</td>", self.page)
        for copy in ("levels.jsonl", "shop.jsonl"):  # the soak files, kept to make the report again
            self.assertEqual(read(os.path.join(self.out, "soak", copy)), read(os.path.join(HERE, copy)))
            self.assertIn(f"href='soak/{copy}'", self.page)


class ComparisonTest(ReportCase):
    args = [LEVELS, "--before", BEFORE, "--shop", SHOP]

    def test_both_soaks_side_by_side(self):
        before, after = self.summary["soaks"]
        self.assertEqual((before["label"], after["label"]), ("before", "after"))
        # Before: 0-9 holds seeds 21 (won) and 22 (lost), 10-19 seed 23 (won).
        self.assertEqual([(b["start_levels"], b["won_share"]) for b in before["by_start_level"]],
                         [([0, 9], 0.5), ([10, 19], 1.0)])
        self.assertEqual([b["won_share"] for b in after["by_start_level"]], [0.6667, 0.5, 0.0])
        # Foundry before: 8 deaths (punch 3, bullet 3, hazard 2); 10 downs in 200 fighter-seconds.
        f = before["per_arena"]["Foundry"]
        self.assertEqual((f["death_shares"]["punch"], f["death_shares"]["bullet"], f["death_shares"]["hazard"]),
                         (0.375, 0.375, 0.25))
        self.assertEqual(f["downs_per_fighter_minute"], 3.0)
        self.assertNotIn("Floating Isles", before["per_arena"])
        self.assertNotIn("shop", before)
        self.assertIn("shop", after)

    def test_every_plot_is_a_png_of_the_size(self):
        self.assertPlots(LEVEL_PLOTS | SHOP_PLOTS)
        self.assertIn("Foundry", self.page)
        self.assertIn("<td>50.0\u00a0% → 66.7\u00a0%</td>", self.page)  # Foundry's won share, before → after


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def lines(path):
    return read(path).splitlines()


def level_line(seed):
    return next(l for l in lines(LEVELS) if json.loads(l).get("seed") == seed)


class BadInputTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="balance-report-bad-")
        self.addCleanup(shutil.rmtree, self.tmp, True)

    def write(self, name, text):
        path = os.path.join(self.tmp, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def expect_refused(self, args, where, words):
        parent = tempfile.mkdtemp(dir=self.tmp)
        out = os.path.join(parent, "report")
        r = run(*args, "--out", out)
        self.assertEqual(r.returncode, 2, r.stderr)
        self.assertEqual(len(r.stderr.strip().splitlines()), 1, r.stderr)
        self.assertIn(where, r.stderr)
        self.assertIn(words, r.stderr)
        self.assertEqual(os.listdir(parent), [])

    def test_each_fault_names_file_and_line(self):
        good = lines(LEVELS)
        no_deaths = json.loads(good[1])
        del no_deaths["deaths"]
        text_seconds = json.loads(good[0])
        text_seconds["game_seconds"] = "20"
        summary_only_five = json.loads(good[-1])
        summary_only_five["levels"] = 5
        cases = [
            ("not JSON", good[:2] + ['{"seed": 13, "start_level": 9'] + good[3:], ":3:", "not JSON"),
            ("missing key", good[:1] + [json.dumps(no_deaths)] + good[2:], ":2:", "missing key 'deaths'"),
            ("wrong type", [json.dumps(text_seconds)] + good[1:], ":1:", "'game_seconds' is not a number"),
            ("empty", [], ":1:", "empty"),
            ("only blank lines", ["", "  "], ":1:", "empty"),
            ("cut short", good[:-1], ":6:", "not the soak's summary"),
            ("summary of other levels", good[:-1] + [json.dumps(summary_only_five)], ":7:", "counts 5 levels"),
            ("line after the summary", good + [good[0]], ":8:", "after the summary"),
            ("summary alone", good[-1:], ":1:", "without any level line"),
        ]
        for name, body, line, words in cases:
            with self.subTest(name):
                path = self.write("soak.jsonl", "\n".join(body) + ("\n" if body else ""))
                self.expect_refused([path], path + line, words)

    def test_a_level_soak_given_as_the_shopping_soak(self):
        # The shopping soak's summary holds the days; a level soak's has none.
        self.expect_refused([LEVELS, "--shop", LEVELS], f"{LEVELS}:7:", "missing key 'coins_earned'")

    def test_a_broken_day_of_the_shopping_soak(self):
        shop = lines(SHOP)
        summary = json.loads(shop[-1])
        del summary["per_day"][1]["coins_held"]
        path = self.write("shop.jsonl", "\n".join(shop[:-1] + [json.dumps(summary)]) + "\n")
        self.expect_refused([LEVELS, "--shop", path], f"{path}:5:", "missing key 'per_day[1].coins_held'")

    def test_a_broken_soak_to_compare_with(self):
        path = self.write("before.jsonl", "\n".join(lines(BEFORE)[:2]) + "\n")
        self.expect_refused([LEVELS, "--before", path], f"{path}:2:", "not the soak's summary")

    def test_not_utf8_and_missing_files(self):
        path = os.path.join(self.tmp, "binary.jsonl")
        with open(path, "wb") as f:
            f.write(level_line(11).encode() + b"\n\xff\xfe\n")
        self.expect_refused([path], f"{path}:2:", "not UTF-8")
        missing = os.path.join(self.tmp, "nowhere.jsonl")
        self.expect_refused([missing], missing, "cannot be read")

    def test_bad_input_leaves_the_earlier_report(self):
        out = os.path.join(self.tmp, "report")
        self.assertEqual(run(LEVELS, "--out", out).returncode, 0)
        before = read(os.path.join(out, "summary.json"))
        bad = self.write("bad.jsonl", level_line(11) + "\nnot json\n")
        r = run(bad, "--out", out)
        self.assertEqual(r.returncode, 2)
        self.assertIn(f"{bad}:2:", r.stderr)
        self.assertEqual(read(os.path.join(out, "summary.json")), before)
        self.assertEqual(leftovers(self.tmp), [])

    def test_a_new_report_replaces_the_earlier_one_whole(self):
        out = os.path.join(self.tmp, "report")
        self.assertEqual(run(LEVELS, "--shop", SHOP, "--out", out).returncode, 0)
        self.assertEqual(run(BEFORE, "--out", out).returncode, 0)
        summary = json.loads(read(os.path.join(out, "summary.json")))
        self.assertEqual(summary["soaks"][0]["seeds"], [21, 23])
        # The shop plots of the first report went with it.
        self.assertEqual(sorted(n for n in os.listdir(out) if n.endswith(".png")), sorted(LEVEL_PLOTS))
        self.assertEqual(leftovers(self.tmp), [])

    def test_a_folder_that_is_not_a_report_is_not_replaced(self):
        out = os.path.join(self.tmp, "notes")
        os.mkdir(out)
        self.write("notes/keep.txt", "mine")
        r = run(LEVELS, "--out", out)
        self.assertEqual(r.returncode, 2)
        self.assertIn("not a balance report", r.stderr)
        self.assertEqual(os.listdir(out), ["keep.txt"])

    def test_a_failure_while_drawing_leaves_nothing(self):
        sys.path.insert(0, TOOL_DIR)
        self.addCleanup(sys.path.remove, TOOL_DIR)
        import balance_report
        import plots

        def draw_one_then_fail(soaks, folder):
            plots.won_share(soaks, folder)
            raise RuntimeError("the disk is full")

        out = os.path.join(self.tmp, "report")
        with mock.patch.object(plots, "draw_all", draw_one_then_fail):
            with self.assertRaises(RuntimeError):
                balance_report.main([LEVELS, "--out", out])
        self.assertFalse(os.path.exists(out))
        self.assertEqual(leftovers(self.tmp), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
