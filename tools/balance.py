#!/usr/bin/env python3
"""The balance report: how hard each level is, for four players: one who reads every panel, one who
plays the way a new player does, one who always takes the poorer panel and one who never steers.

    python3 tools/balance.py                      # plays the campaigns, writes docs/balance.md and .png
    python3 tools/balance.py --seed 101 --runs 8 --levels 1-50 --out /tmp/report
    python3 tools/balance.py --funnel data/analytics.jsonl [more.jsonl ...]   # a level funnel only

How it plays: for each of the four policies (`--autoplay-skill best`, `casual`, `worst`, `blind`),
`--runs` campaigns from a new profile, each of `--plays` plays (70 by default) with its own seed
(`--seed`, `--seed` + 1, ...): the driver plays level after level, buys upgrades on the menu with
what it earned, and plays a lost level again. Each campaign is the headless game itself; the report
reads only what the game writes: the level lines the autoplay driver prints, and `analytics.jsonl`
in each campaign's data folder (level starts, completes and fails), which is also what `--funnel`
reads from the analytics of real players. A level's first attempt is the first time a campaign
plays it; the rates are over the campaigns that reached the level.

The gates are read from the stage files: a gate has a dominant panel when one of its panels leaves
the bigger squad at every squad size that can reach it (see reachable_squads).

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
sys.path.insert(0, os.path.join(ROOT, "tools"))
from assetgen.stage_beats import start_squad  # noqa: E402  (the squad a player starts each stage with)

POLICIES = ("best", "casual", "worst", "blind")
COLOURS = {"best": "#1f77b4", "casual": "#d62728", "worst": "#9467bd", "blind": "#7f7f7f"}
MAX_JOBS = 6  # the games run at once never exceed this
LEVEL_LINE = re.compile(r"^level (\d+)\s+stage (\d+)\s+(win|loss)\s+squad (\d+)\s+coins ([+-]?\d+)\s+time ([\d.]+) s")
TEACHING = range(1, 6)  # the teaching stages, where a gate may have a plain better panel
# Goals the stages are tuned to (see docs/balance.md).
GOALS = {"best_first": 0.95, "worst_late": 0.70, "casual_late_low": 0.50, "casual_late_high": 0.85,
         "casual_jump": 0.40, "dominant": 0.10}


def game_command(build):
    return os.path.join(ROOT, build, "app", "squadfire")


def level_lines(text):
    """The autoplay driver's level lines: (level, stage, win, squad, coins, seconds)."""
    out = []
    for line in text.splitlines():
        m = LEVEL_LINE.match(line)
        if m:
            out.append((int(m[1]), int(m[2]), m[3] == "win", int(m[4]), int(m[5]), float(m[6])))
    return out


def campaign(build, policy, seed, plays, workdir):
    """One campaign from a new profile: its level lines, in order, and its analytics."""
    data = os.path.join(workdir, f"{policy}-{seed}")
    os.makedirs(data)
    done = subprocess.run([game_command(build), "--autoplay", "--levels", str(plays), "--autoplay-skill", policy,
                           "--seed", str(seed), "--data-dir", data], capture_output=True, text=True, timeout=3600)
    lines = level_lines(done.stdout)
    if done.returncode != 0 or not lines:
        raise RuntimeError(f"{policy} campaign seed {seed}: the game exited {done.returncode}\n{done.stderr}")
    analytics = []
    path = os.path.join(data, "analytics.jsonl")
    if os.path.exists(path):
        with open(path) as f:
            analytics = [json.loads(line) for line in f if line.strip()]
    return policy, seed, lines, analytics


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


def stage_items(n):
    """The items on stage n's road in road order, as the stage file writes them (one a line): dicts
    with "prefab", "x", "z", "line" and the entry's "fields"."""
    path = os.path.join(ROOT, "assets", "Prefabs", "Stages", f"Stage{n}.prefab")
    items = []
    with open(path) as f:
        for number, line in enumerate(f, 1):
            m = re.search(r'(\{"prefab": .*\})', line)
            if not m:
                continue
            entry = json.loads(m[1])
            x, _, z = entry["position"]
            items.append({"prefab": entry["prefab"], "x": x, "z": z, "line": number, "fields": entry.get("fields", {})})
    return sorted(items, key=lambda i: i["z"])


def stage_beats(n):
    """The gate and captive beats of stage n in road order: G for a two-panel gate, P a lone panel,
    C a captive group, as the stage file places them."""
    out = ""
    for item in stage_items(n):
        p = item["prefab"]
        out += "G" if "/Gate_" in p else "P" if "/Panel_" in p else "C" if p.endswith("CaptiveGroup") else ""
    return out


PANEL = re.compile(r"(Add|Times)(\d+)")


def panel_effects(prefab):
    """The panels of a gate or lone panel prefab, as functions of the squad: Gate_Add10_Times2 gives
    (+10, x2). A multiplier copies the leader too."""
    effects = []
    for kind, amount in PANEL.findall(prefab.rsplit("/", 1)[1]):
        a = int(amount)
        effects.append((f"{'+' if kind == 'Add' else 'x'}{a}",
                        (lambda s, a=a: s + a) if kind == "Add" else (lambda s, a=a: (s + 1) * a - 1)))
    return effects


# Soldiers a squad loses, about, per enemy it shoots down, and the share a barrier's touch costs.
COST_PER_ENEMY = 1.4
BARRIER_KEEPS = 0.8


def reachable_squads(n):
    """For each gate of stage n: (line, panels, lowest, highest squad that can reach it). The squad
    starts one either side of what a player holds at stage n; the highest takes every captive
    group and the better panel and never touches a barrier; the lowest passes every captive group
    and side panel by, takes the poorer panel and loses a fifth of its soldiers at every barrier;
    both lose COST_PER_ENEMY soldiers to each enemy of a group."""
    s = start_squad(n) - 1
    lo, hi = max(0, s - 1), s + 1
    gates = []
    for item in stage_items(n):
        p = item["prefab"]
        if "/Gate_" in p:
            effects = panel_effects(p)
            gates.append((item["line"], [e[0] for e in effects], lo, hi, effects))
            lo, hi = min(f(lo) for _, f in effects), max(f(hi) for _, f in effects)
        elif "/Panel_" in p:
            (_, f), = panel_effects(p)
            hi = f(hi)
            lo = f(lo) if abs(item["x"]) < 1 else lo
        elif p.endswith("CaptiveGroup"):
            hi += item["fields"].get("SpawnEnemy", {}).get("numItemsToSpawn", 10)
        elif "/Obstacles/" in p:
            lo = int(lo * BARRIER_KEEPS)
        elif p.endswith("EnemyGroup"):
            cost = round(COST_PER_ENEMY * item["fields"].get("EnemyGroup", {}).get("count", 0))
            lo, hi = max(0, lo - cost), max(0, hi - cost)
    return gates


def dominant_gates(levels):
    """Per level, its gates and those of them with a dominant panel: one that leaves at least as big
    a squad at every squad size from the lowest to the highest that can reach the gate (and a
    bigger one at some). Returns {level: (gates, [(line, "+5 or +10", lowest, highest), ...])}."""
    out = {}
    for n in levels:
        gates = reachable_squads(n)
        dominant = []
        for line, names, lo, hi, effects in gates:
            (_, f), (_, g) = effects
            diffs = [f(s) - g(s) for s in range(lo, max(lo, hi) + 1)]
            if all(d >= 0 for d in diffs) or all(d <= 0 for d in diffs):
                dominant.append((line, " or ".join(names), lo, hi))
        out[n] = (len(gates), dominant)
    return out


def summarize(results):
    """Per level and policy, over the campaigns that reached it: how many did, how many won at the
    first attempt, the squad at the finish of the first attempts (0 for a loss), the attempts the
    campaigns took to win it (None: not won), coins and time of the first attempts."""
    table = {}
    for policy, _, lines, _ in results:
        seen = {}
        for level, stage, win, squad, coins, seconds in lines:
            if level not in seen:
                seen[level] = {"stage": stage, "first": win, "squad": squad, "coins": coins, "time": seconds,
                               "attempts": 1, "won": win}
            elif not seen[level]["won"]:
                seen[level]["attempts"] += 1
                seen[level]["won"] = win
        for level, a in seen.items():
            t = table.setdefault((level, policy), {"reached": 0, "first": 0, "squad": [], "coins": [], "time": [],
                                                   "attempts": [], "stage": a["stage"]})
            t["reached"] += 1
            t["first"] += a["first"]
            t["squad"].append(a["squad"])
            t["coins"].append(a["coins"])
            t["time"].append(a["time"])
            t["attempts"].append(a["attempts"] if a["won"] else None)
    return table


def rate(table, policy, levels):
    reached = sum(table[(n, policy)]["reached"] for n in levels if (n, policy) in table)
    wins = sum(table[(n, policy)]["first"] for n in levels if (n, policy) in table)
    return wins / reached if reached else float("nan")


def level_rate(table, policy, n):
    t = table.get((n, policy))
    return t["first"] / t["reached"] if t else float("nan")


def mean_squad(table, policy, n):
    t = table.get((n, policy))
    return statistics.fmean(t["squad"]) if t else float("nan")


def figures(table, levels, dominant):
    casual = {n: level_rate(table, "casual", n) for n in levels}
    blocks = [(b, rate(table, "casual", range(b, b + 5))) for b in range(11, 50, 5) if b in levels]
    rises = [(a, b) for (a, ra), (b, rb) in zip(blocks, blocks[1:]) if rb > ra + 1e-9]
    jumps = []
    for n in levels:
        near = [casual.get(m) for m in (n - 1, n + 1) if m in casual and casual[m] == casual[m]]
        if casual[n] == casual[n] and near:
            jumps.append((abs(casual[n] - statistics.fmean(near)), n))
    late_gates = [(n, d) for n, d in dominant.items() if n not in TEACHING]
    gates = sum(d[0] for _, d in late_gates)
    dominated = sum(len(d[1]) for _, d in late_gates)
    return {
        "best_first": rate(table, "best", [n for n in levels if n <= 50]),
        "worst_late": rate(table, "worst", [n for n in levels if 11 <= n <= 50]),
        "blind_first": [level_rate(table, "blind", n) for n in (1, 2, 3) if n in levels],
        "casual_late": rate(table, "casual", [n for n in levels if 26 <= n <= 50]),
        "casual_blocks": blocks,
        "casual_rises": rises,
        "casual_jump": max(jumps) if jumps else (0, 0),
        "dominant": (dominated, gates),
    }


def pct(v):
    return "–" if v != v else f"{100 * v:.0f} %"


def write_report(out, table, levels, counts, beats, dominant, meta):
    f = figures(table, levels, dominant)
    dominated, gates = f["dominant"]
    jump, jump_level = f["casual_jump"]
    checks = [
        ("best player wins at least 95 % of levels 1–50 at the first attempt", f["best_first"] >= GOALS["best_first"],
         pct(f["best_first"])),
        ("worst player wins at most 70 % of the levels 11–50 it reaches at the first attempt",
         f["worst_late"] <= GOALS["worst_late"], pct(f["worst_late"])),
        ("blind player wins levels 1–3 at the first attempt", bool(f["blind_first"]) and min(f["blind_first"]) >= 1,
         ", ".join(pct(r) for r in f["blind_first"])),
        ("casual first-attempt win rate never rises from one five-level block to the next after level 10",
         not f["casual_rises"], " → ".join(pct(r) for _, r in f["casual_blocks"]) +
         ("" if not f["casual_rises"] else " (rises after " + ", ".join(f"{a}–{a + 4}" for a, _ in f["casual_rises"])
          + ")")),
        ("no level's casual win rate is more than 40 points from its neighbours' mean", jump <= GOALS["casual_jump"],
         f"largest {100 * jump:.0f} points (level {jump_level})"),
        ("casual player wins 50 % to 85 % of levels 26–50 at the first attempt",
         GOALS["casual_late_low"] <= f["casual_late"] <= GOALS["casual_late_high"], pct(f["casual_late"])),
        ("fewer than 10 % of the gates outside levels 1–5 have a dominant panel",
         gates > 0 and dominated / gates < GOALS["dominant"], f"{dominated} of {gates}"),
    ]
    seeds = f"{meta['seed']} to {meta['seed'] + meta['runs'] - 1}"
    lines = ["# Balance", "",
             "How hard each level is, measured by the autoplay driver playing the headless game. Made by",
             f"`{meta['command']}`: for each policy {meta['runs']} campaigns from a new profile (seeds {seeds}), "
             f"{meta['plays']} plays each, {meta['total']} plays in all; every campaign is seeded, so the same "
             "command writes the same report.", "",
             "- **best**: reads every panel, takes every captive group, steers clear of barriers early.",
             "- **casual**: picks a panel at random at half the gates, sees barriers late, never detours for "
             "captives.",
             "- **worst**: plays like best but takes, at every gate, the panel that leaves the smaller squad.",
             "- **blind**: presses PLAY and never steers; the squad runs the centre line.",
             "- A campaign plays level after level, buys upgrades with what it earns and plays a lost level "
             "again. *reached*: campaigns that played the level; *first*: share of those that won it at the "
             "first attempt; *squad*: soldiers at the finish of the first attempts (0 for a loss).",
             "- *spread*: best minus worst, in first-attempt win rate and in squad at the finish: how much the "
             "level's choices matter.", "",
             "## Against the goals", "", "| goal | measured | met |", "|---|---|---|"]
    lines += [f"| {goal} | {value} | {'yes' if ok else 'no'} |" for goal, ok, value in checks]
    header = "| level | beats | gates | dominant |"
    rule = "|---:|---|---:|---|"
    for policy in POLICIES:
        header += f" {policy} reached | {policy} first | {policy} squad |"
        rule += "---:|---:|---:|"
    header += " spread first | spread squad |"
    rule += "---:|---:|"
    lines += ["", "## Per level", "", header, rule]
    for n in levels:
        count, dom = dominant.get(n, (0, []))
        row = [str(n), beats.get(n, ""), str(count), ", ".join(f"{d[1]} ({d[2]}–{d[3]})" for d in dom) or "–"]
        for policy in POLICIES:
            t = table.get((n, policy))
            row += ["0", "–", "–"] if not t else [str(t["reached"]), pct(t["first"] / t["reached"]),
                                                  f"{statistics.fmean(t['squad']):.0f}"]
        if (n, "best") in table and (n, "worst") in table:
            row += [f"{100 * (level_rate(table, 'best', n) - level_rate(table, 'worst', n)):+.0f}",
                    f"{mean_squad(table, 'best', n) - mean_squad(table, 'worst', n):+.0f}"]
        else:
            row += ["–", "–"]
        lines.append("| " + " | ".join(row) + " |")
    lines += ["", "A gate's *dominant* panel pair is followed by the squads that can reach it (lowest–highest): "
              "from one either side of the squad a player starts the stage with, the highest taking every captive "
              "group and better panel and never touching a barrier, the lowest passing captives and side panels "
              f"by, taking the poorer panel and losing a fifth at each barrier; both lose {COST_PER_ENEMY} "
              "soldiers to each enemy.",
              "", "## Level funnel", "",
              "Starts, completes and fails per level over every campaign above, read from the campaigns' "
              "`analytics.jsonl` (a fail is reported after a used revive; a level given up on the revive screen has "
              "a start and neither). `python3 tools/balance.py --funnel FILE...` makes this table from real "
              "players' analytics.", "", funnel_table(counts), ""]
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
                json.dump({"levels": levels, "table": [[n, p, t] for (n, p), t in table.items()]}, f)
            done = subprocess.run([system, os.path.abspath(__file__), "--plot-from", f.name, "--out", out])
            os.unlink(f.name)
            if done.returncode == 0:
                return True
        print("balance: matplotlib is not installed (tools/setup.sh installs python3-matplotlib); no plot written")
        return False
    fig, (top, bottom) = plt.subplots(2, 1, figsize=(9, 7), sharex=True)
    for policy in POLICIES:
        xs = [n for n in levels if (n, policy) in table]
        top.plot(xs, [100 * level_rate(table, policy, n) for n in xs], "o-", ms=3, color=COLOURS[policy],
                 label=f"{policy}: won at the first attempt")
        if policy != "blind":
            bottom.plot(xs, [mean_squad(table, policy, n) for n in xs], "o-", ms=3, color=COLOURS[policy],
                        label=f"{policy}: squad at the finish")
    both = [n for n in levels if (n, "best") in table and (n, "worst") in table]
    bottom.fill_between(both, [mean_squad(table, "worst", n) for n in both],
                        [mean_squad(table, "best", n) for n in both], color="#9467bd", alpha=0.12,
                        label="spread: best minus worst")
    top.axhspan(50, 85, xmin=0, xmax=1, color="#d62728", alpha=0.06)
    top.axvline(25.5, color="#999999", lw=0.8, ls=":")
    top.set_ylabel("win rate (%)")
    top.set_ylim(-5, 105)
    top.legend(loc="lower left", fontsize=8)
    bottom.set_ylabel("soldiers")
    bottom.set_xlabel("level")
    bottom.legend(loc="upper left", fontsize=8)
    fig.suptitle("Squadfire balance: four players over the fifty levels")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "balance.png"), dpi=100)
    return True


def parse_levels(text):
    a, _, b = text.partition("-")
    return list(range(int(a), int(b or a) + 1))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--seed", type=int, default=1, help="seed of the first campaign of each policy (default 1)")
    parser.add_argument("--runs", type=int, default=8, help="campaigns per policy, seeds from --seed on (default 8)")
    parser.add_argument("--plays", type=int, default=70, help="plays in each campaign (default 70)")
    parser.add_argument("--levels", default="1-50", help="levels to report, as N or N-M (default 1-50)")
    parser.add_argument("--policies", default=",".join(POLICIES), help="policies to play (default all four)")
    parser.add_argument("--jobs", type=int, default=MAX_JOBS, help=f"games run at once (default and most {MAX_JOBS})")
    parser.add_argument("--build", default="build/release", help="build folder holding app/squadfire")
    parser.add_argument("--out", default=os.path.join(ROOT, "docs"), help="folder for balance.md and balance.png")
    parser.add_argument("--funnel", nargs="+", metavar="ANALYTICS", help="only print the level funnel of these files")
    parser.add_argument("--plot-from", metavar="JSON", help=argparse.SUPPRESS)  # the plot of a finished run
    args = parser.parse_args()

    if args.plot_from:
        with open(args.plot_from) as f:
            data = json.load(f)
        return 0 if write_plot(args.out, {(n, p): t for n, p, t in data["table"]}, data["levels"]) else 1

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
    policies = [p for p in args.policies.split(",") if p]
    unknown = [p for p in policies if p not in POLICIES]
    if unknown:
        print(f"balance: unknown policy {', '.join(unknown)} (known: {', '.join(POLICIES)})")
        return 2
    jobs = max(1, min(args.jobs, MAX_JOBS))
    began = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="squadfire-balance-") as work:
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            futures = [pool.submit(campaign, args.build, p, args.seed + r, args.plays, work)
                       for p in policies for r in range(args.runs)]
            results = [done.result() for done in futures]
    wall = time.monotonic() - began
    table = summarize(results)
    counts = funnel(e for r in results for e in r[3])
    beats = {n: stage_beats(n) for n in levels if 1 <= n <= 50}
    dominant = dominant_gates([n for n in levels if 1 <= n <= 50])
    command = "python3 tools/balance.py" + "".join(
        f" --{k} {v}" for k, v, d in (("seed", args.seed, 1), ("runs", args.runs, 8), ("plays", args.plays, 70),
                                      ("levels", args.levels, "1-50")) if v != d)
    meta = {"command": command, "runs": args.runs, "seed": args.seed, "plays": args.plays,
            "total": sum(len(r[2]) for r in results)}
    checks = write_report(args.out, table, levels, counts, beats, dominant, meta)
    plotted = write_plot(args.out, table, levels)
    for goal, ok, value in checks:
        print(f"{'ok  ' if ok else 'MISS'} {goal}: {value}")
    print(f"balance: wrote {os.path.join(args.out, 'balance.md')}" + (" and balance.png" if plotted else "") +
          f" in {wall:.0f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
