#!/usr/bin/env python3
"""Reads a drawing of the program with an independent DXF reader (ezdxf) and checks that it gives
back what the file holds.

Usage: dxf_check.py FILE.dxf [FILE.dxf ...]

The file is read twice: once as plain line pairs (GBK, CR LF) by this script, and once by ezdxf's
strict reader (ezdxf.readfile, no recovery), which takes the encoding from the header's
$DWGCODEPAGE as any reader does. ezdxf's audit must find nothing to report or repair. Then every
entity ezdxf finds must match the entity in the file: type, layer, points, sizes, angles, texts
(the Chinese ones as written), styles, justification, polyline vertices and widths; and the layer
table must hold every layer with its colour, line type and frozen flag.

Prints "ok <entities> <TYPE>=<count> ..." (the types in alphabetical order, counted by ezdxf) and
exits 0, or lists the differences and exits 1. With several files (one interpreter start for all of
them, which is most of a small file's time) it prints one such answer per file, each on lines of its
own after a line "== FILE", and exits 1 when any file fails.
"""
import math
import sys

import ezdxf


def read_pairs(path):
    data = open(path, 'rb').read()
    problems = []
    if b'\n' in data.replace(b'\r\n', b''):
        problems.append('a line ends without CR LF')
    if not data.endswith(b'\r\n'):
        problems.append('the file does not end with CR LF')
    lines = data.decode('gbk').split('\r\n')
    if lines and lines[-1] == '':
        lines.pop()
    if len(lines) % 2:
        problems.append('odd number of lines')
    pairs = [(int(lines[i]), lines[i + 1]) for i in range(0, len(lines) - 1, 2)]
    if pairs[-2:] != [(0, 'ENDSEC'), (0, 'EOF')]:
        problems.append('the file does not end with ENDSEC, EOF')
    return pairs, problems


def sections(pairs):
    """name -> list of entities (word, {code: [values]}) of that section."""
    out = {}
    i = 0
    while i < len(pairs):
        code, value = pairs[i]
        if code == 0 and value.strip() == 'SECTION':
            name = pairs[i + 1][1].strip()
            ents = []
            i += 2
            while i < len(pairs) and not (pairs[i][0] == 0 and pairs[i][1].strip() == 'ENDSEC'):
                code, value = pairs[i]
                if code == 0:
                    ents.append((value.strip(), {}))
                elif ents:
                    ents[-1][1].setdefault(code, []).append(value)
                i += 1
            out[name] = ents
        i += 1
    return out


def file_entities(raw):
    """Groups POLYLINE, VERTEX..., SEQEND into one entity with a vertex list."""
    out = []
    for word, groups in raw:
        if word == 'VERTEX' and out and out[-1][0] == 'POLYLINE' and not out[-1][2]:
            out[-1][1].setdefault('vertices', []).append(groups)
        elif word == 'SEQEND' and out and out[-1][0] == 'POLYLINE':
            out[-1][2] = True
        else:
            out.append([word, groups, False])
    return [(w, g) for w, g, _ in out]


def num(groups, code, default=None):
    if code not in groups:
        return default
    return float(groups[code][0])


def same(a, b):
    if a is None or b is None:
        return a is b
    return math.isclose(float(a), float(b), rel_tol=1e-9, abs_tol=1e-9)


def compare(index, word, groups, entity, diffs):
    def check(what, expected, actual, numeric=True):
        ok = same(expected, actual) if numeric else expected == actual
        if not ok:
            diffs.append(f'entity {index} {word}: {what} in file {expected!r}, ezdxf {actual!r}')

    dxf = entity.dxf
    check('type', word, entity.dxftype(), False)
    check('layer', groups.get(8, [''])[0], dxf.layer, False)
    if word == 'LINE':
        for code, actual in ((10, dxf.start.x), (20, dxf.start.y), (11, dxf.end.x), (21, dxf.end.y)):
            check(f'group {code}', num(groups, code), actual)
    elif word == 'TEXT':
        check('x', num(groups, 10), dxf.insert.x)
        check('y', num(groups, 20), dxf.insert.y)
        check('height', num(groups, 40), dxf.height)
        check('text', groups.get(1, [''])[0], dxf.text, False)
        check('width', num(groups, 41, 1.0), dxf.width)
        check('rotation', num(groups, 50, 0.0), dxf.rotation)
        check('style', groups.get(7, ['STANDARD'])[0], dxf.style, False)
        check('halign', num(groups, 72, 0.0), dxf.halign)
        check('valign', num(groups, 73, 0.0), dxf.valign)
        if 11 in groups:
            check('align x', num(groups, 11), dxf.align_point.x)
            check('align y', num(groups, 21), dxf.align_point.y)
    elif word in ('CIRCLE', 'ARC'):
        check('centre x', num(groups, 10), dxf.center.x)
        check('centre y', num(groups, 20), dxf.center.y)
        check('radius', num(groups, 40), dxf.radius)
        if word == 'ARC':
            check('start angle', num(groups, 50), dxf.start_angle)
            check('end angle', num(groups, 51), dxf.end_angle)
    elif word == 'POLYLINE':
        check('closed', bool(int(num(groups, 70, 0)) & 1), entity.is_closed, False)
        check('default start width', num(groups, 40, 0.0), dxf.default_start_width)
        check('default end width', num(groups, 41, 0.0), dxf.default_end_width)
        vertices = groups.get('vertices', [])
        actual = list(entity.vertices)
        check('vertex count', len(vertices), len(actual), False)
        for k, (vg, v) in enumerate(zip(vertices, actual)):
            check(f'vertex {k} x', num(vg, 10), v.dxf.location.x)
            check(f'vertex {k} y', num(vg, 20), v.dxf.location.y)
            check(f'vertex {k} start width', num(vg, 40, 0.0), v.dxf.start_width)
            check(f'vertex {k} end width', num(vg, 41, 0.0), v.dxf.end_width)
    else:
        diffs.append(f'entity {index}: unexpected type {word}')


def check_layers(raw_tables, doc, diffs):
    for word, groups in raw_tables:
        if word != 'LAYER':
            continue
        name = groups[2][0]
        if name not in doc.layers:
            diffs.append(f'layer {name} missing')
            continue
        layer = doc.layers.get(name)
        if layer.dxf.color != int(groups[62][0]) or layer.dxf.linetype != groups[6][0]:
            diffs.append(f'layer {name}: colour/line type {layer.dxf.color}/{layer.dxf.linetype}')
        if layer.is_frozen() != (int(groups[70][0]) & 1 == 1):
            diffs.append(f'layer {name}: frozen flag')


def check_file(path):
    pairs, diffs = read_pairs(path)
    secs = sections(pairs)
    expected = file_entities(secs.get('ENTITIES', []))

    doc = ezdxf.readfile(path)
    if doc.header.get('$DWGCODEPAGE') != 'ANSI_936':
        diffs.append(f"header code page {doc.header.get('$DWGCODEPAGE')!r}, expected 'ANSI_936'")
    auditor = doc.audit()
    for entry in list(auditor.errors) + list(auditor.fixes):
        diffs.append(f'ezdxf audit: {entry.message}')

    actual = list(doc.modelspace())
    if len(actual) != len(expected):
        diffs.append(f'{len(expected)} entities in the file, ezdxf gives back {len(actual)}')
    for index, ((word, groups), entity) in enumerate(zip(expected, actual)):
        compare(index, word, groups, entity, diffs)
    check_layers(secs.get('TABLES', []), doc, diffs)

    if diffs:
        print('\n'.join(diffs[:50]))
        return 1
    counts = {}
    for entity in actual:
        counts[entity.dxftype()] = counts.get(entity.dxftype(), 0) + 1
    print(' '.join([f'ok {len(actual)}'] + [f'{t}={counts[t]}' for t in sorted(counts)]))
    return 0


def main():
    paths = sys.argv[1:]
    failed = 0
    for path in paths:
        if len(paths) > 1:
            print(f'== {path}')
        try:
            failed |= check_file(path)
        except Exception as error:  # a file ezdxf or this script cannot read at all
            print(f'cannot read {path}: {type(error).__name__}: {error}')
            failed = 1
        sys.stdout.flush()
    return failed


if __name__ == '__main__':
    sys.exit(main())
