#!/usr/bin/env python3
"""Times each tool as a surveyor meets it: through its window in the running program, and as a whole process, beside its floor.

A run is one process of bench/whole/velmora_whole: it starts, calls the worker the window calls on
the input, writes its outputs and ends. Its floor is a process too, which stores its bytes as the
work stores its outputs (written beside the target in blocks as they come, synced, renamed): for a
tool that reads a text file, `iconv -f GBK -t UTF-8` of the same input piped into
velmora_store_floor, which stores the conversion so; for the workbook computation, `unzip -p` of the
workbook piped the same way; for a drawing, velmora_store_floor alone, which writes as many bytes as
the drawing has beside an existing file of the same size, syncs them and renames them over it (the
profile drawn from sections also writes its table file, which its floor does not store). A
drawing and its floor both replace an existing file of the same size and both give the replaced file
back before their process ends, so that both pay it on the clock; a text tool's floor replaces no
file, so a text tool's outputs of the run before are removed before each run, off the clock, and it
replaces none either (the running program gives a replaced file back on a thread of its own after
its end message, which a whole process must wait for).

A window run is one process of bench/whole/velmora_window on the offscreen platform: the program as
main() makes it, the tool's window opened by its menu item, its boxes filled (its other settings are
the ones it wrote in the row's own settings folder the first time), OK pressed; the figure is from
the press of OK to the end message shown, and the processor time of every thread over the same
span, as the process measures them itself (the program's start is not in it: a user pays that
once). Its outputs go to a folder of their own, removed before each run of a text tool as the
whole run's are; a drawing window replaces the drawing it made before, answering the question
before it as a user who replaces it does, on the clock.

Every process runs pinned to the same cores (0,1 unless --cores says otherwise). Runs, floors and
window runs alternate (work, floor, start, floor start, window, work, ...) after one run of each that
is not counted (it reads the input into the page cache, leaves the outputs that later drawings
replace and the window's settings). "start" is the same program starting and ending without work:
the running program pays it once, not every run, so the ratio takes it off; "floor start" is the
text floor's processes on an empty input (an empty text, a workbook of one empty member) storing
nothing, its own start, taken off its floor the same way (what storing costs, the sync included,
stays in both): (run - start) / (floor -
floor start), pair by pair, median and range. Wall time and processor time (user + kernel, every
thread) come from the kernel's accounting of each process (wait4), the peak resident size of a run
from the run itself.

Each goal has its own verdict column:
  floor   (run - start) / floor within the row's goal on wall time; "on wall time only" when the
          processor ratio is over it (the second core carried it). The 10-section rows (--sizes fixed)
          are held to run - start under 30 ms instead: their floors are all process start.
  window  pair by pair against the worker's call in the whole run of the same round (the process
          prints it: the same span as the window's, OK to the end message, without the window): the
          median of the ratios window / call within 1.2, or the median of the differences within
          30 ms (the window's own fixed cost), processor ratio beside; and, in a column of its own, the
          window's median within 1.2 times the whole run's "run - start", or 30 ms beyond it.
  memory  the peak resident size of the whole run and of the window's process under 100 MB.
  peer    the window run ahead of each peer on wall time (median against median; the pairs in which
          it was ahead are counted beside): PROJ's cs2cs and GeographicLib's TransverseMercatorProj
          on the same points for the projection and the zone change, ezdxf drawing the same sections
          for the cross-section drawing, openpyxl reading the same workbook for the workbook
          computation (PEERS). A peer is a whole process, its start included, run
          after the window run in each round; one that is not installed is skipped with a note.

usage: scripts/speed.py [--build DIR] [--work DIR] [--cores LIST] [--pairs N]
                        [--sizes everyday,large,fixed,startup] [--tools a,b] [--set TOOL=COUNT ...]
                        [--no-window] [--no-peers] [--json FILE] [--smoke] [--busy N [--busy-nice NICE]]
  --build  a build configured with -DVELMORA_BENCH=ON (default build/release); measure a Release build
  --work   folder for inputs and outputs (default BUILD/speed; on the disk the outputs would go to,
           not a memory file system: the durable floor is the disk's)
  --cores  the processors every process runs on (default 0,1; with --smoke the caller's)
  --pairs  measured pairs per row, at least 5 (default 7; with --smoke 1)
  --sizes  everyday (a 5 MB book, 10k points, a 300-section drawing), large (the largest measured),
           fixed (a 10-section book and drawing: what a run costs beyond its work, "run - start"),
           startup (the program's start-up: bench/whole/velmora_startup, every window registered and
           the main window shown on the offscreen platform, then the end; beside the bare start of a
           process that does nothing)
  --set    a size of a tool's row in place of its sizes, e.g. --set levelling=200000 (records; dxf:
           megabytes); repeated for several sizes
  --no-window  whole processes only (no window runs, no peers)
  --no-peers   no peer runs
  --busy N   N busy loops (a shell's endless loop, at nice --busy-nice, default 10) pinned to the same
             cores for the whole run; at nice 10 the kernel's fair scheduler gives each about a tenth
             of its core beside the measured run (nice 0), at --busy-nice 0 half of it; the load
             average before and after each row is printed in its row
  --smoke  tiny inputs, one pair and no run before it: checks that every row runs, writes its outputs
           and, in its window, shows its end message (no figure means anything then)
The program pays its start-up once; a run inside the running program pays only "run - start".
Exits with status 1 when a run fails, leaves an output missing or empty, writes other than one
line per input point, or a window run shows no end message or an error, or writes an output other
than the whole run's of the same name (compared byte for byte in the first round).
"""
import argparse
import filecmp
import json
import os
import shutil
import statistics
import subprocess
import sys
import time
import zipfile

# tool: (what, floor, goal, outputs (the first `passed` given on the command line, the others named by
# the tool after them), how many are passed, extension of the input, unit of the count, lines: one
# output line per input record in the first output)
TOOLS = {
    "levelling": ("levelling computation", "iconv", 5, ["out.ccl", "out.cgh"], 1, "txt", "sections", False),
    "ccl-hsy": ("ccl → hsy conversion", "iconv", 5, ["out.hsy"], 1, "ccl", "sections", False),
    "cass-zhd": ("CASS → zhd conversion", "iconv", 5, ["out.ism"], 1, "dat", "points", True),
    "projection": ("forward projection", "iconv", 10, ["out.dat", "out(正算报告).zsb"], 2, "txt", "points", True),
    "zone": ("zone change", "iconv", 10, ["out(132).dat", "out(多点换带报告).hdb"], 2, "dat", "points", True),
    "dxf": ("DXF write, survey numbers", "store", 1.5, ["out.dxf"], 1, None, "MB", False),
    "drawing": ("cross-section drawing", "store", 1.5, ["out.dxf"], 1, "ccl", "sections", False),
    "gs": ("GS cross-section drawing", "store", 1.5, ["out.dxf"], 1, "ccl", "sections", False),
    "large": ("large cross-section drawing", "store", 1.5, ["out.dxf"], 1, "ccl", "sections", False),
    "profile": ("single-profile drawing", "store", 1.5, ["out.dxf"], 1, "txt", "stations", False),
    # Its table file beside the drawing is written too; its floor stores the drawing's bytes only.
    "profile-sections": ("profile drawn from sections", "store", 1.5, ["out.dxf", "out(纵断成果表).csv"], 1, "ccl",
                         "sections", False),
    "workbook": ("workbook section computation", "unzip", 5, ["out.ccl", "out.cgh"], 1, "xlsx", "sections", False),
}


# A text tool's floor converts its input with this command (the input named after it) and stores the
# output through velmora_store_floor.
CONVERTERS = {"iconv": "iconv -f GBK -t UTF-8", "unzip": "unzip -p"}


def last_station(count, spacing):
    """The last station of `count` generated stations `spacing` metres apart, from 0+000."""
    m = spacing * (count - 1)
    return f"{m // 1000}+{m % 1000:03d}"


# What a tool's whole run is given after its outputs, by its count: a profile's end station (the
# window's {end}), the last of its input: a single profile's stations are 10 m apart, a section
# file's sections 20 m (bench/inputs.h).
EXTRA = {"profile": lambda count: [last_station(count, 10)],
         "profile-sections": lambda count: [last_station(count, 20)]}

# Sizes in the tool's unit: the everyday job (a 5 MB book, 10k points, a 300-section drawing) and the
# largest measured (the workbook computation reads at most 32,767 worksheet rows, one a section).
# The GS drawing and the profile drawn from sections read the cross-section drawing's file (sections of
# 20 points 20 m apart), as a surveyor draws the sheets and the profile of one results file: 300
# sections (6 km of road or levee) every day, 10,000 (200 km) at most. The large drawing's river
# sections are 1,500 m across with 200 points, 100 m apart, each three A3 pages at 1:2000: 100 of them
# (a 10 km reach of a river) every day, 1,000 (100 km, its benchmark's size) at most.
SIZES = {
    "everyday": {"levelling": 34000, "ccl-hsy": 19000, "cass-zhd": 10000, "projection": 10000,
                 "zone": 10000, "dxf": 100, "drawing": 300, "gs": 300, "large": 100, "profile": 2000,
                 "profile-sections": 300, "workbook": 20000},
    "large": {"levelling": 685000, "ccl-hsy": 100000, "cass-zhd": 1000000, "projection": 1000000,
              "zone": 1000000, "dxf": 100, "drawing": 10000, "gs": 10000, "large": 1000, "profile": 100000,
              "profile-sections": 10000, "workbook": 32000},
    # What a run costs beyond its work: a 10-section book and a 10-section drawing.
    "fixed": {"levelling": 10, "drawing": 10},
    "smoke": {"levelling": 20, "ccl-hsy": 20, "cass-zhd": 50, "projection": 50, "zone": 50, "dxf": 1,
              "drawing": 4, "gs": 4, "large": 2, "profile": 30, "profile-sections": 4, "workbook": 20},
}


# Each tool's window: the menu item that opens it (the registry knows the window), a text its end message holds, and the
# settings the driver gives its boxes and options in order ({input}: the input; {out}: the window's
# output folder); then the outputs it writes there (the first is checked for one line per point).
# The settings are those of the whole run (bench/jobs.h). The DXF writer alone has no window.
WINDOWS = {
    "levelling": ("mnujs1", "计算数据终点桩号",
                  ["Option10=1", "Option8=1", "Option6=1", "Option2=1", "Text1=0+000", "Text2=99999+999",
                   "Text3={input}", "Text4={out}/out.ccl"], ["out.ccl"]),
    "ccl-hsy": ("mnussy", "计算数据终点桩号",
                ["Option1=1", "Option3=1", "Option5=1", "Text1=0+000", "Text2=999+000", "Text5=0",
                 "Text3={input}", "Text4={out}/out.hsy"], ["out.hsy"]),
    "cass-zhd": ("mnuchange", "转换完成",
                 ["Option8=1", "Option9=1", "Text6=", "Text7=", "Text1={input}", "Text2={out}/out.ism"],
                 ["out.ism"]),
    "projection": ("mnuddzsbar2", "个点数据正算",
                   ["Option1=1", "Option12=1", "Option4=1", "Option6=1", "Option2=1", "Check3=1", "Text1=129",
                    "Text3={input}", "Text4={out}/out.dat"], ["out.dat"]),
    "zone": ("mnuduodian2", "个点进行换带",
             ["Option14=1", "Option12=1", "Option4=1", "Option10=1", "Check1=1", "Text5=6", "Text1=129",
              "Text6=3", "Text2=132", "Text7={input}", "Text8={out}/out(132).dat"], ["out(132).dat"]),
    "drawing": ("mnucg", "横断 *.dxf 已形成",
                ["Option11=1", "Option4=1", "Check1=1", "Check10=1", "Check5=1", "Check4=1", "Check3=1",
                 "Check9=0", "Check8=1", "Check2=1", "Check6=1", "Check11=0", "Option10=1", "Option3=1",
                 "Option1=1", "Option15=1", "Text1=0+000", "Text2=999+999", "Text3=100", "Text6=60",
                 "Text4=100", "Text7=200", "Text5=2", "Text8=0", "Text9=", "Text10=1", "Text14=20", "Text18=1",
                 "Text16={input}", "Text17={out}/out.dxf"], ["out.dxf"]),
    # Standard stations (Option11) before the station boxes, which picking it fills; the standard file
    # (Check4), the title block on every page (Option6); the paper is landscape A3 as the window
    # first opens.
    "gs": ("mnugzhdt", "横断面 *.dxf 格式文件已形成",
           ["Option11=1", "Check4=1", "Check1=1", "Check5=1", "Check3=1", "Check2=1", "Check6=1", "Check7=0",
            "Check8=0", "Option10=1", "Option3=1", "Option1=1", "Option4=1", "Option6=1", "Text1=0+000",
            "Text2=999+999", "Text3=100", "Text6=40", "Text4=100", "Text7=200", "Text5=3", "Text8=0", "Text9=",
            "Text10=1", "Text14=20", "Text18=1", "Text16={input}", "Text17={out}/out.dxf"], ["out.dxf"]),
    # The grid style (Option15), left and right by the flow (Option1); the table's rows are those of the
    # row file the program writes at its first start, the paper landscape A3 as the window first opens.
    "large": ("mnudhd", "按确定键返回主菜单",
              ["Option11=1", "Option7=1", "Option10=1", "Option1=1", "Option3=1", "Option15=1", "Check2=1",
               "Check4=0", "Check6=1", "Check7=0", "Check3=0", "Check8=0", "Text2=0+000", "Text3=999+000",
               "Text4=50", "Text5=5", "Text6=", "Text7=1", "Text8=2000", "Text9=200", "Text11=2", "Text12=3",
               "Text10=300", "Text15={input}", "Text16={out}/out.dxf"], ["out.dxf"]),
    # The data format is the list's first, the standard file, as the window first opens; the base read
    # from the data (Check6), the profile's table file beside the drawing (Check7); rows and paper (A3
    # landscape, 300 mm sheets) from the row file the program writes at its first start.
    "profile-sections": ("mnuzd", "保存的文件名",
                         ["Option4=1", "Option9=1", "Option2=1", "Check1=1", "Check2=1", "Check3=1", "Check5=1",
                          "Check6=1", "Check7=1", "Check8=0", "Check11=1", "Text1=0+000", "Text2={end}", "Text3=50",
                          "Text4=10", "Text9=", "Text10=1", "Text12=0", "Text5=100", "Text6=1000", "Text8=0",
                          "Text17={input}", "Text16={out}/out.dxf"], ["out.dxf", "out(纵断成果表).csv"]),
    # The data file is picked through its browse button (Command3), which also proposes the drawing's
    # name; the grid style (Option5), landscape A3 as the window first opens.
    "profile": ("mnudyzd", "单一纵断图形已形成",
                ["Command3={input}", "Option3=1", "Option5=1", "Option2=1", "Text1=0+000", "Text2={end}",
                 "Check1=1", "Check2=1", "Check3=0", "Check4=1", "Text3=50", "Text4=10", "Text5=1000",
                 "Text6=100", "Text7=", "Text8=1", "Text9=300", "Text10=2", "Text19={out}/out.dxf"],
                ["out.dxf"]),
    "workbook": ("mnuzhanhuan", "计算结束，终点桩号",
                 ["Option17=1", "Option8=1", "Option6=1", "Option11=1", "Text1=0+000", "Text2=9999+000",
                  "Text3={input}", "Text4={out}/out.ccl"], ["out.ccl", "out.cgh"]),
}

# Peak memory stays under this, whatever the input's size.
PEAK_MB = 100

# The program's start-up, main window shown, stays under this.
STARTUP_MS = 300

# A run beyond its start (the 10-section rows) stays under this: what a run costs beyond its work.
FIXED_MS = 30

# A window run stays within this many times the whole run's "run - start", or WINDOW_MS beyond it,
# whichever is larger.
WINDOW_RATIO = 1.2
WINDOW_MS = 30


class Failure(Exception):
    pass


def timed(argv, stdout=os.devnull, stderr=os.devnull, env=None, stdin=os.devnull):
    """Runs argv as a process; its wall time and processor time in ms (with every process it waited
    for), peak resident size in MB."""
    actions = [(os.POSIX_SPAWN_OPEN, 0, stdin, os.O_RDONLY, 0),
               (os.POSIX_SPAWN_OPEN, 1, stdout, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644),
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


# Peers: other programs doing the same work as a row's tool, each a whole process (its start
# included) beside the tool in its window, on wall time. Each reads the row's own input, reduced off
# the clock to what the peer reads (plain numbers for the point tools); they write the points or the
# drawing only (the program's rows also write their reports). A peer whose program or module is not
# installed is skipped with a note.
HERE = os.path.dirname(os.path.abspath(__file__))
# Debian's interpreter, which holds python3-ezdxf and python3-openpyxl (another python3 may come first
# on PATH).
PEER_PYTHON = "/usr/bin/python3" if os.access("/usr/bin/python3", os.X_OK) else sys.executable
KRASS = "+ellps=krass"
GEOGRAPHICLIB_KRASS = "-e 6378245 1/298.3"


def reduce_points(row, path, line):
    """Writes `line(fields)` for each line of the row's input, its comma-separated fields."""
    with open(row.input, encoding="ascii") as f, open(path, "w") as out:
        for text in f:
            out.write(line(text.rstrip("\r\n").split(",")))


def zone_peer_points(row, path):
    """The zone rows' CASS lines (name, code, E, N, h) as "E N h" lines."""
    reduce_points(row, path, lambda fields: f"{fields[2]} {fields[3]} {fields[4]}\n")


def dms_degrees(text):
    """ddd.mmssff as decimal degrees."""
    whole, _, fraction = text.partition(".")
    fraction = (fraction + "000000")[:6]
    return int(whole) + int(fraction[:2]) / 60 + (int(fraction[2:4]) + int(fraction[4:6]) / 100) / 3600


def projection_peer_points(row, path):
    """The projection rows' points (name, B, L in ddd.mmssff) as "lat lon" in decimal degrees."""
    reduce_points(row, path, lambda fields: f"{dms_degrees(fields[1]):.10f} {dms_degrees(fields[2]):.10f}\n")


def python_module(name):
    """None when Debian's interpreter imports `name`, else why not."""
    try:
        timed([PEER_PYTHON, "-c", f"import {name}"])
        return None
    except Failure:
        return f"python3-{name} is not installed"


def program(name):
    return None if shutil.which(name) else f"{name} is not installed"


def cs2cs_zone(points, out):
    tm = ["+proj=tmerc", "+k=1", "+x_0=500000", KRASS]
    return [shutil.which("cs2cs"), "-f", "%.3f"] + tm + ["+lon_0=129", "+to"] + tm + ["+lon_0=132", points], None


def geographiclib_zone(points, out):
    # The inverse in the zone of 129 (y without its 500 km), then the forward in the zone of 132.
    script = (f"awk '{{printf \"%.3f %.3f\\n\",$1-500000,$2}}' {points}"
              f" | TransverseMercatorProj -s {GEOGRAPHICLIB_KRASS} -l 129 -k 1 -r -p 12 | awk '{{print $1, $2}}'"
              f" | TransverseMercatorProj -s {GEOGRAPHICLIB_KRASS} -l 132 -k 1"
              f" | awk '{{printf \"%.3f %.3f\\n\",$1+500000,$2}}'")
    return ["/bin/sh", "-c", script], None


def cs2cs_projection(points, out):
    return [shutil.which("cs2cs"), "-r", "-f", "%.3f", "+proj=latlong", KRASS, "+to", "+proj=tmerc", "+k=1",
            "+x_0=500000", KRASS, "+lon_0=129", points], None


def geographiclib_projection(points, out):
    return [shutil.which("TransverseMercatorProj"), "-s"] + GEOGRAPHICLIB_KRASS.split() + \
        ["-l", "129", "-k", "1", "-p", "3"], points


def openpyxl_workbook(source, out):
    return [PEER_PYTHON, os.path.join(HERE, "peers", "openpyxl_sections.py"), source, out], None


def ezdxf_drawing(source, out):
    return [PEER_PYTHON, os.path.join(HERE, "peers", "ezdxf_sections.py"), source, out], None


# tool: [(peer, why it cannot run or None, reduce the input (row, path) or None for the input as it
# is, the command (input, output) -> (argv, standard input or None), whether it writes the output
# itself (else its standard output is it))]
PEERS = {
    "zone": [("cs2cs (proj-bin)", lambda: program("cs2cs"), zone_peer_points, cs2cs_zone, False),
             ("GeographicLib TransverseMercatorProj -s (inverse, then forward)",
              lambda: program("TransverseMercatorProj"), zone_peer_points, geographiclib_zone, False)],
    "projection": [("cs2cs (proj-bin)", lambda: program("cs2cs"), projection_peer_points, cs2cs_projection, False),
                   ("GeographicLib TransverseMercatorProj -s", lambda: program("TransverseMercatorProj"),
                    projection_peer_points, geographiclib_projection, False)],
    "drawing": [("ezdxf (python3-ezdxf)", lambda: python_module("ezdxf"), None, ezdxf_drawing, True)],
    "workbook": [("openpyxl (python3-openpyxl)", lambda: python_module("openpyxl"), None, openpyxl_workbook, True)],
}


class Peer:
    def __init__(self, row, index, spec):
        self.row = row
        self.name, available, self.reduce, self.command, self.writes = spec
        self.missing = available()
        self.input = os.path.join(row.dir, f"peer{index}.in") if self.reduce else row.input
        self.output = os.path.join(row.dir, f"peer{index}.out")
        self.log = os.path.join(row.dir, f"peer{index}.log")

    def prepare(self):
        if self.reduce and not self.missing:
            self.reduce(self.row, self.input)

    def run(self):
        argv, stdin = self.command(self.input, self.output)
        if self.writes:
            m = timed(argv, stderr=self.log)
        else:
            m = timed(argv, stdout=self.output, stderr=self.log, stdin=stdin or os.devnull)
        if not os.path.isfile(self.output) or os.path.getsize(self.output) == 0:
            raise Failure(f"{self.row.tool}: the peer {self.name} wrote nothing (see {self.log})")
        if self.row.lines:
            self.row.check_lines(self.output)
        return m


class Row:
    def __init__(self, args, tool, count, fixed=False):
        self.tool, self.count = tool, count
        self.what, self.floor_kind, self.goal, outputs, self.passed, ext, self.unit, self.lines = TOOLS[tool]
        self.dir = os.path.join(args.work, f"{tool}-{count}")
        self.whole = os.path.join(args.build, "bench", "velmora_whole")
        self.store = os.path.join(args.build, "bench", "velmora_store_floor")
        self.log = os.path.join(self.dir, "run.log")
        self.work_out = os.path.join(self.dir, "run.out")
        self.input = os.path.join(self.dir, f"input.{ext}") if ext else None
        self.outputs = [os.path.join(self.dir, o) for o in outputs]
        self.floor_target = os.path.join(self.dir, "floor.out")
        self.fixed = fixed
        self.empty = os.path.join(self.dir, "empty.txt")
        self.empty_source = os.path.join(self.dir, "empty.zip") if self.floor_kind == "unzip" else self.empty
        self.window_spec = WINDOWS.get(tool) if args.window else None
        self.peers = [Peer(self, i, spec) for i, spec in enumerate(PEERS.get(tool, []))] \
            if self.window_spec and args.peers else []
        self.window_program = os.path.join(args.build, "bench", "velmora_window")
        self.window_dir = os.path.join(self.dir, "window")
        self.window_input = os.path.join(self.window_dir, os.path.basename(self.input)) if self.input else None
        self.window_log = os.path.join(self.dir, "window.log")
        self.window_out = os.path.join(self.dir, "window.out")
        home = os.path.join(self.dir, "window-home")
        self.window_env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=home, XDG_CONFIG_HOME=home,
                               XDG_RUNTIME_DIR=home, SURVTOOL_DIR=os.path.join(home, "survtool"))

    def prepare(self):
        shutil.rmtree(self.dir, ignore_errors=True)
        os.makedirs(self.dir)
        if self.input:
            timed([self.whole, "input", self.tool, str(self.count), self.input], stderr=self.log)
        open(self.empty, "wb").close()
        if self.floor_kind == "unzip":
            with zipfile.ZipFile(self.empty_source, "w") as z:
                z.writestr("empty", b"")
        if self.window_spec:
            # The window reads the input through a link in its own folder, where it also writes what
            # it names after the input (the zone change's report).
            os.makedirs(self.window_dir)
            os.makedirs(self.window_env["HOME"], mode=0o700)
            if self.input:
                os.link(self.input, self.window_input)
        for peer in self.peers:
            peer.prepare()

    def work(self):
        argv = [self.whole, "run", self.tool, self.input or str(self.count)] + self.outputs[:self.passed] + \
            EXTRA.get(self.tool, lambda _: [])(self.count)
        if self.floor_kind != "store":  # like the floor, replaces no file (see above)
            for out in self.outputs:
                if os.path.exists(out):
                    os.remove(out)
        m = timed(argv, stdout=self.work_out, stderr=self.log)
        # The worker's call alone, as the process measured it ("work: WALL ms, processor CPU ms"): the
        # same span the window driver times from OK to the end message.
        with open(self.work_out, encoding="utf-8", errors="replace") as f:
            calls = [line.split() for line in f if line.startswith("work:")]
        if not calls:
            raise Failure(f"{self.tool}: the whole run printed no figure of its worker call (see {self.log})")
        m["call"] = float(calls[-1][1])
        m["call_cpu"] = float(calls[-1][4])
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

    def converted_floor(self, source=None):
        """A text tool's floor: the converter's output piped into velmora_store_floor, which stores
        it as the tool stores an output (written in blocks as it comes, synced, renamed); like the
        tool's run, it replaces no file. Without `source`: the same processes on an empty input,
        storing nothing (the floor's start). The shell gives only the pipe's last status, so the
        converter's comes back through a file: a converter that stopped part way fails the row."""
        status = os.path.join(self.dir, "floor.status")
        store = '"$2" --start' if source is None else '"$2" "$3" -'
        script = "{ " + CONVERTERS[self.floor_kind] + ' "$1"; echo $? > "$4"; } | ' + store
        if source is not None and os.path.exists(self.floor_target):
            os.remove(self.floor_target)
        m = timed(["/bin/sh", "-c", script, "floor", source or self.empty_source, self.store, self.floor_target,
                   status], stderr=self.log)
        with open(status, encoding="ascii") as f:
            if f.read().strip() != "0":
                raise Failure(f"{self.tool}: the floor's converter failed (see {self.log})")
        if source is not None and (not os.path.isfile(self.floor_target) or os.path.getsize(self.floor_target) == 0):
            raise Failure(f"{self.tool}: the floor stored nothing (see {self.log})")
        return m

    def floor(self):
        if self.floor_kind in CONVERTERS:
            return self.converted_floor(self.input)
        return timed([self.store, self.floor_target, str(os.path.getsize(self.outputs[0]))], stderr=self.log)

    def floor_start(self):
        """The floor's own start: its processes on an empty input (for `unzip`, a workbook of one
        empty member), storing nothing, as the program's start does no work: what storing costs
        stays in both. The store floor is one plain C process whose start is a millisecond; nothing
        is taken off it."""
        if self.floor_kind in CONVERTERS:
            return self.converted_floor()
        return {"wall": 0.0, "cpu": 0.0, "rss": 0.0}

    def start(self):
        return timed([self.whole, "start"], stderr=self.log)

    def window(self):
        """The tool through its window: OK pressed to the end message shown, as the process measured it."""
        item, end, settings, outputs = self.window_spec
        outputs = [os.path.join(self.window_dir, o) for o in outputs]
        if self.floor_kind != "store":  # as the whole run (see above)
            for name in os.listdir(self.window_dir):
                path = os.path.join(self.window_dir, name)
                if path != self.window_input:
                    os.remove(path)
        last = EXTRA.get(self.tool, lambda _: [""])(self.count)[0]
        given = [v.replace("{input}", self.window_input or "").replace("{out}", self.window_dir).replace("{end}", last)
                 for v in settings]
        process = timed([self.window_program, item, end] + given, stdout=self.window_out,
                        stderr=self.window_log, env=self.window_env)
        with open(self.window_out, encoding="utf-8", errors="replace") as f:
            runs = [line.split() for line in f if line.startswith("window run:")]
        with open(self.window_log, encoding="utf-8", errors="replace") as f:
            peaks = [line.split()[2] for line in f if line.startswith("peak memory:")]
        if not runs or not peaks:
            raise Failure(f"{self.tool}: the window run printed no figure (see {self.window_log})")
        # "window run: WALL ms, processor CPU ms, N boxes shown BOXES ms"
        m = {"wall": float(runs[-1][2]), "cpu": float(runs[-1][5].rstrip(",")), "rss": float(peaks[-1]),
             "process": process["wall"], "boxes": int(runs[-1][7]), "boxes_ms": float(runs[-1][10])}
        for out in outputs:
            if not os.path.isfile(out) or os.path.getsize(out) == 0:
                raise Failure(f"{self.tool}: the window did not write {out}")
        if self.lines:
            self.check_lines(outputs[0])
        return m

    def check_window_outputs(self):
        """The window's outputs byte for byte as the whole run's of the same name: its settings
        (WINDOWS) and the whole run's set-up (bench/jobs.h) do the same work."""
        for name in self.window_spec[3]:
            whole = os.path.join(self.dir, name)
            if os.path.isfile(whole) and not filecmp.cmp(whole, os.path.join(self.window_dir, name), shallow=False):
                raise Failure(f"{self.tool}: the window's {name} differs from the whole run's: the window's settings "
                              "(WINDOWS) and the whole run's set-up (bench/jobs.h) do different work")

    def check_lines(self, output=None):
        """One output line per input point: every input record was valid and converted."""
        if not self.lines:
            return
        output = output or self.outputs[0]
        with open(output, "rb") as f:
            lines = sum(chunk.count(b"\n") for chunk in iter(lambda: f.read(1 << 20), b""))
        if lines != self.count:
            raise Failure(f"{self.tool}: {lines} lines in {output} for {self.count} input points")

    def measure(self, pairs, warm=True):
        self.load = [os.getloadavg()[0]]
        self.prepare()
        self.runs = {"work": [], "floor": [], "start": [], "floor_start": [], "window": []}
        runnable = [p for p in self.peers if not p.missing]
        for p in runnable:
            self.runs[p.name] = []
        if warm:  # not counted: caches the input, leaves the outputs the measured drawings replace
            self.work()
            self.floor()
            if self.window_spec:
                self.window()
            for p in runnable:
                p.run()
        for i in range(pairs):
            self.runs["work"].append(self.work())
            if i == 0:
                self.check_lines()
            self.runs["floor"].append(self.floor())
            self.runs["start"].append(self.start())
            self.runs["floor_start"].append(self.floor_start())
            if self.window_spec:
                self.runs["window"].append(self.window())
                if i == 0:
                    self.check_window_outputs()
            for p in runnable:
                self.runs[p.name].append(p.run())
        self.load.append(os.getloadavg()[0])
        self.input_bytes = os.path.getsize(self.input) if self.input else 0
        self.output_bytes = os.path.getsize(self.outputs[0])


def median(values):
    return statistics.median(values)


def spread(values):
    return f"{min(values):,.0f}–{max(values):,.0f}"


def summary(row):
    r = row.runs
    start = {k: median([m[k] for m in r["start"]]) for k in ("wall", "cpu")}
    fstart = {k: median([m[k] for m in r["floor_start"]]) for k in ("wall", "cpu")}
    # A floor is at least a tenth of a millisecond beyond its start (a tiny input's floor is all start).
    ratios = {k: [(w[k] - start[k]) / max(f[k] - fstart[k], 0.1) for w, f in zip(r["work"], r["floor"])]
              for k in ("wall", "cpu")}
    s = {
        "tool": row.tool, "what": row.what, "count": row.count, "unit": row.unit, "fixed": row.fixed,
        "input_bytes": row.input_bytes, "output_bytes": row.output_bytes,
        "floor": {"iconv": "iconv -f GBK, stored", "unzip": "unzip -p, stored"}.get(row.floor_kind, "store floor"), "goal": row.goal,
        "work_wall": median([m["wall"] for m in r["work"]]), "work_wall_spread": spread([m["wall"] for m in r["work"]]),
        "floor_wall": median([m["wall"] for m in r["floor"]]), "floor_wall_spread": spread([m["wall"] for m in r["floor"]]),
        "work_cpu": median([m["cpu"] for m in r["work"]]), "floor_cpu": median([m["cpu"] for m in r["floor"]]),
        "start_wall": start["wall"], "start_cpu": start["cpu"],
        "floor_start_wall": fstart["wall"], "floor_start_cpu": fstart["cpu"],
        "ratio": median(ratios["wall"]), "ratio_spread": f"{min(ratios['wall']):.2f}–{max(ratios['wall']):.2f}",
        "cpu_ratio": median(ratios["cpu"]),
        "beyond": median([w["wall"] - start["wall"] for w in r["work"]]),
        "peak_mb": max(m["rss"] for m in r["work"]),
        "call": median([m["call"] for m in r["work"]]), "call_cpu": median([m["call_cpu"] for m in r["work"]]),
        "load": row.load,
        "window": None,
        "runs": r,
    }
    if r["window"]:
        wall = [m["wall"] for m in r["window"]]
        s["window"] = {"wall": median(wall), "spread": spread(wall), "cpu": median([m["cpu"] for m in r["window"]]),
                       "process": median([m["process"] for m in r["window"]]),
                       "peak_mb": max(m["rss"] for m in r["window"])}
        s["window_limit"] = max(WINDOW_RATIO * s["beyond"], s["beyond"] + WINDOW_MS)
        # Pair by pair against the worker's call in the whole run of the same round (the same span,
        # OK to the end message, without the window): the ratio and the difference, wall and processor.
        pairs = list(zip(r["window"], r["work"]))
        ratio = [w["wall"] / max(m["call"], 0.1) for w, m in pairs]
        excess = [w["wall"] - m["call"] for w, m in pairs]
        cpu_ratio = [w["cpu"] / max(m["call_cpu"], 0.1) for w, m in pairs]
        s["window"].update({"ratio": median(ratio), "ratio_spread": f"{min(ratio):.2f}–{max(ratio):.2f}",
                            "excess": median(excess), "cpu_ratio": median(cpu_ratio),
                            "boxes": max(m["boxes"] for m in r["window"]),
                            "boxes_ms": median([m["boxes_ms"] for m in r["window"]])})
    s["peers"] = []
    for p in row.peers:
        if p.missing:
            s["peers"].append({"name": p.name, "missing": p.missing})
            continue
        runs = r[p.name]
        wall = [m["wall"] for m in runs]
        ahead = sum(w["wall"] < m["wall"] for w, m in zip(r["window"], runs))
        s["peers"].append({"name": p.name, "wall": median(wall), "spread": spread(wall),
                           "cpu": median([m["cpu"] for m in runs]), "ahead": ahead, "pairs": len(runs)})
    return s


def size_text(s):
    text = f"{s['count']:,} {s['unit']}"
    if s["input_bytes"]:
        text += f", {s['input_bytes'] / 1e6:,.1f} MB"
    if s["floor"] == "store floor":
        text += f", {s['output_bytes'] / 1e6:,.1f} MB out"
    return text


def floor_goal(s):
    if s["fixed"]:
        return f"run − start < {FIXED_MS} ms"
    return f"≤ {s['goal']:g}× floor"


def floor_verdict(s):
    if s["fixed"]:
        return "met" if s["beyond"] < FIXED_MS else "not met"
    if s["ratio"] > s["goal"]:
        return "not met"
    if s["cpu_ratio"] > s["goal"]:
        return f"met on wall time only (processor {s['cpu_ratio']:.1f}×)"
    return "met"


def window_verdict(s):
    """Against the whole run beyond its start (medians)."""
    if not s["window"]:
        return "no window"
    return "met" if s["window"]["wall"] <= s["window_limit"] else "not met"


def call_verdict(s):
    """Against the worker's call, pair by pair: the median ratio within WINDOW_RATIO or the median
    difference within WINDOW_MS."""
    w = s["window"]
    return "met" if w["ratio"] <= WINDOW_RATIO or w["excess"] <= WINDOW_MS else "not met"


def memory_verdict(s):
    peak = max(s["peak_mb"], s["window"]["peak_mb"] if s["window"] else 0)
    return "met" if peak < PEAK_MB else "not met"


def table(summaries):
    lines = ["| work | size | load before → after | whole run, ms (range) | floor, ms (range) | start, ms | floor start, ms "
             "| run − start, ms | ratio, starts off (range) | processor ms, run / floor | processor ratio "
             "| floor goal | verdict |",
             "|---|---|---|---|---|---|---|---|---|---|---|---|---|"]
    for s in summaries:
        lines.append(
            f"| {s['what']} | {size_text(s)} | {load_text(s)} | {s['work_wall']:,.0f} ({s['work_wall_spread']}) "
            f"| {s['floor']} {s['floor_wall']:,.0f} ({s['floor_wall_spread']}) | {s['start_wall']:,.0f} "
            f"| {s['floor_start_wall']:,.0f} | {s['beyond']:,.0f} "
            f"| {s['ratio']:.2f}× ({s['ratio_spread']}) | {s['work_cpu']:,.0f} / {s['floor_cpu']:,.0f} "
            f"| {s['cpu_ratio']:.2f}× | {floor_goal(s)} | {floor_verdict(s)} |")
    return "\n".join(lines)


def load_text(s):
    return f"{s['load'][0]:.1f} → {s['load'][1]:.1f}"


def window_table(summaries):
    lines = ["| work | size | load before → after | in its window: OK → end message, ms (range) | window processor ms "
             "| of which message boxes on the screen: count, ms | worker call outside, ms / processor ms | window ÷ call, pairs: median (range) | window − call, ms "
             "| processor ratio | goal: ≤ 1.2× or ≤ +30 ms | verdict "
             "| whole run − start, ms | processor ms, run − start | ≤ ms | verdict against run − start "
             "| peak MB, whole / window process | memory goal: < 100 MB |",
             "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"]
    for s in summaries:
        w = s["window"]
        if w:
            cells = (f"{w['wall']:,.0f} ({w['spread']}) | {w['cpu']:,.0f} | {w['boxes']}, {w['boxes_ms']:,.0f} "
                     f"| {s['call']:,.0f} / {s['call_cpu']:,.0f} "
                     f"| {w['ratio']:.2f}× ({w['ratio_spread']}) | {w['excess']:+,.0f} | {w['cpu_ratio']:.2f}× "
                     f"| window ÷ call ≤ 1.2 or window − call ≤ 30 | {call_verdict(s)} "
                     f"| {s['beyond']:,.0f} | {s['work_cpu'] - s['start_cpu']:,.0f} | {s['window_limit']:,.0f} "
                     f"| {window_verdict(s)} | {s['peak_mb']:,.0f} / {w['peak_mb']:,.0f}")
        else:
            cells = (f"no window runs it alone | | | {s['call']:,.0f} / {s['call_cpu']:,.0f} | | | | | no window "
                     f"| {s['beyond']:,.0f} | {s['work_cpu'] - s['start_cpu']:,.0f} | | no window "
                     f"| {s['peak_mb']:,.0f} / –")
        lines.append(f"| {s['what']} | {size_text(s)} | {load_text(s)} | {cells} | {memory_verdict(s)} |")
    return "\n".join(lines)


def peer_verdict(s, p):
    return "met" if s["window"]["wall"] < p["wall"] else "not met"


def peer_table(summaries):
    lines = ["| work | size | in its window: OK → end message, ms (range) | window processor ms | peer "
             "| peer as a whole process, ms (range) | peer processor ms | window ahead, pairs "
             "| goal: ahead of the peer on wall time | verdict |",
             "|---|---|---|---|---|---|---|---|---|---|"]
    notes = []
    for s in summaries:
        for p in s.get("peers", []):
            if "missing" in p:
                notes.append(f"{s['what']}, {size_text(s)}: {p['name']} not run ({p['missing']}).")
                continue
            w = s["window"]
            lines.append(f"| {s['what']} | {size_text(s)} | {w['wall']:,.0f} ({w['spread']}) | {w['cpu']:,.0f} "
                         f"| {p['name']} | {p['wall']:,.0f} ({p['spread']}) | {p['cpu']:,.0f} "
                         f"| {p['ahead']} of {p['pairs']} | window < peer | {peer_verdict(s, p)} |")
    if len(lines) == 2:
        lines = []
    return "\n".join(lines + ([""] if lines and notes else []) + notes)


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
    p.add_argument("--no-window", dest="window", action="store_false")
    p.add_argument("--no-peers", dest="peers", action="store_false")
    p.add_argument("--smoke", action="store_true")
    p.add_argument("--busy", type=int, default=0)
    p.add_argument("--busy-nice", type=int, default=10)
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
        rows += [(t, SIZES[size][t], size == "fixed") for t in tools if t in SIZES[size]]
    overrides = {}
    for s in args.set:
        tool, _, count = s.partition("=")
        if tool not in TOOLS or not count.isdigit() or int(count) < 1:
            p.error(f"--set {s}: TOOL=COUNT")
        overrides.setdefault(tool, []).append(int(count))
    rows = [(t, c, f) for t, c, f in rows if t not in overrides]
    rows += [(t, c, False) for t, counts in overrides.items() if t in tools for c in counts]
    args.rows = list(dict.fromkeys(rows))  # a size two sets share is measured once
    return args


def main():
    args = parse()
    programs = ("velmora_whole", "velmora_store_floor") + (("velmora_startup",) if args.startup else ()) + \
        (("velmora_window",) if args.window else ())
    for program in programs:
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
    # Busy loops on the same cores, started after the pinning so that they share it: at nice 10 a light
    # background load (about a tenth of a core each), at nice 0 another program working beside the
    # tool. Ended (each by its own id) when the rows are done.
    busy = [subprocess.Popen(["nice", "-n", str(args.busy_nice), "/bin/sh", "-c", "while :; do :; done"])
            for _ in range(args.busy)]
    try:
        return measure_all(args, cores)
    finally:
        for b in busy:
            b.kill()
            b.wait()


def measure_all(args, cores):
    load_before = os.getloadavg()
    summaries = []
    failed = False
    for tool, count, fixed in args.rows:
        row = Row(args, tool, count, fixed)
        try:
            row.measure(args.pairs, warm=not args.smoke)
        except Failure as e:
            print(f"FAILED {tool} {count}: {e}", file=sys.stderr)
            failed = True
            continue
        summaries.append(summary(row))
        window = summaries[-1]["window"]
        print(f"{tool} {count}: {summaries[-1]['ratio']:.2f}×"
              + (f", window {window['wall']:,.0f} ms" if window else ""), file=sys.stderr, flush=True)
    startup = None
    if args.startup:
        try:
            startup = measure_startup(args, args.pairs, warm=not args.smoke)
        except Failure as e:
            print(f"FAILED startup: {e}", file=sys.stderr)
            failed = True
    load_after = os.getloadavg()
    print(f"Whole processes and window runs on {len(cores)} cores ({','.join(map(str, cores))}), {build_type(args.build)} build, "
          f"median of {args.pairs} interleaved pairs, load average {load_before[0]:.1f} before and "
          f"{load_after[0]:.1f} after, {time.strftime('%Y-%m-%d %H:%M %Z')}"
          + (f"; {args.busy} busy loop{'s' if args.busy > 1 else ''} (nice {args.busy_nice}) on the same cores throughout."
             if args.busy else "; nothing else started on these cores."))
    if args.smoke:
        print("Smoke run: tiny inputs, the figures mean nothing.")
    print()
    if summaries:
        print(table(summaries))
        print()
        print(window_table(summaries))
        peers = peer_table(summaries)
        if peers:
            print()
            print(peers)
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
