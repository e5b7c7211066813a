#!/usr/bin/env python3
"""tumbra balance report: turns tumbra-sim's soaks into plots and one page.

    balance_report.py LEVELS.jsonl [--shop SHOP.jsonl] [--out DIR]
                      [--before LEVELS.jsonl [--before-shop SHOP.jsonl]] [--bin N]

LEVELS is a level soak's output (tumbra-sim --levels N ...), SHOP a shopping soak's
(tumbra-sim --shop ...). With --before the report shows that soak and LEVELS side by side,
before and after a tuning change. Writes DIR (default balance-report) with index.html, a PNG per
plot, summary.json holding every number drawn, and the soak files under soak/. The folder is
made aside and put in place whole at the end, so a failed run leaves no half-written report.
Bad input stops with one message naming the file and line, and exit status 2.
"""

import argparse
import json
import os
import shutil
import sys
import tempfile

import figures
import page
import plots
import soak_file

EXIT_BAD_INPUT = 2


def parse_args(argv):
    p = argparse.ArgumentParser(prog="balance_report.py", description=__doc__.split("\n\n")[0])
    p.add_argument("levels", help="the level soak's JSON lines")
    p.add_argument("--shop", help="the shopping soak's JSON lines")
    p.add_argument("--before", help="a level soak to compare with: drawn as before, LEVELS as after")
    p.add_argument("--before-shop", help="the shopping soak that goes with --before")
    p.add_argument("--out", default="balance-report", help="the report's folder (default balance-report)")
    p.add_argument("--bin", type=int, default=10, help="start levels per bin (default 10)")
    p.add_argument("--label", help="the name of LEVELS in a comparison (default after)")
    p.add_argument("--before-label", help="the name of --before (default before)")
    p.add_argument("--command", help="the command that made LEVELS, shown on the page")
    p.add_argument("--shop-command", help="the command that made --shop, shown on the page")
    a = p.parse_args(argv)
    if a.bin < 1:
        p.error("--bin must be 1 or more")
    if a.before_shop and not a.before:
        p.error("--before-shop needs --before")
    return a


def read_soaks(a):
    """Reads every input before anything is written: bad input stops here."""
    after = soak_file.read(a.levels)
    shop = soak_file.read(a.shop, shop=True) if a.shop else None
    soaks = [figures.soak_figures(after, shop, a.bin, a.label or ("after" if a.before else "soak"), a.command,
                                  a.shop_command)]
    inputs = [("levels.jsonl", a.levels), ("shop.jsonl", a.shop)]
    if a.before:
        before = soak_file.read(a.before)
        before_shop = soak_file.read(a.before_shop, shop=True) if a.before_shop else None
        soaks.insert(0, figures.soak_figures(before, before_shop, a.bin, a.before_label or "before"))
        inputs += [("before-levels.jsonl", a.before), ("before-shop.jsonl", a.before_shop)]
        if soaks[0]["label"] == soaks[1]["label"]:
            raise soak_file.SoakError(f"--label and --before-label are both \"{soaks[0]['label']}\"")
    # The report keeps a copy of each soak file, so it can be made again or compared with later.
    for s, prefix in zip(soaks, ["before-", ""] if a.before else [""]):
        s["copy"] = f"soak/{prefix}levels.jsonl"
        if "shop" in s:
            s["shop"]["copy"] = f"soak/{prefix}shop.jsonl"
    return soaks, [(name, path) for name, path in inputs if path]


def _is_report(folder):
    return os.path.isfile(os.path.join(folder, "summary.json")) and os.path.isfile(os.path.join(folder, "index.html"))


def check_out(out):
    """An existing folder is replaced only when it holds an earlier report (or nothing)."""
    if os.path.exists(out) and not os.path.isdir(out):
        raise soak_file.SoakError(f"{out}: is a file, not a report folder")
    if os.path.isdir(out) and os.listdir(out) and not _is_report(out):
        raise soak_file.SoakError(f"{out}: a folder that is not a balance report; give another --out")


def write_report(folder, soaks, inputs):
    drawn = plots.draw_all(soaks, folder)
    os.mkdir(os.path.join(folder, "soak"))
    for name, path in inputs:
        shutil.copyfile(path, os.path.join(folder, "soak", name))
    summary = {
        "soaks": soaks,
        "plots": [{"file": f, "title": t, "width": plots.WIDTH_PX, "height": plots.HEIGHT_PX} for f, t in drawn],
    }
    with open(os.path.join(folder, "summary.json"), "w", encoding="utf-8") as f:
        json.dump(summary, f, indent=1, ensure_ascii=False)
        f.write("\n")
    page.write(os.path.join(folder, "index.html"), soaks, drawn)


def put_in_place(made, out):
    """Moves the finished folder to `out`, replacing an earlier report there in two renames."""
    if not os.path.exists(out):
        os.rename(made, out)
        return
    if not os.listdir(out):
        os.rmdir(out)
        os.rename(made, out)
        return
    old = tempfile.mkdtemp(prefix=f".{os.path.basename(out)}.old-", dir=os.path.dirname(out))
    os.rmdir(old)
    os.rename(out, old)
    os.rename(made, out)
    shutil.rmtree(old, ignore_errors=True)


def main(argv):
    a = parse_args(argv)
    out = os.path.abspath(a.out)
    try:
        soaks, inputs = read_soaks(a)
        check_out(out)
    except soak_file.SoakError as e:
        print(f"balance-report: {e}", file=sys.stderr)
        return EXIT_BAD_INPUT
    os.makedirs(os.path.dirname(out), exist_ok=True)
    made = tempfile.mkdtemp(prefix=f".{os.path.basename(out)}.new-", dir=os.path.dirname(out))
    umask = os.umask(0)
    os.umask(umask)
    os.chmod(made, 0o777 & ~umask)  # a temporary folder is made private; the report is not
    try:
        write_report(made, soaks, inputs)
        put_in_place(made, out)
    finally:
        if os.path.isdir(made):
            shutil.rmtree(made, ignore_errors=True)
    print(os.path.join(out, "index.html"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
