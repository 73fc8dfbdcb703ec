#!/usr/bin/env python3
"""Makes src/judge/land_outlines_data.inc, the land of the station pages' maps.

Reads Natural Earth's 1:110m land as TopoJSON (land-110m.json of the npm package
world-atlas), decodes its arcs into rings of longitude and latitude, simplifies each ring
(Douglas-Peucker), leaves out the rings too small to draw, and writes the rings as integer
tenths of a degree in a C++ file that the judge's library builds in. See README.md beside
this script for how to get the input and run it.
"""

import argparse
import json
import math
import sys

SOURCE = "Natural Earth 1:110m physical vectors, land (version 4.1.0), public domain"
PACKAGE = "land-110m.json of the npm package world-atlas 2.0.2"


def decode_arcs(topology):
    """Every arc of the topology as a list of (longitude, latitude) in degrees.

    A quantized topology stores each arc's first position as a whole number of steps and every
    later one as the difference from the one before; the transform turns steps into degrees.
    """
    transform = topology.get("transform")
    arcs = []
    for arc in topology["arcs"]:
        points = []
        x = y = 0
        for position in arc:
            if transform is None:
                points.append((float(position[0]), float(position[1])))
                continue
            x += position[0]
            y += position[1]
            points.append(
                (
                    x * transform["scale"][0] + transform["translate"][0],
                    y * transform["scale"][1] + transform["translate"][1],
                )
            )
        arcs.append(points)
    return arcs


def ring_points(ring, arcs):
    """The points of one ring of arc indices: a negative index ~i is arc i reversed, and each
    arc after the first starts where the one before it ended, so that point is taken once."""
    points = []
    for index in ring:
        arc = arcs[index] if index >= 0 else list(reversed(arcs[~index]))
        points.extend(arc if not points else arc[1:])
    return points


def polygons(geometry):
    """The polygons of a geometry, each a list of rings of arc indices."""
    kind = geometry["type"]
    if kind == "Polygon":
        return [geometry["arcs"]]
    if kind == "MultiPolygon":
        return geometry["arcs"]
    if kind == "GeometryCollection":
        return [p for g in geometry["geometries"] for p in polygons(g)]
    return []


def distance_to_segment(p, a, b):
    ax, ay = a
    bx, by = b
    px, py = p
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    if length2 == 0:
        return math.hypot(px - ax, py - ay)
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def simplify_open(points, tolerance):
    """Douglas-Peucker over an open line: keeps its ends and every point farther than
    `tolerance` from the line through the points kept on either side of it."""
    keep = [False] * len(points)
    keep[0] = keep[-1] = True
    stack = [(0, len(points) - 1)]
    while stack:
        first, last = stack.pop()
        farthest, index = 0.0, -1
        for i in range(first + 1, last):
            d = distance_to_segment(points[i], points[first], points[last])
            if d > farthest:
                farthest, index = d, i
        if index >= 0 and farthest > tolerance:
            keep[index] = True
            stack.append((first, index))
            stack.append((index, last))
    return [p for p, k in zip(points, keep) if k]


def simplify_ring(points, tolerance):
    """A closed ring simplified: split at its first point and the point farthest from it, each
    half simplified as an open line. Returns the ring without its closing point."""
    if points and points[0] == points[-1]:
        points = points[:-1]
    if len(points) < 3:
        return points
    start = points[0]
    far = max(range(len(points)), key=lambda i: math.hypot(points[i][0] - start[0],
                                                          points[i][1] - start[1]))
    first = simplify_open(points[: far + 1], tolerance)
    second = simplify_open(points[far:] + [start], tolerance)
    return first[:-1] + second[:-1]


def area(points):
    """The ring's area in square degrees (shoelace), positive either way round."""
    total = 0.0
    for i, (x1, y1) in enumerate(points):
        x2, y2 = points[(i + 1) % len(points)]
        total += x1 * y2 - x2 * y1
    return abs(total) / 2


def tenths(points):
    """The points in whole tenths of a degree, a point equal to the one before it left out."""
    rounded = []
    for lon, lat in points:
        p = (int(round(lon * 10)), int(round(lat * 10)))
        p = (max(-1800, min(1800, p[0])), max(-900, min(900, p[1])))
        if not rounded or rounded[-1] != p:
            rounded.append(p)
    while len(rounded) > 1 and rounded[0] == rounded[-1]:
        rounded.pop()
    return rounded


def unwrap(points):
    """The ring with each longitude moved by whole turns so that no step is longer than half
    a turn: a ring that crosses the 180th meridian becomes one line."""
    out = [points[0]]
    for lon, lat in points[1:]:
        previous = out[-1][0]
        while lon - previous > 180:
            lon -= 360
        while lon - previous < -180:
            lon += 360
        out.append((lon, lat))
    return out


def close_round_pole(points):
    """A ring that goes once round a pole (Antarctica) does not close on the map: it is closed
    along the map's edge at that pole."""
    if points[0] == points[-1]:
        points = points[:-1]
    # The longitude gained over the whole ring, its closing step included: 0 or a whole turn.
    closing = unwrap([points[-1], points[0]])[1][0] - points[-1][0]
    turn = points[-1][0] - points[0][0] + closing
    if abs(turn) < 180:
        return points
    edge = -90.0 if sum(lat for _, lat in points) < 0 else 90.0
    return points + [(points[-1][0], edge), (points[0][0], edge)]


def clip(points, keep, cross):
    """One step of Sutherland-Hodgman: the ring cut to the side of a line where `keep` holds,
    `cross(a, b)` giving where the edge from a to b meets the line."""
    out = []
    for i, b in enumerate(points):
        a = points[i - 1]
        if keep(b):
            if not keep(a):
                out.append(cross(a, b))
            out.append(b)
        elif keep(a):
            out.append(cross(a, b))
    return out


def clip_to_map(points):
    """The ring cut to the map's longitudes, -180 to 180 (a filled shape stays the same)."""
    def at(lon):
        return lambda a, b: (lon, a[1] + (b[1] - a[1]) * (lon - a[0]) / (b[0] - a[0]))

    points = clip(points, lambda p: p[0] >= -180, at(-180.0))
    return clip(points, lambda p: p[0] <= 180, at(180.0)) if points else points


def make_rings(topology, tolerance, smallest):
    arcs = decode_arcs(topology)
    land = topology["objects"]["land"]
    rings = []
    for polygon in polygons(land):
        for ring in polygon:
            line = close_round_pole(unwrap(ring_points(ring, arcs)))
            simple = simplify_ring(line, tolerance)
            # A ring across the 180th meridian shows on both sides of the map.
            for turn in (-360, 0, 360):
                moved = clip_to_map([(lon + turn, lat) for lon, lat in simple])
                points = tenths(moved)
                if len(points) >= 3 and area(points) / 100 >= smallest:
                    rings.append(points)
    return rings


def write_source(rings, tolerance, smallest, out):
    count = sum(len(r) for r in rings)
    out.write(
        "// The land of the Earth for the maps of the station pages: made by\n"
        "// tools/land_outlines/make_land_outlines.py; do not edit by hand.\n"
        f"// Source: {SOURCE}\n"
        "// (naturalearthdata.com; Natural Earth's data is in the public domain), read from\n"
        f"// {PACKAGE}.\n"
        f"// Simplified by Douglas-Peucker to {tolerance} degrees, rings under {smallest} square degrees\n"
        "// left out, a ring across the 180th meridian cut into its two sides, Antarctica closed\n"
        f"// along the map's southern edge: {len(rings)} rings of {count} points.\n"
        "// kLandRingEnds: where each ring's points end in kLandPoints (closed: a ring's last\n"
        "// point joins its first); kLandPoints: longitude and latitude in tenths of a degree,\n"
        "// east and north positive.\n\n"
    )

    def emit(declaration, items):
        out.write(f"{declaration} = {{\n")
        line = ""
        for item in items:
            if line and len(line) + 1 + len(item) > 100:
                out.write(line + "\n")
                line = ""
            line += ("" if not line else " ") + item
        if line:
            out.write(line + "\n")
        out.write("};\n")

    ends = []
    for ring in rings:
        ends.append((ends[-1] if ends else 0) + len(ring))
    emit("inline constexpr uint16_t kLandRingEnds[]", [f"{e}," for e in ends])
    out.write("\n")
    emit("inline constexpr LandPoint kLandPoints[]",
         [f"{{{lon}, {lat}}}," for ring in rings for lon, lat in ring])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("topojson", help="land-110m.json of world-atlas")
    parser.add_argument("output", help="the C++ file to write (src/judge/land_outlines_data.inc)")
    parser.add_argument("--tolerance", type=float, default=0.3,
                        help="Douglas-Peucker tolerance in degrees (0.3)")
    parser.add_argument("--smallest", type=float, default=0.5,
                        help="the smallest ring kept, in square degrees (0.5)")
    args = parser.parse_args()
    with open(args.topojson, encoding="utf-8") as f:
        topology = json.load(f)
    if topology.get("type") != "Topology" or "land" not in topology.get("objects", {}):
        sys.exit(f"{args.topojson}: not a TopoJSON topology with an object named land")
    rings = make_rings(topology, args.tolerance, args.smallest)
    with open(args.output, "w", encoding="utf-8", newline="\n") as out:
        write_source(rings, args.tolerance, args.smallest, out)
    print(f"{args.output}: {len(rings)} rings, {sum(len(r) for r in rings)} points")


if __name__ == "__main__":
    main()
