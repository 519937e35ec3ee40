#!/usr/bin/env python3
"""Runs every benchmark program once and prints each benchmark's median beside a floor of its program.

Each program measures its tools beside a floor in the same run: `iconv` of the input for a text tool,
storing the drawing's own bytes (written, synced, renamed) for a drawing. These are warm runs inside
one process on every core, for following one piece of work while changing it; they are not the speed
a user meets (the tool skips the start and first-run costs its `iconv` floor pays). The README's speed
table comes from scripts/speed.py, whole processes on two cores.

usage: scripts/bench_table.py BUILD_DIR [program ...]   (BUILD_DIR configured with -DVELMORA_BENCH=ON)
"""
import json
import os
import subprocess
import sys

# Benchmarks that are floors, by the start of their name, best first.
FLOOR_PREFIXES = ("BM_WriteFloor", "BM_StoreFloor", "BM_Iconv", "BM_Inflate", "BM_Cat")

# A program with several floors names which floor a benchmark is held against (by its name, or by its
# name with its argument); otherwise the first
# floor of the program (by FLOOR_PREFIXES order) is used.
FLOOR_OF = {
    "BM_LineFormatCheckToTheStart": "BM_IconvQwgBook",
    "BM_BeginCheckToTheStart": "BM_IconvBeginBook",
    "BM_PointCodeCheckToTheStart": "BM_IconvPointCodeBook",
    "BM_DrawProfileFromSections": "BM_WriteFloorProfile",
    "BM_DrawSingleProfileGrid": "BM_WriteFloorGrid",
    "BM_DrawSingleProfileLines": "BM_WriteFloorLines",
    "BM_TurningPointTable": "BM_WriteFloorTable",
    "BM_TurningPointsCurvesStations": "BM_WriteFloorCurves",
    "BM_ZoneChangeMultiSeries54": "BM_IconvCassFile",
    "BM_HorizontalSections": "BM_IconvHorizontal",
    # The smaller drawing shows peak memory does not grow with the input; it has a floor of its own.
    "BM_DrawCrossSections/1000": "BM_WriteFloorTenth",
    "BM_DrawCrossSections/10000": "BM_WriteFloor/1",
    "BM_BeginSections": "BM_IconvBegin",
    "BM_WriteSurveyDxf100MB": "BM_WriteFloorSurvey",
    "BM_WriteDxf100MB": "BM_WriteFloor",
    # The RTK writers are held against iconv of as many bytes as their text outputs; the .xls
    # against storing its own bytes, the .xlsx against deflating its own XML parts and storing them.
    "BM_ConvertList": "BM_IconvList",
    "BM_MergeTwoFiles": "BM_IconvMergeInputs",
    "BM_RtkTextCategory": "BM_IconvTwentyMegabytes",
    "BM_RtkWorkbook/0": "BM_RtkWorkbookStoreFloor/0",
    "BM_RtkWorkbook/1": "BM_RtkWorkbookDeflateStoreFloor",
}


def short(name):
    """The benchmark's name with its argument, without Google Benchmark's run options."""
    parts = [p for p in name.split("/") if p != "real_time" and ":" not in p]
    return "/".join(parts)


def is_floor(name):
    return name.startswith(FLOOR_PREFIXES) or "StoreFloor" in name


def floor_rank(name):
    for i, prefix in enumerate(FLOOR_PREFIXES):
        if name.startswith(prefix):
            # A store floor with its sync (argument 1) is the one drawings are held against.
            return (i, 1 if name.endswith("/0") else 0)
    return (len(FLOOR_PREFIXES), 0)


def run(program):
    out = subprocess.run(
        [program, "--benchmark_format=json", "--benchmark_repetitions=3",
         "--benchmark_report_aggregates_only=true"],
        check=True, capture_output=True, text=True).stdout
    rows = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        name = short(b["run_name"])
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
        rows[name] = b["real_time"] * scale
    return rows


def fmt(ms):
    if ms < 0.01:
        return f"{ms * 1e6:.1f} ns"
    return f"{ms:,.0f} ms" if ms >= 10 else f"{ms:.2f} ms"


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    bench_dir = os.path.join(sys.argv[1], "bench")
    programs = sys.argv[2:] or sorted(
        p for p in os.listdir(bench_dir)
        if p.startswith("bench_") and os.path.isfile(os.path.join(bench_dir, p))
        and os.access(os.path.join(bench_dir, p), os.X_OK))
    print("| program | benchmark | median | floor in the same run | ratio |")
    print("|---|---|---|---|---|")
    for program in programs:
        rows = run(os.path.join(bench_dir, program))
        floors = sorted((n for n in rows if is_floor(n)), key=floor_rank)
        for name, ms in rows.items():
            if is_floor(name):
                continue
            if name in FLOOR_OF and FLOOR_OF[name] is None:
                floor = None
            else:
                # A benchmark with its argument may name a floor with its argument.
                floor = FLOOR_OF.get(name, FLOOR_OF.get(name.split("/")[0]))
                floor = next((n for n in floors if n == floor), None) or \
                    next((n for n in floors if floor and n.split("/")[0] == floor), None)
                floor = floor or (floors[0] if floors else None)
            if floor:
                print(f"| `{program}` | {name} | {fmt(ms)} | {floor} {fmt(rows[floor])} "
                      f"| {ms / rows[floor]:.1f}x |")
            else:
                print(f"| `{program}` | {name} | {fmt(ms)} | none | |")
        sys.stdout.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main())
