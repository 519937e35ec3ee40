#!/usr/bin/env python3
"""Times each tool as a whole process, as a surveyor meets it, beside its floor measured the same way.

A run is one process of bench/whole/velmora_whole: it starts, calls the worker the window calls on
the input, writes its outputs and ends. Its floor is a process too: `iconv -f GBK -t UTF-8` of the
same input for a tool that reads a text file; for a drawing, velmora_store_floor, which writes as many
bytes as the drawing has beside an existing file of the same size, syncs them and renames them over
it. A floor and its work store the same way: a drawing and its floor both replace an existing file of
the same size and both give the replaced file back before their process ends, so that both pay it on
the clock; `iconv` replaces no file, so a text tool's outputs of the run before are removed before
each run, off the clock, and it replaces none either (the running program gives a replaced file back
on a thread of its own after its end message, which a whole process must wait for).

Every process runs pinned to the same cores (0,1 unless --cores says otherwise). Runs and floors
alternate (work, floor, start, work, floor, start, ...) after one run of each that is not counted (it
reads the input into the page cache and leaves the outputs that later drawings replace). "start" is the
same program starting and ending without work: the running program pays it once, not every run, so
the ratio takes it off: (run - start) / floor, pair by pair, median and range. Wall time and processor
time (user + kernel, every thread) come from the kernel's accounting of each process (wait4), the
peak resident size of a run from the run itself.

usage: scripts/speed.py [--build DIR] [--work DIR] [--cores LIST] [--pairs N]
                        [--sizes everyday,large,fixed] [--tools a,b] [--set TOOL=COUNT ...]
                        [--json FILE] [--smoke]
  --build  a build configured with -DVELMORA_BENCH=ON (default build/release); measure a Release build
  --work   folder for inputs and outputs (default BUILD/speed; on the disk the outputs would go to,
           not a memory file system: the durable floor is the disk's)
  --cores  the processors every process runs on (default 0,1; with --smoke the caller's)
  --pairs  measured pairs per row, at least 5 (default 7; with --smoke 1)
  --sizes  everyday (a 5 MB book, 10k points, a 300-section drawing), large (the largest measured),
           fixed (a 10-section book and drawing: what a run costs beyond its work, "run − start"),
           startup (the program's start-up: bench/whole/velmora_startup, every window registered and
           the main window shown on the offscreen platform, then the end; beside the bare start of a
           process that does nothing)
  --set    a size of a tool's row in place of its sizes, e.g. --set levelling=200000 (records; dxf:
           megabytes); repeated for several sizes
  --smoke  tiny inputs, one pair and no run before it: checks that every row runs and writes its
           outputs (no figure means anything then)
The program pays its start-up once; a run inside the running program pays only "run − start".
Exits with status 1 when a run fails, leaves an output missing or empty, or writes other than one
line per input point.
"""
import argparse
import json
import os
import shutil
import statistics
import sys
import time

# tool: (what, floor, goal, outputs (the first `passed` given on the command line, the others named by
# the tool after them), how many are passed, extension of the input, unit of the count, lines: one
# output line per input record in the first output)
TOOLS = {
    "levelling": ("levelling computation", "iconv", 5, ["out.ccl", "out.cgh"], 1, "txt", "sections", False),
    "ccl-hsy": ("ccl → hsy conversion", "iconv", 5, ["out.hsy"], 1, "ccl", "sections", False),
    "cass-zhd": ("CASS → zhd conversion", "iconv", 5, ["out.ism"], 1, "dat", "points", True),
    "projection": ("forward projection", "iconv", 10, ["out.dat", "out(正算报告).zsb"], 2, "txt", "points", True),
    "zone": ("zone change", "iconv", 10, ["out(132).dat", "out(多点换带报告).hdb"], 2, "dat", "points", True),
    "dxf": ("DXF write", "store", 1.5, ["out.dxf"], 1, None, "MB", False),
    "drawing": ("cross-section drawing", "store", 1.5, ["out.dxf"], 1, "ccl", "sections", False),
}

# Sizes in the tool's unit: the everyday job (a 5 MB book, 10k points, a 300-section drawing) and the
# largest measured.
SIZES = {
    "everyday": {"levelling": 34000, "ccl-hsy": 19000, "cass-zhd": 10000, "projection": 10000,
                 "zone": 10000, "dxf": 100, "drawing": 300},
    "large": {"levelling": 685000, "ccl-hsy": 100000, "cass-zhd": 1000000, "projection": 1000000,
              "zone": 1000000, "dxf": 100, "drawing": 10000},
    # What a run costs beyond its work: a 10-section book and a 10-section drawing.
    "fixed": {"levelling": 10, "drawing": 10},
    "smoke": {"levelling": 20, "ccl-hsy": 20, "cass-zhd": 50, "projection": 50, "zone": 50, "dxf": 1,
              "drawing": 4},
}


# Peak memory stays under this, whatever the input's size.
PEAK_MB = 100

# The program's start-up, main window shown, stays under this.
STARTUP_MS = 300


class Failure(Exception):
    pass


def timed(argv, stdout=os.devnull, stderr=os.devnull, env=None):
    """Runs argv as a process; its wall time and processor time in ms, peak resident size in MB."""
    actions = [(os.POSIX_SPAWN_OPEN, 1, stdout, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644),
               (os.POSIX_SPAWN_OPEN, 2, stderr, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)]
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, env or os.environ, file_actions=actions)
    _, status, usage = os.wait4(pid, 0)
    wall = (time.perf_counter() - start) * 1e3
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        detail = ""
        if stderr != os.devnull and os.path.exists(stderr):
            with open(stderr, encoding="utf-8", errors="replace") as f:
                detail = f.read()[-2000:]
        raise Failure(f"{' '.join(argv)} ended with status {code}\n{detail}")
    return {"wall": wall, "cpu": (usage.ru_utime + usage.ru_stime) * 1e3, "rss": usage.ru_maxrss / 1024}


class Row:
    def __init__(self, args, tool, count):
        self.tool, self.count = tool, count
        self.what, self.floor_kind, self.goal, outputs, self.passed, ext, self.unit, self.lines = TOOLS[tool]
        self.dir = os.path.join(args.work, f"{tool}-{count}")
        self.whole = os.path.join(args.build, "bench", "velmora_whole")
        self.store = os.path.join(args.build, "bench", "velmora_store_floor")
        self.log = os.path.join(self.dir, "run.log")
        self.input = os.path.join(self.dir, f"input.{ext}") if ext else None
        self.outputs = [os.path.join(self.dir, o) for o in outputs]
        self.floor_target = os.path.join(self.dir, "floor.out")

    def prepare(self):
        shutil.rmtree(self.dir, ignore_errors=True)
        os.makedirs(self.dir)
        if self.input:
            timed([self.whole, "input", self.tool, str(self.count), self.input], stderr=self.log)

    def work(self):
        argv = [self.whole, "run", self.tool, self.input or str(self.count)] + self.outputs[:self.passed]
        if self.floor_kind == "iconv":  # like the floor, replaces no file (see above)
            for out in self.outputs:
                if os.path.exists(out):
                    os.remove(out)
        m = timed(argv, stderr=self.log)
        # The process's own peak: wait4's maximum also counts this script's memory from before exec.
        with open(self.log, encoding="utf-8", errors="replace") as f:
            peaks = [line.split()[2] for line in f if line.startswith("peak memory:")]
        if not peaks:
            raise Failure(f"{self.tool}: no peak memory in {self.log}")
        m["rss"] = float(peaks[-1])
        for out in self.outputs:
            if not os.path.isfile(out) or os.path.getsize(out) == 0:
                raise Failure(f"{self.tool}: {out} was not written")
        return m

    def floor(self):
        if self.floor_kind == "iconv":
            return timed([shutil.which("iconv"), "-f", "GBK", "-t", "UTF-8", self.input])
        return timed([self.store, self.floor_target, str(os.path.getsize(self.outputs[0]))], stderr=self.log)

    def start(self):
        return timed([self.whole, "start"], stderr=self.log)

    def check_lines(self):
        """One output line per input point: every input record was valid and converted."""
        if not self.lines:
            return
        with open(self.outputs[0], "rb") as f:
            lines = sum(chunk.count(b"\n") for chunk in iter(lambda: f.read(1 << 20), b""))
        if lines != self.count:
            raise Failure(f"{self.tool}: {lines} output lines for {self.count} input points")

    def measure(self, pairs, warm=True):
        self.prepare()
        self.runs = {"work": [], "floor": [], "start": []}
        if warm:  # not counted: caches the input, leaves the outputs the measured drawings replace
            self.work()
            self.floor()
        for i in range(pairs):
            self.runs["work"].append(self.work())
            if i == 0:
                self.check_lines()
            self.runs["floor"].append(self.floor())
            self.runs["start"].append(self.start())
        self.input_bytes = os.path.getsize(self.input) if self.input else 0
        self.output_bytes = os.path.getsize(self.outputs[0])


def median(values):
    return statistics.median(values)


def spread(values):
    return f"{min(values):,.0f}–{max(values):,.0f}"


def summary(row):
    r = row.runs
    start = {k: median([m[k] for m in r["start"]]) for k in ("wall", "cpu")}
    ratios = {k: [(w[k] - start[k]) / f[k] for w, f in zip(r["work"], r["floor"])] for k in ("wall", "cpu")}
    return {
        "tool": row.tool, "what": row.what, "count": row.count, "unit": row.unit,
        "input_bytes": row.input_bytes, "output_bytes": row.output_bytes,
        "floor": "iconv -f GBK" if row.floor_kind == "iconv" else "store floor", "goal": row.goal,
        "work_wall": median([m["wall"] for m in r["work"]]), "work_wall_spread": spread([m["wall"] for m in r["work"]]),
        "floor_wall": median([m["wall"] for m in r["floor"]]), "floor_wall_spread": spread([m["wall"] for m in r["floor"]]),
        "work_cpu": median([m["cpu"] for m in r["work"]]), "floor_cpu": median([m["cpu"] for m in r["floor"]]),
        "start_wall": start["wall"], "start_cpu": start["cpu"],
        "ratio": median(ratios["wall"]), "ratio_spread": f"{min(ratios['wall']):.2f}–{max(ratios['wall']):.2f}",
        "cpu_ratio": median(ratios["cpu"]),
        "peak_mb": max(m["rss"] for m in r["work"]),
        "runs": r,
    }


def size_text(s):
    text = f"{s['count']:,} {s['unit']}"
    if s["input_bytes"]:
        text += f", {s['input_bytes'] / 1e6:,.1f} MB"
    if s["floor"] == "store floor":
        text += f", {s['output_bytes'] / 1e6:,.1f} MB out"
    return text


def verdict(s):
    if s["ratio"] > s["goal"]:
        text = "not met"
    elif s["cpu_ratio"] > s["goal"]:
        text = f"met on wall time only (several cores; processor {s['cpu_ratio']:.1f}×)"
    else:
        text = "met"
    if s["peak_mb"] >= PEAK_MB:
        text += f"; peak memory not under {PEAK_MB} MB"
    return text


def table(summaries):
    lines = ["| work | size | whole run, ms (range) | floor, ms (range) | start, ms | run − start, ms "
             "| ratio, start off (range) "
             "| processor ms, run / floor | processor ratio | peak MB | goal | |",
             "|---|---|---|---|---|---|---|---|---|---|---|---|"]
    for s in summaries:
        lines.append(
            f"| {s['what']} | {size_text(s)} | {s['work_wall']:,.0f} ({s['work_wall_spread']}) "
            f"| {s['floor']} {s['floor_wall']:,.0f} ({s['floor_wall_spread']}) | {s['start_wall']:,.0f} "
            f"| {s['work_wall'] - s['start_wall']:,.0f} "
            f"| {s['ratio']:.2f}× ({s['ratio_spread']}) | {s['work_cpu']:,.0f} / {s['floor_cpu']:,.0f} "
            f"| {s['cpu_ratio']:.2f}× | {s['peak_mb']:,.0f} | ≤ {s['goal']:g}× | {verdict(s)} |")
    return "\n".join(lines)


def measure_startup(args, pairs, warm=True):
    """The program's start-up beside a bare process start, alternated; the settings folder and the
    home are the work folder's, so that a first run's settings files are not timed and nothing is
    written elsewhere."""
    folder = os.path.join(args.work, "startup")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    log = os.path.join(folder, "run.log")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=folder, XDG_CONFIG_HOME=folder,
               XDG_RUNTIME_DIR=folder, SURVTOOL_DIR=os.path.join(folder, "survtool"))
    os.chmod(folder, 0o700)
    program = [os.path.join(args.build, "bench", "velmora_startup")]
    bare = [os.path.join(args.build, "bench", "velmora_whole"), "start"]
    if warm:
        timed(program, stderr=log, env=env)
    runs = {"program": [], "bare": []}
    for _ in range(pairs):
        runs["program"].append(timed(program, stderr=log, env=env))
        runs["bare"].append(timed(bare, stderr=log, env=env))
    wall = [m["wall"] for m in runs["program"]]
    return {"wall": median(wall), "spread": spread(wall), "cpu": median([m["cpu"] for m in runs["program"]]),
            "bare": median([m["wall"] for m in runs["bare"]]), "runs": runs}


def startup_line(s):
    met = "met" if s["wall"] < STARTUP_MS else "not met"
    return (f"Program start-up (every window registered, main window shown, offscreen platform): "
            f"{s['wall']:,.0f} ms ({s['spread']}), processor {s['cpu']:,.0f} ms; a bare process start {s['bare']:,.0f} ms; goal under "
            f"{STARTUP_MS} ms: {met}.")


def build_type(build):
    try:
        with open(os.path.join(build, "CMakeCache.txt")) as f:
            for line in f:
                if line.startswith("CMAKE_BUILD_TYPE:"):
                    return line.split("=", 1)[1].strip() or "none"
    except OSError:
        pass
    return "unknown"


def parse():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--build", default="build/release")
    p.add_argument("--work")
    p.add_argument("--cores")
    p.add_argument("--pairs", type=int)
    p.add_argument("--sizes", default="everyday,large,fixed,startup")
    p.add_argument("--tools", default=",".join(TOOLS))
    p.add_argument("--set", action="append", default=[], metavar="TOOL=COUNT")
    p.add_argument("--json")
    p.add_argument("--smoke", action="store_true")
    args = p.parse_args()
    args.build = os.path.abspath(args.build)
    args.work = os.path.abspath(args.work or os.path.join(args.build, "speed"))
    if args.smoke:
        args.sizes = "smoke,startup"
    args.pairs = args.pairs or (1 if args.smoke else 7)
    if args.pairs < 5 and not args.smoke:
        p.error("--pairs: at least 5")
    if args.cores is None and not args.smoke:
        args.cores = "0,1"
    tools = args.tools.split(",")
    for t in tools:
        if t not in TOOLS:
            p.error(f"--tools: {t} is none of {', '.join(TOOLS)}")
    rows = []
    args.startup = False
    for size in args.sizes.split(","):
        if size == "startup":
            args.startup = True
            continue
        if size not in SIZES:
            p.error(f"--sizes: {size} is none of {', '.join(SIZES)}, startup")
        rows += [(t, SIZES[size][t]) for t in tools if t in SIZES[size]]
    overrides = {}
    for s in args.set:
        tool, _, count = s.partition("=")
        if tool not in TOOLS or not count.isdigit() or int(count) < 1:
            p.error(f"--set {s}: TOOL=COUNT")
        overrides.setdefault(tool, []).append(int(count))
    rows = [(t, c) for t, c in rows if t not in overrides]
    rows += [(t, c) for t, counts in overrides.items() if t in tools for c in counts]
    args.rows = list(dict.fromkeys(rows))  # a size two sets share is measured once
    return args


def main():
    args = parse()
    for program in ("velmora_whole", "velmora_store_floor") + (("velmora_startup",) if args.startup else ()):
        if not os.access(os.path.join(args.build, "bench", program), os.X_OK):
            sys.exit(f"{args.build}/bench/{program} is missing: configure with -DVELMORA_BENCH=ON and build it")
    if not shutil.which("iconv"):
        sys.exit("iconv is missing")
    if args.cores:
        cores = set()
        for part in args.cores.split(","):
            lo, _, hi = part.partition("-")
            cores.update(range(int(lo), int(hi or lo) + 1))
        os.sched_setaffinity(0, cores)  # every process started from here inherits it
    cores = sorted(os.sched_getaffinity(0))
    load_before = os.getloadavg()
    summaries = []
    failed = False
    for tool, count in args.rows:
        row = Row(args, tool, count)
        try:
            row.measure(args.pairs, warm=not args.smoke)
        except Failure as e:
            print(f"FAILED {tool} {count}: {e}", file=sys.stderr)
            failed = True
            continue
        summaries.append(summary(row))
        print(f"{tool} {count}: {summaries[-1]['ratio']:.2f}×", file=sys.stderr, flush=True)
    startup = None
    if args.startup:
        try:
            startup = measure_startup(args, args.pairs, warm=not args.smoke)
        except Failure as e:
            print(f"FAILED startup: {e}", file=sys.stderr)
            failed = True
    load_after = os.getloadavg()
    print(f"Whole processes on {len(cores)} cores ({','.join(map(str, cores))}), {build_type(args.build)} build, "
          f"median of {args.pairs} interleaved pairs, load average {load_before[0]:.1f} before and "
          f"{load_after[0]:.1f} after, {time.strftime('%Y-%m-%d %H:%M %Z')}.")
    if args.smoke:
        print("Smoke run: tiny inputs, the figures mean nothing.")
    print()
    if summaries:
        print(table(summaries))
    if startup:
        print()
        print(startup_line(startup))
    if args.json:
        with open(args.json, "w") as f:
            json.dump({"cores": cores, "pairs": args.pairs, "build_type": build_type(args.build),
                       "load": [load_before, load_after], "rows": summaries, "startup": startup}, f, indent=1)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
