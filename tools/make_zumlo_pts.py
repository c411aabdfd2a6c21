#!/usr/bin/env python3
"""Writes pics/zumlo.pts, Zumlo's figure: a little robot with a cap, seen from each direction.

The robot is built from boxes and flat pieces on their faces in its own frame (forward f, left l,
up z; the cell is -0.5..0.5 around its middle, z in units of two bricks). For each of the four
directions the boxes are turned into the room, their visible sides (toward +x, +y and up) become
polygons, shaded by the side they face, and the polygons are ordered back to front.

Usage: tools/make_zumlo_pts.py [OUT]   (default: pics/zumlo.pts beside this folder)
"""

import math
import os
import sys

# Forward direction in the room for each orientation; the left is the next orientation's forward.
FORWARD = [(1, 0), (0, -1), (-1, 0), (0, 1)]

# How light each side of the room looks: tops brightest, the right side darkest.
SHADE = {"top": 1.0, "front": 0.84, "right": 0.68}


def rgb(r, g, b):
    return (r, g, b)


def shade(color, factor):
    return tuple(max(0, min(255, round(c * factor))) for c in color)


def value(color):
    r, g, b = color
    return r + 256 * g + 65536 * b


class Box:
    def __init__(self, name, f, l, z, color, pieces=(), outline=0.55):
        self.name, self.f, self.l, self.z = name, f, l, z
        self.color, self.pieces, self.outline = color, list(pieces), outline


class Piece:
    """A flat polygon on one side of a box: side is +f, -f, +l, -l or +z; points are (a, b) on
    that side: (l, z) for the f sides, (f, z) for the l sides, (f, l) for the top."""

    def __init__(self, side, points, color, outline=None, lit=True):
        self.side, self.points, self.color = side, points, color
        self.outline, self.lit = outline, lit


def circle(ca, cb, ra, rb=None, n=14, start=0.0):
    rb = ra if rb is None else rb
    return [(ca + ra * math.cos(start + 2 * math.pi * i / n),
             cb + rb * math.sin(start + 2 * math.pi * i / n)) for i in range(n)]


def rounded_rect(a0, a1, b0, b1, r, n=4):
    pts = []
    corners = [(a1 - r, b1 - r, 0), (a0 + r, b1 - r, 90), (a0 + r, b0 + r, 180), (a1 - r, b0 + r, 270)]
    for ca, cb, deg in corners:
        for i in range(n + 1):
            t = math.radians(deg + 90 * i / n)
            pts.append((ca + r * math.cos(t), cb + r * math.sin(t)))
    return pts


def smile(ca, cb, w, h, thick, n=10):
    """A crescent: the lower half of an ellipse, closed by a flatter arc above it."""
    lower = [(ca - w * math.cos(math.pi * i / n), cb - h * math.sin(math.pi * i / n))
             for i in range(n + 1)]
    upper = [(ca + 0.8 * w * math.cos(math.pi * i / n), cb - (h - thick) * math.sin(math.pi * i / n))
             for i in range(n + 1)]
    return lower + upper


# ---------------------------------------------------------------------------------------------
# The robot.

BODY = rgb(70, 150, 225)
HEAD = rgb(222, 230, 238)
SCREEN = rgb(28, 36, 64)
EYE = rgb(110, 235, 255)
CAP = rgb(225, 50, 45)
TREAD = rgb(58, 60, 70)
HUB = rgb(170, 175, 185)
ARM = rgb(150, 160, 178)
PACK = rgb(245, 160, 40)
LIGHT = rgb(90, 230, 90)
ANTENNA = rgb(255, 205, 40)

def robot():
    boxes = []
    for side, (l0, l1) in (("+l", (0.26, 0.40)), ("-l", (-0.40, -0.26))):
        hubs = [Piece(side, circle(fc, 0.075, 0.05, n=10), HUB, outline=shade(HUB, 0.6))
                for fc in (-0.24, 0.0, 0.24)]
        boxes.append(Box("tread" + side, (-0.36, 0.36), (l0, l1), (0.0, 0.15), TREAD, hubs,
                         outline=0.5))
    belly = [Piece("+f", rounded_rect(-0.17, 0.17, 0.22, 0.50, 0.04), shade(BODY, 1.22)),
             Piece("+f", circle(0.0, 0.36, 0.06, n=12), rgb(255, 210, 60),
                   outline=rgb(200, 140, 20)),
             Piece("+l", rounded_rect(-0.15, 0.15, 0.30, 0.48, 0.03), shade(BODY, 1.18)),
             Piece("-l", rounded_rect(-0.15, 0.15, 0.30, 0.48, 0.03), shade(BODY, 1.18))]
    boxes.append(Box("body", (-0.25, 0.25), (-0.26, 0.26), (0.15, 0.58), BODY, belly))
    for side, (l0, l1) in (("+l", (0.26, 0.34)), ("-l", (-0.34, -0.26))):
        boxes.append(Box("arm" + side, (-0.07, 0.07), (l0, l1), (0.24, 0.52), ARM))
    # A battery on the back: a light panel with three charge bars.
    pack = [Piece("-f", rounded_rect(-0.12, 0.12, 0.25, 0.49, 0.03), shade(PACK, 1.15))]
    pack += [Piece("-f", [(-0.08, b), (0.08, b), (0.08, b + 0.05), (-0.08, b + 0.05)], LIGHT,
                   outline=shade(LIGHT, 0.6), lit=False) for b in (0.285, 0.355, 0.425)]
    boxes.append(Box("pack", (-0.35, -0.25), (-0.19, 0.19), (0.20, 0.52), PACK, pack))
    boxes.append(Box("neck", (-0.07, 0.07), (-0.09, 0.09), (0.58, 0.62), TREAD))
    face = [Piece("+f", circle(-0.12, 0.88, 0.075, n=16), EYE, outline=shade(EYE, 0.7), lit=False),
            Piece("+f", circle(0.12, 0.88, 0.075, n=16), EYE, outline=shade(EYE, 0.7), lit=False),
            Piece("+f", circle(-0.10, 0.90, 0.025, n=8), rgb(255, 255, 255),
                  outline=rgb(255, 255, 255), lit=False),
            Piece("+f", circle(0.14, 0.90, 0.025, n=8), rgb(255, 255, 255),
                  outline=rgb(255, 255, 255), lit=False),
            Piece("+f", smile(0.0, 0.77, 0.10, 0.06, 0.03), EYE, outline=shade(EYE, 0.7),
                  lit=False)]
    ears = [Piece(s, circle(0.0, 0.84, 0.075, n=12), ARM, outline=shade(ARM, 0.6))
            for s in ("+l", "-l")]
    boxes.append(Box("head", (-0.27, 0.27), (-0.31, 0.31), (0.62, 1.06), HEAD, ears))
    # The face is a screen standing out a little from the head, so that its edge shows from
    # the side too.
    boxes.append(Box("screen", (0.27, 0.34), (-0.31, 0.31), (0.68, 1.0), SCREEN, face,
                     outline=0.6))
    boxes.append(Box("cap", (-0.28, 0.28), (-0.32, 0.32), (1.06, 1.15), CAP,
                     [Piece("+z", circle(0.0, 0.0, 0.06, n=10), rgb(255, 255, 255),
                            outline=shade(CAP, 0.7))]))
    boxes.append(Box("brim", (0.28, 0.47), (-0.25, 0.25), (1.06, 1.095), shade(CAP, 0.9)))
    boxes.append(Box("antenna", (-0.015, 0.015), (-0.015, 0.015), (1.15, 1.27), TREAD))
    boxes.append(Box("ball", (-0.05, 0.05), (-0.05, 0.05), (1.27, 1.37), ANTENNA, outline=0.7))
    return boxes


# ---------------------------------------------------------------------------------------------
# Turning the robot into the room and ordering its polygons.

def to_room(o, f, l):
    fx, fy = FORWARD[o]
    lx, ly = FORWARD[(o + 1) % 4]
    return (0.5 + f * fx + l * lx, 0.5 + f * fy + l * ly)


def room_box(o, box):
    xs, ys = zip(*(to_room(o, f, l) for f in box.f for l in box.l))
    return (min(xs), max(xs)), (min(ys), max(ys)), box.z


def screen(x, y, z):
    """Screen position in half-cell units (right, down) of a figure point."""
    return (2 * x - y, y - 2 * z)


def footprint(rb):
    (x0, x1), (y0, y1), (z0, z1) = rb
    pts = [screen(x, y, z) for x in (x0, x1) for y in (y0, y1) for z in (z0, z1)]
    us, vs = zip(*pts)
    return min(us), max(us), min(vs), max(vs)


def behind(a, b):
    """True when room box a must be drawn before room box b (they may overlap on screen)."""
    eps = 1e-9
    for axis in range(3):
        if a[axis][1] <= b[axis][0] + eps:
            return True
        if b[axis][1] <= a[axis][0] + eps:
            return False
    return False


def order(o, boxes):
    rbs = [room_box(o, b) for b in boxes]
    fps = [footprint(r) for r in rbs]
    n = len(boxes)
    before = {i: set() for i in range(n)}
    for i in range(n):
        for j in range(n):
            if i == j:
                continue
            a, b = fps[i], fps[j]
            overlap = a[0] < b[1] and b[0] < a[1] and a[2] < b[3] and b[2] < a[3]
            if overlap and behind(rbs[i], rbs[j]):
                before[j].add(i)
    done, out = set(), []
    while len(out) < n:
        ready = [i for i in range(n) if i not in done and before[i] <= done]
        if not ready:
            raise SystemExit("the boxes cannot be ordered for orientation %d" % o)
        # Among the ready ones, the farthest back first.
        i = min(ready, key=lambda k: (rbs[k][1][0] + rbs[k][0][0] + rbs[k][2][0], k))
        done.add(i)
        out.append(i)
    return [(boxes[i], rbs[i]) for i in out]


def side_normal(o, side):
    """The room direction a box side faces: 'right' (+x), 'front' (+y), 'top', or None."""
    if side == "+z":
        return "top"
    fx, fy = FORWARD[o] if side[1] == "f" else FORWARD[(o + 1) % 4]
    if side[0] == "-":
        fx, fy = -fx, -fy
    return {(1, 0): "right", (0, 1): "front"}.get((fx, fy))


def piece_points(o, box, piece):
    side = piece.side
    pts = []
    for a, b in piece.points:
        if side[1] == "f":
            f = box.f[1] if side[0] == "+" else box.f[0]
            x, y = to_room(o, f, a)
            pts.append((x, y, b))
        elif side[1] == "l":
            l = box.l[1] if side[0] == "+" else box.l[0]
            x, y = to_room(o, a, l)
            pts.append((x, y, b))
        else:
            x, y = to_room(o, a, b)
            pts.append((x, y, box.z[1]))
    return pts


def polygons(o):
    out = []
    for box, ((x0, x1), (y0, y1), (z0, z1)) in order(o, robot()):
        faces = {
            "front": [(x0, y1, z0), (x1, y1, z0), (x1, y1, z1), (x0, y1, z1)],
            "right": [(x1, y1, z0), (x1, y0, z0), (x1, y0, z1), (x1, y1, z1)],
            "top": [(x0, y1, z1), (x1, y1, z1), (x1, y0, z1), (x0, y0, z1)],
        }
        for kind in ("front", "right", "top"):
            fill = shade(box.color, SHADE[kind])
            out.append((faces[kind], shade(fill, box.outline), fill))
            for piece in box.pieces:
                if side_normal(o, piece.side) != kind:
                    continue
                fill = shade(piece.color, SHADE[kind]) if piece.lit else piece.color
                line = piece.outline if piece.outline is not None else shade(fill, 0.8)
                if piece.lit and piece.outline is not None:
                    line = shade(piece.outline, SHADE[kind])
                out.append((piece_points(o, box, piece), line, fill))
    return out


NAMES = ["facing +x (right)", "facing -y (away from the viewer)", "facing -x (left)",
         "facing +y (toward the viewer)"]


def write(path):
    lines = ["; Zumlo's figure: a little robot with a red cap, its brim pointing where it looks.",
             "; Written by tools/make_zumlo_pts.py; four blocks, one per orientation:",
             "; orientation, number of polygons, then per polygon: corners [outline fill],",
             "; and one line per corner: x y z (cells from the back-left corner of the stack",
             "; top; z in units of two bricks). Later polygons cover earlier ones."]
    for o in range(4):
        polys = polygons(o)
        lines.append("; orientation %d, %s" % (o, NAMES[o]))
        lines.append(str(o))
        lines.append(str(len(polys)))
        last = None
        for pts, line, fill in polys:
            colors = (value(line), value(fill))
            head = str(len(pts))
            if colors != last:
                head += " %d %d" % colors
                last = colors
            lines.append(head)
            for x, y, z in pts:
                lines.append("%s %s %s" % tuple(fmt(c) for c in (x, y, z)))
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def fmt(c):
    s = "%.4f" % c
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    write(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "pics", "zumlo.pts"))
