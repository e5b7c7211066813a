#!/usr/bin/env python3
"""The balance report of what tumbra-sim prints today: a short level soak and a short shopping soak
are read whole, and the shopping soak's days add up to its own totals.

    test_report_of_soaks.py PATH/TO/tumbra-sim
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.normpath(os.path.join(HERE, "..", "..", "..", "tools", "report", "balance_report.py"))
SIM = None


def soak(out, *args):
    with open(out, "w", encoding="utf-8") as f:
        r = subprocess.run([SIM, *args], stdout=f, stderr=subprocess.PIPE, text=True, timeout=540)
    if r.returncode != 0:
        raise AssertionError(f"tumbra-sim {' '.join(args)} exited {r.returncode}: {r.stderr[-400:]}")


class ReportOfSoaksTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="balance-report-soaks-")
        cls.levels = os.path.join(cls.tmp, "levels.jsonl")
        cls.shop = os.path.join(cls.tmp, "shop.jsonl")
        soak(cls.levels, "--levels", "6", "--seed", "3", "--from-level", "0", "--to-level", "80", "--jobs", "2")
        soak(cls.shop, "--shop", "--levels", "6", "--seed", "7", "--day-every", "2")
        cls.out = os.path.join(cls.tmp, "report")
        cls.result = subprocess.run([sys.executable, TOOL, cls.levels, "--shop", cls.shop, "--out", cls.out],
                                    capture_output=True, text=True, timeout=120)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def test_the_report_reads_both_soaks(self):
        self.assertEqual(self.result.returncode, 0, self.result.stderr)
        with open(os.path.join(self.out, "summary.json"), encoding="utf-8") as f:
            summary = json.load(f)
        soak_figures = summary["soaks"][0]
        self.assertEqual(sum(b["levels"] for b in soak_figures["by_start_level"]), 6)
        self.assertEqual(len(summary["plots"]), 8)

    def test_the_shopping_days_add_up_to_the_totals(self):
        with open(self.shop, encoding="utf-8") as f:
            totals = json.loads(f.read().splitlines()[-1])
        days = totals["per_day"]
        # Six levels, a day every two: three days, each noted as it ended.
        self.assertEqual([(d["day"], d["levels"]) for d in days], [(1, 2), (2, 4), (3, 6)])
        self.assertEqual(sum(d["coins_earned"] for d in days), totals["coins_earned"])
        self.assertEqual(sum(d["coins_spent"] for d in days), totals["coins_spent"])
        self.assertEqual(days[-1]["coins_held"], totals["coins_held"])
        for kind, m in totals["missions"].items():
            self.assertEqual(sum(d["missions"].get(kind, {}).get("done", 0) for d in days), m["done"], kind)
            self.assertEqual(sum(d["missions"].get(kind, {}).get("drawn", 0) for d in days), m["drawn"], kind)
        # A weapon owned stays owned, and its level never falls.
        for before, after in zip(days, days[1:]):
            for weapon, level in before["weapon_levels"].items():
                self.assertGreaterEqual(after["weapon_levels"].get(weapon, -1), level, weapon)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    SIM = sys.argv.pop(1)
    unittest.main(verbosity=2)
