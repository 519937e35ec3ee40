#!/usr/bin/env python3
"""The cross-section drawing's peer in scripts/speed.py: the same standard section file drawn with
ezdxf, two sections a sheet, each with its ground line, a vertical line and a number text for every
point's distance and elevation, and its station, then saved as a DXF.

usage: ezdxf_sections.py INPUT OUTPUT
"""
import sys

import ezdxf


def sections(path):
    """(station, [(distance, elevation), ...]) of each line of a standard section file (GBK)."""
    with open(path, encoding="gbk") as f:
        for line in f:
            fields = [v.strip() for v in line.split(",")]
            if len(fields) < 3:
                continue
            count = int(fields[1])
            points = []
            for k in range(count):
                distance = fields[3 + 2 * k].rstrip("ABCDEFGHIJKLMNOPQRSTUVWXYZ")
                points.append((float(distance), float(fields[4 + 2 * k])))
            yield fields[0], points


def main():
    source, target = sys.argv[1:3]
    doc = ezdxf.new("R2000")
    space = doc.modelspace()
    for n, (station, points) in enumerate(sections(source)):
        # Horizontal 1:200 and vertical 1:100 in millimetres, two sections a sheet of A3.
        x0 = 20.0 + (n % 2) * 200
        y0 = -(n // 2) * 297.0
        ground = [(x0 + d * 5, y0 + 60 + (h - 100) * 10) for d, h in points]
        space.add_lwpolyline(ground, dxfattribs={"layer": "DM1"})
        for (d, h), (x, y) in zip(points, ground):
            space.add_line((x, y0 + 20), (x, y), dxfattribs={"layer": "0"})
            space.add_text(f"{d:.2f}", dxfattribs={"layer": "0", "height": 1.9, "rotation": 90,
                                                    "insert": (x, y0 + 2)})
            space.add_text(f"{h:.2f}", dxfattribs={"layer": "0", "height": 1.9, "rotation": 90,
                                                    "insert": (x, y0 + 11)})
        space.add_text(station, dxfattribs={"layer": "文件名", "height": 3.5, "insert": (x0, y0 - 6)})
    doc.saveas(target)


if __name__ == "__main__":
    main()
