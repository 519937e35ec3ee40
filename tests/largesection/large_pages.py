#!/usr/bin/env python3
"""Reads a large cross-section drawing with ezdxf and prints one line per page, in grid order:

    page <number>/<total> stations=<captions> table=<right end> block=<left end>

The pages are the inner frames (layer "内廓线"); the page box holds the number and the total (layer
"0", style "ZDZ", height 4); the station captions are the texts of height 5.5 on layer "0"; the table's
right end is the largest x of the lines on layer "lt" that start on the page; the title block's left
end the smallest x of the lines on layer "tq" on the page ("-" for a page without either).

Usage: large_pages.py FILE.dxf
"""
import sys

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    frames = []
    for e in msp.query('POLYLINE[layer=="内廓线"]'):
        xs = [v.dxf.location.x for v in e.vertices]
        ys = [v.dxf.location.y for v in e.vertices]
        frames.append((min(xs), min(ys), max(xs), max(ys)))
    frames.sort(key=lambda f: (-round(f[1]), round(f[0])))

    def on(frame, x, y):
        return frame[0] - 1e-6 <= x <= frame[2] + 1e-6 and frame[1] - 1e-6 <= y <= frame[3] + 1e-6

    texts = list(msp.query('TEXT[layer=="0"]'))
    for f in frames:
        box = sorted(((t.dxf.insert.y, t.dxf.text.strip()) for t in texts
                      if t.dxf.style == 'ZDZ' and abs(t.dxf.height - 4) < 1e-9 and on(f, t.dxf.insert.x, t.dxf.insert.y)),
                     reverse=True)
        stations = [t.dxf.text for t in texts
                    if abs(t.dxf.height - 5.5) < 1e-9 and on(f, t.dxf.insert.x, t.dxf.insert.y)]
        table = [max(l.dxf.start.x, l.dxf.end.x) for l in msp.query('LINE[layer=="lt"]')
                 if on(f, l.dxf.start.x, l.dxf.start.y)]
        block = [min(l.dxf.start.x, l.dxf.end.x) for l in msp.query('LINE[layer=="tq"]')
                 if on(f, l.dxf.start.x, l.dxf.start.y)]
        number = '/'.join(t for _, t in box)
        print('page %s stations=%s table=%s block=%s' % (
            number, ','.join(stations), ('%g' % max(table)) if table else '-', ('%g' % min(block)) if block else '-'))


if __name__ == '__main__':
    main(sys.argv[1])
