#!/usr/bin/env python3
"""Runs tolvi and dot on generated applications and prints the timing table, and for both the
lines' geometry: lines through tables they do not join, crossings and total line length.

usage: benchmark.py BUILD_DIR [SIZES...]    (sizes default to 50 200 500)
"""
import json
import math
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time

RUNS = 3


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def run_measured(args, cwd, env):
    """Wall time in seconds and peak resident memory in MB of one child process."""
    start = time.monotonic()
    with open(os.path.join(cwd, "run.log"), "ab") as log:
        process = subprocess.Popen(args, cwd=cwd, env=env, stdout=log, stderr=log)
        _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.monotonic() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    return elapsed, usage.ru_maxrss / 1024.0, process.returncode


def child_environment(home):
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    env["HOME"] = home
    for name, sub in (("XDG_CONFIG_HOME", ".config"), ("XDG_DATA_HOME", ".local/share"),
                      ("XDG_CACHE_HOME", ".cache"), ("XDG_STATE_HOME", ".local/state")):
        env[name] = os.path.join(home, sub)
    return env


def bezier_points(points, samples=8):
    """The polyline of a B-spline drawn by dot (cubic pieces sharing their end points)."""
    out = [points[0]]
    for i in range(0, len(points) - 3, 3):
        p0, p1, p2, p3 = points[i:i + 4]
        for k in range(1, samples + 1):
            t = k / samples
            a, b, c, d = (1 - t) ** 3, 3 * t * (1 - t) ** 2, 3 * t * t * (1 - t), t ** 3
            out.append((a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0],
                        a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]))
    return out


def proper_crossing(a, b, c, d):
    def orient(p, q, r):
        v = (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])
        return 0 if abs(v) < 1e-9 else (1 if v > 0 else -1)
    return (orient(a, b, c) * orient(a, b, d) < 0) and (orient(c, d, a) * orient(c, d, b) < 0)


def line_geometry(boxes, lines):
    """boxes: {id: (l, t, r, b)}; lines: [(end1, end2, polyline)]. Lines through a box that is
    not one of their ends, crossings between lines, total length."""
    through = 0
    for end1, end2, poly in lines:
        hit = False
        for key, (l, t, r, b) in boxes.items():
            if key in (end1, end2):
                continue
            if any(l < x < r and t < y < b for x, y in poly):
                hit = True
                break
        through += 1 if hit else 0
    cell = 64.0
    buckets = {}
    segments = []
    for index, (_, _, poly) in enumerate(lines):
        for p, q in zip(poly, poly[1:]):
            n = len(segments)
            segments.append((index, p, q))
            for cx in range(int(min(p[0], q[0]) // cell), int(max(p[0], q[0]) // cell) + 1):
                for cy in range(int(min(p[1], q[1]) // cell), int(max(p[1], q[1]) // cell) + 1):
                    buckets.setdefault((cx, cy), []).append(n)
    crossings = set()
    for members in buckets.values():
        for i, m in enumerate(members):
            for o in members[i + 1:]:
                a, b = segments[m], segments[o]
                if a[0] != b[0] and proper_crossing(a[1], a[2], b[1], b[2]):
                    crossings.add((min(m, o), max(m, o)))
    length = sum(math.dist(p, q) for _, p, q in segments)
    return through, len(crossings), length


def dot_geometry(schema, cwd, env):
    """The geometry of dot's own drawing of the schema, from its JSON output."""
    result = subprocess.run(["dot", "-Tjson", schema], cwd=cwd, env=env, capture_output=True,
                            check=True)
    graph = json.loads(result.stdout)
    boxes = {}
    for obj in graph.get("objects", []):
        if "pos" not in obj or "width" not in obj:
            continue
        x, y = (float(v) for v in obj["pos"].split(","))
        w, h = float(obj["width"]) * 72 / 2, float(obj["height"]) * 72 / 2
        boxes[obj["_gvid"]] = (x - w, y - h, x + w, y + h)
    lines = []
    for edge in graph.get("edges", []):
        poly = []
        for op in edge.get("_draw_", []):
            if op.get("op") == "b":
                poly.extend(bezier_points([tuple(p) for p in op["points"]]))
        if poly:
            lines.append((edge.get("tail"), edge.get("head"), poly))
    return line_geometry(boxes, lines)


def tolvi_geometry(build, app, run_dir, env):
    """tolvi's lines as it draws them, measured by the geometry check of the tests."""
    out = os.path.join(run_dir, "geometry.txt")
    env = dict(env, TOLVI_GEOMETRY_APP=app, TOLVI_GEOMETRY_OUT=out, QT_QPA_PLATFORM="offscreen")
    with open(os.path.join(run_dir, "run.log"), "ab") as log:
        subprocess.run([os.path.join(build, "tests", "test_import"),
                        "--gtest_filter=DiagramGeometry.ReportsTheFiguresOfTheBenchmarkApplication"],
                       cwd=run_dir, env=env, stdout=log, stderr=log)
    if not os.path.exists(out):
        return None
    with open(out) as f:
        through, crossings, length = f.read().split()[:3]
    return int(through), int(crossings), float(length)


def measure(build, size, work):
    app = os.path.join(work, "app-%d" % size)
    subprocess.run([os.path.join(build, "tools", "tolvi-benchgen"), str(size), app], check=True)
    run_dir = os.path.join(work, "run-%d" % size)
    os.makedirs(run_dir)
    for name in ("tolvi", "Tolvi.gfs"):
        shutil.copy2(os.path.join(build, name), run_dir)
    env = child_environment(os.path.join(run_dir, "home"))

    image = os.path.join(run_dir, "diagram.png")
    tolvi_times, peaks, failed = [], [], False
    for _ in range(RUNS):
        if os.path.exists(image):
            os.remove(image)
        elapsed, peak, code = run_measured(
            ["./tolvi", "-import-project", os.path.join(app, "app"), "-orm", "doctrine2",
             "-mvc", "symfony2", "-export-image", image], run_dir, env)
        tolvi_times.append(elapsed)
        peaks.append(peak)
        failed = failed or code != 0 or not os.path.exists(image)

    dot_image = os.path.join(run_dir, "dot.png")
    dot_times = []
    for _ in range(RUNS):
        elapsed, _, _ = run_measured(["dot", "-Tpng", "-o", dot_image,
                                      os.path.join(app, "schema.dot")], run_dir, env)
        dot_times.append(elapsed)

    size_tolvi = None if failed else png_size(image)
    schema = os.path.join(app, "schema.dot")
    return {
        "tolvi_geometry": tolvi_geometry(build, os.path.join(app, "app"), run_dir, env),
        "dot_geometry": dot_geometry(schema, run_dir, env),
        "entities": size,
        "tolvi": statistics.median(tolvi_times),
        "peak": max(peaks),
        "png": size_tolvi,
        "dot": statistics.median(dot_times),
        "dot_png": png_size(dot_image) if os.path.exists(dot_image) else None,
        "failed": failed,
        "log": os.path.join(run_dir, "run.log"),
    }


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip())
        return 1
    build = os.path.abspath(sys.argv[1])
    sizes = [int(s) for s in sys.argv[2:]] or [50, 200, 500]
    work = tempfile.mkdtemp(prefix="tolvi-benchmark-")
    rows = [measure(build, size, work) for size in sizes]

    print()
    print("%8s %10s %9s %13s %7s %9s %13s %11s %15s %15s %17s" % (
        "entities", "tolvi (s)", "peak (MB)", "tolvi png", "aspect", "dot (s)", "dot png",
        "tolvi/dot", "through t/dot", "crossings t/dot", "length t/dot"))
    goals = []
    for row in rows:
        png = row["png"]
        aspect = png[0] / png[1] if png and png[1] else float("nan")
        dot_png = row["dot_png"]
        ratio = row["tolvi"] / row["dot"] if row["dot"] > 0 else float("nan")
        tg, dg = row["tolvi_geometry"], row["dot_geometry"]
        pair = lambda i, fmt: (fmt % tg[i] if tg else "-") + "/" + (fmt % dg[i] if dg else "-")
        print("%8d %10.3f %9.1f %13s %7.2f %9.3f %13s %11.2f %15s %15s %17s" % (
            row["entities"], row["tolvi"], row["peak"],
            "%dx%d" % png if png else "failed", aspect, row["dot"],
            "%dx%d" % dot_png if dot_png else "-", ratio,
            pair(0, "%d"), pair(1, "%d"), pair(2, "%.0f")))
        if row["failed"]:
            goals.append("%d entities: tolvi failed, see %s" % (row["entities"], row["log"]))
            continue
        if row["entities"] >= 200 and ratio > 0.3:
            goals.append("%d entities: tolvi takes %.2f of dot's time (goal 0.3)" %
                         (row["entities"], ratio))
        if row["entities"] == 200 and row["tolvi"] >= 1.0:
            goals.append("200 entities: %.2f s (goal under 1 s)" % row["tolvi"])
        if row["entities"] == 500 and row["peak"] >= 200:
            goals.append("500 entities: peak %.0f MB (goal under 200 MB)" % row["peak"])
        if not 0.5 <= aspect <= 2.0:
            goals.append("%d entities: aspect ratio %.2f (goal 1:2 to 2:1)" %
                         (row["entities"], aspect))
    print()
    print("Goals missed:" if goals else "All goals met.")
    for goal in goals:
        print("  " + goal)
    print("Work folder: " + work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
