#!/usr/bin/env python3
"""Renders a drawing of the program to a PNG picture with ezdxf's drawing add-on (matplotlib), so that
the symbol sheet written by the symbol tests can be looked at.

Usage: symbol_sheet_render.py FILE.dxf OUT.png [XMIN YMIN XMAX YMAX]

With a window (drawing millimetres) only that part is shown, at 10 pixels per millimetre. The
drawing is read with ezdxf's recover loader forced to GBK, as dxf_check.py reads it.
"""
import logging
import sys

import matplotlib
matplotlib.use('Agg')
import matplotlib.pyplot as plt
from ezdxf import recover
from ezdxf.addons.drawing import Frontend, RenderContext
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend


def main():
    logging.getLogger('matplotlib.font_manager').setLevel(logging.ERROR)
    src, out = sys.argv[1], sys.argv[2]
    recover.detect_encoding = lambda tags: 'gbk'  # the drawings are GBK and do not say so
    doc, _ = recover.readfile(src)
    if len(sys.argv) == 7:
        x0, y0, x1, y1 = (float(v) for v in sys.argv[3:7])
        fig = plt.figure(figsize=((x1 - x0) / 10, (y1 - y0) / 10))
    else:
        fig = plt.figure(figsize=(10, 10))
    ax = fig.add_axes([0, 0, 1, 1])
    window = len(sys.argv) == 7
    Frontend(RenderContext(doc), MatplotlibBackend(ax)).draw_layout(doc.modelspace(), finalize=not window)
    if window:
        ax.set_facecolor('#212830')  # the drawing's own background: white lines show
        ax.set_aspect('equal')
        ax.set_xlim(x0, x1)
        ax.set_ylim(y0, y1)
        ax.set_axis_off()
    fig.savefig(out, dpi=100, facecolor='#212830')


if __name__ == '__main__':
    main()
