#!/usr/bin/env python3
"""The balance report: how hard each level is, for a player who reads every panel and for one who
plays the way a new player does.

    python3 tools/balance.py                      # plays every level, writes docs/balance.md and .png
    python3 tools/balance.py --runs 2 --levels 1-10 --out /tmp/report
    python3 tools/balance.py --funnel data/analytics.jsonl [more.jsonl ...]   # a level funnel only

How it plays: first a campaign, the best player on a new profile through the fifty levels, which
says what upgrades a player has bought by the time each level comes (the driver spends its coins
on the menu as it goes). Then, for every level and both skills (`--autoplay-skill best` and
`casual`), `--runs` fresh profiles at that level with those upgrades and no coins to spare each
play it up to three times, stopping at the first win. Each run is the headless game itself; the
report reads only what the game writes: the level lines the autoplay driver prints, and
`analytics.jsonl` in each run's data folder (level starts, completes and fails), which is also
what `--funnel` reads from the analytics of real players.

The table needs nothing but Python; the plot needs matplotlib (Debian's python3-matplotlib,
installed by tools/setup.sh) and is skipped with a note without it.
"""

import argparse
import concurrent.futures
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SKILLS = ("best", "casual")
ATTEMPTS = 3
LEVEL_LINE = re.compile(r"^level (\d+)\s+stage (\d+)\s+(win|loss)\s+squad (\d+)\s+coins ([+-]?\d+)\s+time ([\d.]+) s")
# Goals the stages are tuned to (see docs/balance.md).
GOALS = {"best_first": 0.95, "casual_early": 0.90, "casual_late_low": 0.50, "casual_late_high": 0.85}


def game_command(build):
    return os.path.join(ROOT, build, "app", "squadfire")


def profile_prefs(level, upgrades):
    """The preferences file of a player at `level` with `upgrades` and no coins to spend."""
    record = {"sound": True, "vibrate": True, "BGM": True, "tutorial": False, "skinUsed": 0, "skinUsedColor": 0,
              "totalSkin": 0, "totalSkinColor": 0, "treasureSkin": 0, "level": level, "winLevel": 0, "money": 0,
              "upgradeAlly": upgrades[0], "upgradeHP": upgrades[1], "upgradeCoin": upgrades[2]}
    return {"float": {}, "int": {}, "string": {"_data": json.dumps(record, separators=(",", ":"))}, "version": 1}


def level_lines(text):
    """The autoplay driver's level lines: (level, stage, win, squad, coins, seconds)."""
    out = []
    for line in text.splitlines():
        m = LEVEL_LINE.match(line)
        if m:
            out.append((int(m[1]), int(m[2]), m[3] == "win", int(m[4]), int(m[5]), float(m[6])))
    return out


def campaign(build, levels, workdir):
    """Upgrades (ally, hp, coin) held when each level is played, from the best player's campaign."""
    data = os.path.join(workdir, "campaign")
    os.makedirs(data)
    trace = os.path.join(data, "trace.jsonl")
    subprocess.run([game_command(build), "--autoplay", "--levels", str(levels), "--seed", "1", "--data-dir", data,
                    "--trace", trace], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    upgrades = {"upgradeAlly": 1, "upgradeHP": 1, "upgradeCoin": 1}
    held, loaded = {}, None
    with open(trace) as f:
        for raw in f:
            line = json.loads(raw)
            if line.get("event") == "profile" and line.get("key") in upgrades:
                upgrades[line["key"]] = line["value"]
            elif line.get("event") == "level_loaded":
                loaded = line["level"]
            elif line.get("event") == "state" and line.get("state") == "INGAME" and loaded is not None:
                held.setdefault(loaded, (upgrades["upgradeAlly"], upgrades["upgradeHP"], upgrades["upgradeCoin"]))
    last = (1, 1, 1)
    for n in range(1, levels + 1):  # a level the campaign did not reach keeps the last upgrades
        last = held.setdefault(n, last)
    return held


def play(build, level, upgrades, skill, run, workdir):
    """Up to three attempts at `level` on a fresh profile; the attempts' level lines and analytics."""
    data = os.path.join(workdir, f"{skill}-{level}-{run}")
    os.makedirs(data)
    with open(os.path.join(data, "prefs.json"), "w") as f:
        json.dump(profile_prefs(level, upgrades), f)
    attempts = []
    for attempt in range(ATTEMPTS):
        seed = 1 + level * 1000 + run * 10 + attempt
        done = subprocess.run([game_command(build), "--autoplay", "--levels", "1", "--autoplay-skill", skill, "--seed",
                               str(seed), "--data-dir", data], capture_output=True, text=True)
        lines = level_lines(done.stdout)
        if done.returncode != 0 or not lines:
            raise RuntimeError(f"level {level} {skill} run {run}: the game exited {done.returncode}\n{done.stderr}")
        attempts.append(lines[0])
        if lines[0][2]:
            break
    analytics = []
    path = os.path.join(data, "analytics.jsonl")
    if os.path.exists(path):
        with open(path) as f:
            analytics = [json.loads(line) for line in f if line.strip()]
    return level, skill, run, attempts, analytics


def funnel(events):
    """Starts, completes and fails per level, from analytics events ({"kind", "name": "Level<n>"})."""
    counts = {}
    for e in events:
        name = e.get("name", "")
        if e.get("kind") not in ("start", "complete", "fail") or not name.startswith("Level"):
            continue
        try:
            n = int(name[5:])
        except ValueError:
            continue
        counts.setdefault(n, {"start": 0, "complete": 0, "fail": 0})[e["kind"]] += 1
    return counts


def funnel_table(counts):
    rows = ["| level | starts | completes | fails | completes per start |", "|---:|---:|---:|---:|---:|"]
    for n in sorted(counts):
        c = counts[n]
        rate = f"{100 * c['complete'] / c['start']:.0f} %" if c["start"] else "–"
        rows.append(f"| {n} | {c['start']} | {c['complete']} | {c['fail']} | {rate} |")
    return "\n".join(rows)


def stage_beats(n):
    """The gate and captive beats of stage n in road order: G for a two-panel gate, P a lone panel,
    C a captive group, as the stage file places them."""
    path = os.path.join(ROOT, "assets", "Prefabs", "Stages", f"Stage{n}.prefab")
    items = []
    with open(path) as f:
        for line in f:
            m = re.search(r'"prefab": "([^"]+)", (?:"name": "[^"]*", )?"position": \[([^\]]+)\]', line)
            if not m:
                continue
            prefab, z = m[1], float(m[2].split(",")[2])
            kind = ("G" if "/Gate_" in prefab else "P" if "/Panel_" in prefab else
                    "C" if prefab.endswith("CaptiveGroup") else None)
            if kind:
                items.append((z, kind))
    return "".join(k for _, k in sorted(items))


def summarize(results, levels):
    """Per level and skill: first-attempt win rate, wins within three, squad, coins and time of the
    first attempts."""
    table = {}
    for level, skill, _, attempts, _ in results:
        t = table.setdefault((level, skill), {"runs": 0, "first": 0, "within": 0, "attempts": [], "squad": [],
                                              "coins": [], "time": [], "stage": attempts[0][1]})
        t["runs"] += 1
        t["first"] += attempts[0][2]
        won = any(a[2] for a in attempts)
        t["within"] += won
        t["attempts"].append(next((i + 1 for i, a in enumerate(attempts) if a[2]), None))
        t["squad"].append(attempts[0][3])
        t["coins"].append(attempts[0][4])
        t["time"].append(attempts[0][5])
    return table


def rate(table, skill, levels, key="first"):
    runs = sum(table[(n, skill)]["runs"] for n in levels if (n, skill) in table)
    wins = sum(table[(n, skill)][key] for n in levels if (n, skill) in table)
    return wins / runs if runs else float("nan")


def trend(table, skill, levels):
    """Least-squares slope of the first-attempt win rate over `levels`, per level."""
    xs = [n for n in levels if (n, skill) in table]
    if len(xs) < 2:
        return float("nan")
    ys = [table[(n, skill)]["first"] / table[(n, skill)]["runs"] for n in xs]
    mx, my = statistics.fmean(xs), statistics.fmean(ys)
    return sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sum((x - mx) ** 2 for x in xs)


def figures(table, levels):
    late = [n for n in levels if 26 <= n <= 50]
    early = [n for n in levels if n <= 5]
    best_attempts = [a for n in levels if (n, "best") in table for a in table[(n, "best")]["attempts"]]
    return {
        "best_first": rate(table, "best", levels),
        "best_within": rate(table, "best", levels, "within"),
        "best_most_attempts": max((a or ATTEMPTS + 1) for a in best_attempts) if best_attempts else 0,
        "casual_early": rate(table, "casual", early),
        "casual_late": rate(table, "casual", late),
        "casual_trend": trend(table, "casual", levels),
        "casual_late_halves": (rate(table, "casual", [n for n in late if n <= 37]),
                               rate(table, "casual", [n for n in late if n > 37])),
    }


def beat_blocks(levels):
    """Consecutive five-level blocks whose gate and captive beats repeat, as pairs of block starts."""
    beats = {n: stage_beats(n) for n in levels}
    repeats = []
    for start in range(1, 47, 5):
        a = [beats.get(n) for n in range(start, start + 5)]
        b = [beats.get(n) for n in range(start + 5, start + 10)]
        if None not in a and None not in b and a == b:
            repeats.append(start)
    return beats, repeats


def pct(v):
    return "–" if v != v else f"{100 * v:.0f} %"


def write_report(out, table, levels, held, counts, beats, repeats, meta):
    f = figures(table, levels)
    checks = [
        (f"best player wins every level within {ATTEMPTS} attempts", f["best_within"] == 1,
         f"{pct(f['best_within'])} of runs (most attempts needed: {f['best_most_attempts']})"),
        ("best player wins at least 95 % at the first attempt", f["best_first"] >= GOALS["best_first"],
         pct(f["best_first"])),
        ("casual player wins at least 90 % of levels 1–5 at the first attempt",
         f["casual_early"] >= GOALS["casual_early"], pct(f["casual_early"])),
        ("casual player wins 50 % to 85 % of levels 26–50 at the first attempt",
         GOALS["casual_late_low"] <= f["casual_late"] <= GOALS["casual_late_high"], pct(f["casual_late"])),
        ("casual win rate falls over the fifty levels (a rising difficulty)", f["casual_trend"] < 0,
         f"slope {100 * f['casual_trend']:+.2f} points per level; levels 26–37 {pct(f['casual_late_halves'][0])}, "
         f"38–50 {pct(f['casual_late_halves'][1])}"),
        ("no two consecutive five-level blocks share their gate and captive beats", not repeats,
         "none repeat" if not repeats else "repeating blocks from levels " + ", ".join(map(str, repeats))),
    ]
    lines = ["# Balance", "",
             "How hard each level is, measured by the autoplay driver playing the headless game. Made by",
             f"`{meta['command']}` ({meta['runs']} runs per level and skill, up to {ATTEMPTS} attempts each, "
             f"{meta['plays']} plays in all); every run is seeded, so the same command writes the same report.", "",
             "- **best**: reads every panel, takes every captive group, steers clear of barriers early.",
             "- **casual**: picks a panel at random at half the gates, sees barriers late, never detours for "
             "captives.",
             "- Each run starts a fresh profile at the level with the upgrades (ally, hp, coin) the best player "
             "had bought by then in a campaign from level 1, and no coins to spare.",
             "- *first*: share of runs won at the first attempt; *in 3*: won within three; squad, coins and time "
             "are the means of the first attempts (squad: soldiers at the finish, 0 for a loss; coins: paid "
             "after the level, ads included; time: game seconds).", "",
             "## Against the goals", "", "| goal | measured | met |", "|---|---|---|"]
    lines += [f"| {goal} | {value} | {'yes' if ok else 'no'} |" for goal, ok, value in checks]
    lines += ["", "## Per level", "",
              "| level | stage | beats | upgrades | best first | best in 3 | best squad | best coins | best time "
              "| casual first | casual in 3 | casual squad | casual coins | casual time |",
              "|---:|---:|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|"]
    for n in levels:
        row = [str(n), str(table.get((n, "best"), {}).get("stage", n)), beats.get(n, ""),
               "{} {} {}".format(*held[n])]
        for skill in SKILLS:
            t = table.get((n, skill))
            if not t:
                row += ["–"] * 5
                continue
            row += [pct(t["first"] / t["runs"]), pct(t["within"] / t["runs"]), f"{statistics.fmean(t['squad']):.0f}",
                    f"{statistics.fmean(t['coins']):.0f}", f"{statistics.fmean(t['time']):.1f} s"]
        lines.append("| " + " | ".join(row) + " |")
    lines += ["", "## Level funnel", "",
              "Starts, completes and fails per level over every run above, read from the runs' `analytics.jsonl` "
              "(a fail is reported after a used revive; a level given up on the revive screen has a start and "
              "neither). `python3 tools/balance.py --funnel FILE...` makes this table from real players' "
              "analytics.", "", funnel_table(counts), ""]
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "balance.md"), "w") as fh:
        fh.write("\n".join(lines))
    return checks


def write_plot(out, table, levels):
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        # Debian's python3-matplotlib serves the system's interpreter; this one may be another.
        system = "/usr/bin/python3"
        if os.path.exists(system) and os.path.realpath(sys.executable) != os.path.realpath(system):
            with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
                json.dump({"levels": levels, "table": [[n, skill, t] for (n, skill), t in table.items()]}, f)
            done = subprocess.run([system, os.path.abspath(__file__), "--plot-from", f.name, "--out", out])
            os.unlink(f.name)
            if done.returncode == 0:
                return True
        print("balance: matplotlib is not installed (tools/setup.sh installs python3-matplotlib); no plot written")
        return False
    fig, (top, bottom) = plt.subplots(2, 1, figsize=(9, 6.5), sharex=True)
    for skill, colour in zip(SKILLS, ("#1f77b4", "#d62728")):
        xs = [n for n in levels if (n, skill) in table]
        top.plot(xs, [100 * table[(n, skill)]["first"] / table[(n, skill)]["runs"] for n in xs], "o-", ms=3,
                 color=colour, label=f"{skill}: won at the first attempt")
        bottom.plot(xs, [statistics.fmean(table[(n, skill)]["squad"]) for n in xs], "o-", ms=3, color=colour,
                    label=f"{skill}: squad at the finish")
    top.axhspan(50, 85, xmin=0, xmax=1, color="#d62728", alpha=0.06)
    top.axvline(25.5, color="#999999", lw=0.8, ls=":")
    top.set_ylabel("win rate (%)")
    top.set_ylim(-5, 105)
    top.legend(loc="lower left", fontsize=8)
    bottom.set_ylabel("soldiers")
    bottom.set_xlabel("level")
    bottom.legend(loc="upper left", fontsize=8)
    fig.suptitle("Squadfire balance: win rates and squads over the fifty levels")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "balance.png"), dpi=100)
    return True


def parse_levels(text):
    a, _, b = text.partition("-")
    return list(range(int(a), int(b or a) + 1))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=4, help="fresh profiles per level and skill (default 4)")
    parser.add_argument("--levels", default="1-50", help="levels to play, as N or N-M (default 1-50)")
    parser.add_argument("--jobs", type=int, default=3, help="games run at once (default 3)")
    parser.add_argument("--build", default="build/release", help="build folder holding app/squadfire")
    parser.add_argument("--out", default=os.path.join(ROOT, "docs"), help="folder for balance.md and balance.png")
    parser.add_argument("--funnel", nargs="+", metavar="ANALYTICS", help="only print the level funnel of these files")
    parser.add_argument("--plot-from", metavar="JSON", help=argparse.SUPPRESS)  # the plot of a finished run
    args = parser.parse_args()

    if args.plot_from:
        with open(args.plot_from) as f:
            data = json.load(f)
        return 0 if write_plot(args.out, {(n, skill): t for n, skill, t in data["table"]}, data["levels"]) else 1

    if args.funnel:
        events = []
        for path in args.funnel:
            with open(path) as f:
                events += [json.loads(line) for line in f if line.strip()]
        print(funnel_table(funnel(events)))
        return 0

    if not os.path.exists(game_command(args.build)):
        print(f"balance: no game at {game_command(args.build)}; build it first (cmake --build --preset release)")
        return 2
    levels = parse_levels(args.levels)
    began = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="squadfire-balance-") as work:
        held = campaign(args.build, max(levels), work)
        jobs = [(n, skill, run) for n in levels for skill in SKILLS for run in range(args.runs)]
        results = []
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            futures = [pool.submit(play, args.build, n, held[n], skill, run, work) for n, skill, run in jobs]
            for done in concurrent.futures.as_completed(futures):
                results.append(done.result())
    results.sort(key=lambda r: (r[0], r[1], r[2]))
    wall = time.monotonic() - began
    table = summarize(results, levels)
    counts = funnel(e for r in results for e in r[4])
    beats, repeats = beat_blocks(levels)
    command = "python3 tools/balance.py" + ("" if args.runs == 4 else f" --runs {args.runs}") + (
        "" if args.levels == "1-50" else f" --levels {args.levels}")
    meta = {"command": command, "runs": args.runs, "jobs": args.jobs, "wall": wall,
            "plays": sum(len(r[3]) for r in results) + max(levels)}
    checks = write_report(args.out, table, levels, held, counts, beats, repeats, meta)
    plotted = write_plot(args.out, table, levels)
    for goal, ok, value in checks:
        print(f"{'ok  ' if ok else 'MISS'} {goal}: {value}")
    print(f"balance: wrote {os.path.join(args.out, 'balance.md')}" + (" and balance.png" if plotted else "") +
          f" in {wall:.0f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
