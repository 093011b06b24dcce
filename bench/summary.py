#!/usr/bin/env python3
"""The medians of a bench/run.sh run against their targets, as a Markdown table.

Usage: summary.py BUILD_DIR   (reads bench-logic.json, bench-window.json,
bench-startup.txt and bench-memory.txt that bench/run.sh left there)
"""
import json
import re
import sys
from pathlib import Path

FRAME_MS = 16.0
LOGIC_MS = 2.0
CHRONICLE_MS = 100.0
ADVISOR_MS = 1.0
MARKS_MS = 0.1
UNDO_MS = 1.0
UNDO_MB = 20.0

# Benchmark name -> (what it measures, target in ms).
ROWS = [
    ("BM_YearTurn_Typical/settlers:25", "Year turn, typical year, 25 settlers, 225 buildings", LOGIC_MS),
    ("BM_YearTurn_Typical/settlers:1000", "Year turn, typical year, 1000 settlers, 225 buildings", LOGIC_MS),
    ("BM_YearTurn_Typical/settlers:9999", "Year turn, typical year, 9999 settlers, 225 buildings", LOGIC_MS),
    ("BM_WorstYear_Production", "Worst year, 9999 settlers: the game's turn", LOGIC_MS),
    ("BM_WorstYear_Reference", "Worst year, 9999 settlers: the literal reference turn", None),
    ("BM_HospitalHire", "Hire a doctor (BPlus), 9999 settlers", LOGIC_MS),
    ("BM_HospitalFire", "Fire a doctor (BMinus), 9999 settlers", LOGIC_MS),
    ("BM_SaveFullGame/in_memory:1/real_time", "Save a full game (serialize, write, flush, rename) on tmpfs", LOGIC_MS),
    ("BM_SaveFullGame/in_memory:0/real_time", "Save a full game on the disk (the disk's flush included)", None),
    ("BM_SerializeFullGame", "Serialize a full game (file image only)", LOGIC_MS),
    ("BM_OpenFullGame", "Open a full game (read, check, apply, recount, redraw)", LOGIC_MS),
    ("BM_ParseFullGame", "Parse a full file (checks and a new state)", LOGIC_MS),
    ("BM_CheckFullGame", "Check a full file (what opening does before it touches the game)", LOGIC_MS),
    ("BM_MapMouseMove", "Square description on mouse move (imPoleMouseMove)", LOGIC_MS),
    ("BM_UndoStep", "Undo one step (a doctor hired: every settler's life span), 9999 settlers", UNDO_MS),
    ("BM_RedoStep", "Redo that step, 9999 settlers", UNDO_MS),
    ("BM_RefreshStatusPanel", "RefreshStatusPanel, 9999 settlers", LOGIC_MS),
    ("BM_Advise/worst:0", "Advisor: all of it, typical year, 9999 settlers, 225 buildings", ADVISOR_MS),
    ("BM_Advise/worst:1", "Advisor: all of it, on the eve of the worst year", None),
    ("BM_PlacementMarks", "Placement marks of one type (a house), 9999 settlers, 150 buildings", MARKS_MS),
    ("BM_RenderAfterWorstYear/real_time", "Window: render and paint after the worst year", FRAME_MS),
    ("BM_RenderAfterWorstYearAt300/real_time", "Window at 300 %: render and paint after the worst year", FRAME_MS),
    ("BM_WorstYearClickInWindow/real_time", "Window: the worst year's click, turn + render + paint", FRAME_MS),
    ("BM_WindowToFirstPaint/real_time", "Window: built, shown and painted (warm, in one process)", None),
    ("BM_RecordYear", "Chronicle: the year's record, at 100 000 years kept", None),
    ("BM_ChronicleTableWrite", "Chronicle: the table of 10 000 years written", None),
    ("BM_ChronicleTableRead", "Chronicle: the table of 10 000 years read", None),
    ("BM_ChronicleOpen/real_time", "Chronicle window: opened with 10 000 years, drawn and painted", CHRONICLE_MS),
] + [
    (f"BM_ChronicleRedraw/tab:{tab}/real_time", f"Chronicle window: a year more, {name} tab drawn and painted",
     CHRONICLE_MS)
    for tab, name in enumerate(["people", "births and deaths", "stocks", "score", "buildings"])
]

UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def medians(path, counter=None):
    """The median time of every benchmark in ms, or of its `counter`."""
    result = {}
    if not path.exists():
        return result
    for b in json.loads(path.read_text())["benchmarks"]:
        if b.get("aggregate_name") == "median":
            if counter is None:
                result[b["run_name"]] = b["real_time"] * UNIT_MS[b["time_unit"]]
            elif counter in b:
                result[b["run_name"]] = b[counter]
    return result


def shown(ms):
    if ms < 0.001:
        return f"{ms * 1e6:.0f} ns"
    return f"{ms * 1000:.1f} µs" if ms < 1 else f"{ms:.2f} ms"


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build-bench")
    times = medians(build / "bench-logic.json")
    times.update(medians(build / "bench-window.json"))

    print("| Benchmark | Median | Target | |")
    print("|---|---:|---:|---|")
    for name, what, target in ROWS:
        if name not in times:
            continue
        ms = times[name]
        verdict = "" if target is None else ("ok" if ms < target else "MISSED")
        print(f"| {what} | {shown(ms)} | {'' if target is None else '< ' + shown(target)} | {verdict} |")

    held = medians(build / "bench-logic.json", "heap_MB")
    for arg, what in (("0", "a doctor hired and fired in turn"),
                      ("1", "every building pulled down from the first, then a doctor hired and fired")):
        mb = held.get(f"BM_ThousandSteps/demolish:{arg}/iterations:3")
        if mb is not None:
            print(f"| Memory held by 1000 undo steps ({what}), 9999 settlers | {mb:.2f} MB | < {UNDO_MB:.0f} MB | "
                  f"{'ok' if mb < UNDO_MB else 'MISSED'} |")

    startup = build / "bench-startup.txt"
    if startup.exists():
        m = re.search(r"median ([0-9.]+) ms", startup.read_text())
        if m:
            ms = float(m.group(1))
            print(f"| Start to first painted window (new process, offscreen) | {ms:.0f} ms | < 300 ms | "
                  f"{'ok' if ms < 300 else 'MISSED'} |")
    memory = build / "bench-memory.txt"
    if memory.exists():
        m = re.search(r"VmHWM\): ([0-9.]+) MB", memory.read_text())
        if m:
            mb = float(m.group(1))
            print(f"| Peak memory of the real program, full game, 5 years (VmHWM) | {mb:.1f} MB | < 80 MB | "
                  f"{'ok' if mb < 80 else 'MISSED'} |")

    record = times.get("BM_RecordYear")
    worst = times.get("BM_WorstYear_Production")
    if record and worst:
        share = 100 * record / worst
        print(f"\nThe chronicle's record costs {share:.3f} % of the worst year "
              f"(target under 1 %: {'ok' if share < 1 else 'MISSED'}).")

    production = times.get("BM_WorstYear_Production")
    reference = times.get("BM_WorstYear_Reference")
    if production and reference:
        ratio = reference / production
        print(f"\nWorst year: the game's turn is {ratio:.0f}× faster than the literal reference "
              f"(target at least 20×: {'ok' if ratio >= 20 else 'MISSED'}).")


if __name__ == "__main__":
    main()
