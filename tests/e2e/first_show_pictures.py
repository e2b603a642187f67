"""Three pictures for the first show, drawn here so that the tests need no
picture files: a shaded ball on a chequered floor, a line drawing of a
lighthouse (black on white), and a sunset over hills (16:9, to be
saved as a JPEG). Each is (width, height, rows of (r, g, b))."""

import math


def _clamp(v):
    return max(0, min(255, int(round(v))))


def ball(width=640, height=480):
    """A ray-traced ball over a chequered floor under a graded sky."""
    eye = (0.0, 1.0, -4.0)
    centre, radius = (0.0, 1.0, 0.0), 1.0
    light = (-0.5, 0.8, -0.4)
    n = math.sqrt(sum(c * c for c in light))
    light = tuple(c / n for c in light)

    def floor_colour(x, z):
        return (230, 230, 230) if (math.floor(x) + math.floor(z)) % 2 == 0 else (40, 40, 120)

    def trace(d):
        oc = tuple(e - c for e, c in zip(eye, centre))
        b = sum(o * v for o, v in zip(oc, d))
        c = sum(o * o for o in oc) - radius * radius
        disc = b * b - c
        if disc > 0:
            t = -b - math.sqrt(disc)
            if t > 0:
                p = tuple(e + t * v for e, v in zip(eye, d))
                nrm = tuple((q - c0) / radius for q, c0 in zip(p, centre))
                diffuse = max(0.0, sum(a * b for a, b in zip(nrm, light)))
                dot = sum(a * b for a, b in zip(d, nrm))
                refl = tuple(v - 2 * dot * m for v, m in zip(d, nrm))
                shine = max(0.0, sum(a * b for a, b in zip(refl, light))) ** 40
                base = 0.15 + 0.85 * diffuse
                return (_clamp(200 * base + 255 * shine), _clamp(60 * base + 255 * shine), _clamp(40 * base + 255 * shine))
        if d[1] < 0:
            t = -eye[1] / d[1]
            x, z = eye[0] + t * d[0], eye[2] + t * d[2]
            col = floor_colour(x, z)
            # The ball's shadow.
            p = (x, 0.0, z)
            oc = tuple(q - c0 for q, c0 in zip(p, centre))
            b = sum(o * v for o, v in zip(oc, light))
            c = sum(o * o for o in oc) - radius * radius
            shade = 0.35 if b * b - c > 0 and -b > 0 else 1.0
            fade = math.exp(-0.02 * t * t)
            return tuple(_clamp(ch * shade * fade + 90 * (1 - fade)) for ch in col)
        return (_clamp(150 + 200 * d[1]), _clamp(190 + 150 * d[1]), _clamp(235 + 40 * d[1]))

    rows = []
    for j in range(height):
        row = []
        for i in range(width):
            dx = (i + 0.5 - width / 2) / (height / 2) * 0.6
            dy = -(j + 0.5 - height / 2) / (height / 2) * 0.6
            n = math.sqrt(dx * dx + dy * dy + 1)
            row.append(trace((dx / n, dy / n, 1 / n)))
        rows.append(row)
    return width, height, rows


def lighthouse(width=600, height=800):
    """A line drawing: a lighthouse on rocks, its beams, and the waves."""
    ink = [[False] * width for _ in range(height)]

    def dot(x, y, r=2):
        for yy in range(int(y) - r, int(y) + r + 1):
            for xx in range(int(x) - r, int(x) + r + 1):
                if 0 <= xx < width and 0 <= yy < height and (xx - x) ** 2 + (yy - y) ** 2 <= r * r + 0.5:
                    ink[yy][xx] = True

    def line(x0, y0, x1, y1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for k in range(steps + 1):
            dot(x0 + (x1 - x0) * k / steps, y0 + (y1 - y0) * k / steps)

    def poly(points):
        for a, b in zip(points, points[1:] + points[:1]):
            line(*a, *b)

    cx = width / 2
    poly([(cx - 70, 640), (cx - 40, 250), (cx + 40, 250), (cx + 70, 640)])       # the tower
    for y in (360, 480):                                                        # its bands
        half = 40 + 30 * (y - 250) / 390
        line(cx - half, y, cx + half, y)
    poly([(cx - 55, 250), (cx - 55, 230), (cx + 55, 230), (cx + 55, 250)])      # the gallery
    poly([(cx - 30, 230), (cx - 30, 170), (cx + 30, 170), (cx + 30, 230)])      # the lantern
    line(cx, 170, cx, 170)
    poly([(cx - 38, 170), (cx, 120), (cx + 38, 170)])                           # the roof
    poly([(cx - 15, 640), (cx - 15, 590), (cx + 15, 590), (cx + 15, 640)])      # the door
    for k in (-1, 1):                                                           # the beams
        line(cx + 30 * k, 190, cx + 280 * k, 130)
        line(cx + 30 * k, 210, cx + 280 * k, 270)
    poly([(40, 700), (150, 640), (cx - 70, 640), (cx + 70, 640), (450, 640), (560, 700)])  # rocks
    for y in (730, 770):                                                        # waves
        for x in range(0, width, 4):
            dot(x, y + 8 * math.sin(x / 18.0 + y), 2)
    return width, height, [[(0, 0, 0) if v else (255, 255, 255) for v in row] for row in ink]


def sunset(width=960, height=540):
    """A graded evening sky, the sun, three ranges of hills and a lake."""
    def ridge(seed, base, rough):
        return [base + rough * (math.sin(x / 72.0 + seed) * 0.6 + math.sin(x / 31.0 + 2 * seed) * 0.3 +
                                math.sin(x / 10.0 + 3 * seed) * 0.1) for x in range(width)]
    ranges = [(ridge(1.0, 0.50, 0.08), (150, 110, 150)), (ridge(2.0, 0.58, 0.06), (90, 60, 100)),
              (ridge(3.0, 0.64, 0.04), (30, 20, 40))]
    water = 0.70
    sun_x, sun_y, sun_r = 0.62 * width, 0.42 * height, 0.07 * height
    rows = []
    for j in range(height):
        v = j / height
        row = []
        for i in range(width):
            vv = v if v < water else 2 * water - v          # the lake mirrors the sky
            d = math.hypot(i - sun_x, vv * height - sun_y)
            t = min(1.0, vv / water)
            colour = (90 + 165 * t, 80 + 150 * t * t, 150 - 50 * t)
            if d < sun_r:
                colour = (255, 240, 200)
            else:
                glow = math.exp(-(d - sun_r) / (0.15 * height))
                colour = tuple(c + (255 - c) * 0.6 * glow for c in colour)
            for heights, tone in ranges:
                if vv >= heights[i]:
                    colour = tone
            if v >= water:
                ripple = 0.8 + 0.2 * math.sin(j / 3.0 + math.sin(i / 25.0) * 2)
                colour = tuple(c * ripple for c in colour)
            row.append(tuple(_clamp(c) for c in colour))
        rows.append(row)
    return width, height, rows
