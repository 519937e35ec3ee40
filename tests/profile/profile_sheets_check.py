#!/usr/bin/env python3
"""Reads a profile drawing with ezdxf and checks how its stations and lines sit on the sheets.

Usage: profile_sheets_check.py FILE.dxf SHEET_LENGTH ROW1_NAME STATION_LAYER LINE_LAYER[,LINE_LAYER...]

A sheet that holds part of the profile carries the name of table row 1 at (origin x - 42,
origin y + 11), height 10; every sheet, also the one of the title block alone, has one inner frame
(a closed polyline on layer 内廓线). Checks:
- the station texts (layer STATION_LAYER, angle 90) of each sheet stand within the sheet's length
  (1 mm either side) and their x increases in drawing order;
- every line of the LINE_LAYERs lies within one sheet's length;
- each line layer's pieces join: a sheet before the last ends its layer's line at the sheet's end,
  and the next sheet starts it at x = 0 at the same height above its origin.

Prints "ok sheets=<inner frames> profile=<sheets with row names>" and exits 0, or lists the
problems and exits 1.
"""
import sys

import ezdxf

TOL = 1e-6


def main():
    path, length, row1, station_layer, line_layers = sys.argv[1:6]
    length = float(length)
    line_layers = line_layers.split(',')
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    frames = [e for e in msp if e.dxftype() == 'POLYLINE' and e.dxf.layer == '内廓线']
    origins = []
    for e in msp:
        if e.dxftype() == 'TEXT' and e.dxf.text == row1 and abs(e.dxf.height - 10) < TOL:
            origins.append((e.dxf.insert.x + 42, e.dxf.insert.y - 11))
    problems = []
    rows = sorted({oy for _, oy in origins})
    spacing = min((b - a for a, b in zip(rows, rows[1:])), default=1e9)

    def sheet_of(x, y, slack=TOL):
        for i, (ox, oy) in enumerate(origins):
            if ox - slack <= x <= ox + length + slack and oy - 15 <= y <= oy + spacing - 25:
                return i
        return None

    stations = {}
    for e in msp:
        if e.dxftype() == 'TEXT' and e.dxf.layer == station_layer and abs(e.dxf.rotation - 90) < TOL:
            x, y = e.dxf.insert.x, e.dxf.insert.y
            i = sheet_of(x, y, 1)  # texts may stand a little left of their station
            if i is None:
                problems.append('station %s at (%g, %g) on no sheet' % (e.dxf.text, x, y))
                continue
            stations.setdefault(i, []).append((x, e.dxf.text))
    for i, texts in stations.items():
        for (x0, t0), (x1, t1) in zip(texts, texts[1:]):
            if not x1 > x0:
                problems.append('sheet %d: %s at %g is not after %s at %g' % (i + 1, t1, x1, t0, x0))

    for layer in line_layers:
        pieces = {}
        for e in msp:
            if e.dxftype() != 'LINE' or e.dxf.layer != layer:
                continue
            s, t = e.dxf.start, e.dxf.end
            i, j = sheet_of(s.x, s.y), sheet_of(t.x, t.y)
            if i is None or i != j:
                problems.append('layer %s: line (%g, %g)-(%g, %g) leaves its sheet' % (layer, s.x, s.y, t.x, t.y))
                continue
            ox, oy = origins[i]
            pieces.setdefault(i, []).append((s.x - ox, s.y - oy, t.x - ox, t.y - oy))
        for i in range(len(origins) - 1):
            ends = [p for p in pieces.get(i, []) if abs(p[2] - length) < TOL]
            starts = [p for p in pieces.get(i + 1, []) if abs(p[0]) < TOL]
            if not ends or not starts:
                problems.append('layer %s: sheet %d does not hand its line on to sheet %d' % (layer, i + 1, i + 2))
                continue
            if not any(abs(a[3] - b[1]) < 1e-6 for a in ends for b in starts):
                problems.append('layer %s: the line jumps between sheets %d and %d' % (layer, i + 1, i + 2))

    if problems:
        print('\n'.join(problems))
        return 1
    print('ok sheets=%d profile=%d' % (len(frames), len(origins)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
