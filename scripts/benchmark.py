#!/usr/bin/env python3
"""Runs tolvi and dot on generated applications and prints the timing table, and for both the
lines' geometry: lines through tables they do not join, crossings and total line length; for
tolvi also the routing stage's own time and the rest of the geometry check (pairs of lines on
one track, pairs under 6 apart, lines crossing themselves, end marks astray, caption tabs
crossed, median and most bends, gaps widened); then the load average and every goal, met or
missed.

usage: benchmark.py BUILD_DIR [SIZES...]    (sizes default to 50 200 500 2000 5000)

Above 500 entities dot's geometry is left out (its JSON takes minutes there), and dot draws a PNG
only where its layout fits the 32,767 pixels its PNG writer takes.
"""
import json
import math
import re
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time

RUNS = 3
GEOMETRY_UP_TO = 500
DOT_PNG_LIMIT = 32767

# (entities, seconds or None, megabytes or None): the whole tolvi process, medians of three runs,
# and its peak memory.
GOALS = [(50, None, 80), (200, 0.7, None), (500, 1.5, 170), (2000, 6.0, 400), (5000, 16.0, 900)]
# The model pipeline (import, project load, flush into the model database) at most these many
# seconds: half of what it took before it was cut (4.98 s and 12.57 s).
PIPELINE_GOALS = [(2000, 2.49), (5000, 6.29)]
# Linear: the pipeline's time per entity above 500 entities at most this many times that at 500.
PIPELINE_LINEAR = 1.25
# The stages of one verbose run, each from the first line that starts it to the next stage's.
STAGES = [("start", None), ("import", "Scanning for files..."),
          ("load", "Preparing Tabula project"), ("flush", "Serializing all loaded objects"),
          ("diagram", "Generating model diagram..."),
          ("routes", "Planning the lines' routes"),
          ("image", "Creating image from model diagram...")]
# The routing stage at most this many seconds.
ROUTING_GOALS = [(2000, 0.8), (5000, 2.5)]
# Crossings at most those of the two-elbow routes on the same placement, where known; median
# bends per line at most, and the worst line.
CROSSING_GOALS = {50: 417, 200: 7960}
BEND_GOALS = [(200, 3), (500, 4), (5000, 6)]
MOST_BENDS = 20
# tolvi's time at most this many times dot's layout (-Tsvg) of the same schema, at these sizes.
LAYOUT_RATIO_GOAL = 4.0
LAYOUT_RATIO_SIZES = (200, 500)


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


def stage_times(args, cwd, env):
    """The seconds of each stage of one run with -verbose: the program writes each line as it
    comes, so the time a line arrives through the pipe is the time it was written."""
    marks = {}
    start = time.monotonic()
    process = subprocess.Popen(args + ["-verbose"], cwd=cwd, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT)
    for raw in process.stdout:
        line = raw.decode("utf-8", "replace").strip()
        for name, mark in STAGES:
            if mark and name not in marks and line.startswith(mark):
                marks[name] = time.monotonic() - start
    process.wait()
    marks["end"] = time.monotonic() - start
    if process.returncode != 0:
        return None
    marks["start"] = 0.0
    names = [name for name, _ in STAGES] + ["end"]
    times = {}
    for i, name in enumerate(names[:-1]):
        later = next((marks[n] for n in names[i + 1:] if n in marks), None)
        times[name] = later - marks[name] if name in marks and later is not None else None
    return times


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


def program_allocator(build):
    """The allocator library the program links, if not the system's: the routing stage is timed
    in the test process with it, as the program runs."""
    for name in ("libtolvi-main.so", "tolvi"):
        path = os.path.join(build, name)
        if not os.path.exists(path):
            continue
        linked = subprocess.run(["ldd", path], capture_output=True, text=True).stdout
        match = re.search(r"=>\s*(\S*libjemalloc\S*)", linked)
        if match:
            return match.group(1)
    return None


def tolvi_geometry(build, app, run_dir, env):
    """tolvi's lines as it draws them, measured by the geometry check of the tests."""
    out = os.path.join(run_dir, "geometry.txt")
    env = dict(env, TOLVI_GEOMETRY_APP=app, TOLVI_GEOMETRY_OUT=out, QT_QPA_PLATFORM="offscreen")
    allocator = program_allocator(build)
    if allocator:
        env["LD_PRELOAD"] = allocator
    with open(os.path.join(run_dir, "run.log"), "ab") as log:
        subprocess.run([os.path.join(build, "tests", "test_import"),
                        "--gtest_filter=DiagramGeometry.ReportsTheFiguresOfTheBenchmarkApplication"],
                       cwd=run_dir, env=env, stdout=log, stderr=log)
    if not os.path.exists(out):
        return None
    with open(out) as f:
        fields = f.read().split()
    return (int(fields[0]), int(fields[1]), float(fields[2])) + tuple(
        float(v) for v in fields[3:])


def svg_size(path):
    """The size in points of dot's SVG drawing: its PNG at 72 dpi is as many pixels."""
    with open(path, "rb") as f:
        head = f.read(4096).decode("utf-8", "replace")
    match = re.search(r'<svg width="([0-9.]+)pt" height="([0-9.]+)pt"', head)
    return (float(match.group(1)), float(match.group(2))) if match else None


def measure(build, size, work):
    app = os.path.join(work, "app-%d" % size)
    subprocess.run([os.path.join(build, "tools", "tolvi-benchgen"), str(size), app], check=True)
    run_dir = os.path.join(work, "run-%d" % size)
    os.makedirs(run_dir)
    for name in ("tolvi", "libtolvi-main.so", "Tolvi.gfs"):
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

    # The stages from runs of their own: -verbose writes a line an entity.
    runs = [stage_times(["./tolvi", "-import-project", os.path.join(app, "app"), "-orm",
                         "doctrine2", "-mvc", "symfony2", "-export-image", image], run_dir, env)
            for _ in range(RUNS)]
    runs = [r for r in runs if r]
    stages = {name: statistics.median(r[name] for r in runs if r.get(name) is not None)
              if any(r.get(name) is not None for r in runs) else None
              for name, _ in STAGES} if runs else None

    schema = os.path.join(app, "schema.dot")
    dot_svg = os.path.join(run_dir, "dot.svg")
    svg_times = []
    for _ in range(RUNS):
        elapsed, _, _ = run_measured(["dot", "-Tsvg", "-o", dot_svg, schema], run_dir, env)
        svg_times.append(elapsed)
    layout = svg_size(dot_svg) if os.path.exists(dot_svg) else None

    # dot's PNG writer fails on a side over 32,767 pixels: only what it can draw is timed.
    dot_image = os.path.join(run_dir, "dot.png")
    dot_times = []
    if layout and max(layout) <= DOT_PNG_LIMIT:
        for _ in range(RUNS):
            elapsed, _, code = run_measured(["dot", "-Tpng", "-o", dot_image, schema], run_dir,
                                            env)
            if code != 0:
                dot_times = []
                break
            dot_times.append(elapsed)

    size_tolvi = None if failed else png_size(image)
    # The routing stage is timed in as many runs as the whole process, its median kept; the
    # figures of the lines must come out the same in each.
    geometries = [tolvi_geometry(build, os.path.join(app, "app"), run_dir, env)
                  for _ in range(RUNS)]
    geometries = [g for g in geometries if g]
    geometry_runs, routing_runs, geometry_differs = None, [], False
    if geometries:
        routing_runs = sorted(g[12] for g in geometries if len(g) > 12)
        geometry_runs = geometries[0][:12] + (
            (statistics.median(routing_runs),) if routing_runs else ())
        geometry_differs = any(g[:12] != geometries[0][:12] for g in geometries)
    geometry = size <= GEOMETRY_UP_TO
    return {
        "tolvi_geometry": geometry_runs,
        "routing_runs": routing_runs,
        "geometry_differs": geometry_differs,
        "dot_geometry": dot_geometry(schema, run_dir, env) if geometry else None,
        "entities": size,
        "tolvi": statistics.median(tolvi_times),
        "peak": max(peaks),
        "png": size_tolvi,
        "dot": statistics.median(dot_times) if dot_times else None,
        "dot_png": png_size(dot_image) if dot_times and os.path.exists(dot_image) else None,
        "svg": statistics.median(svg_times) if layout else None,
        "stages": stages,
        "failed": failed,
        "log": os.path.join(run_dir, "run.log"),
    }


def pipeline_seconds(row):
    st = row.get("stages")
    if not st or any(st.get(n) is None for n in ("import", "load", "flush")):
        return None
    return st["import"] + st["load"] + st["flush"]


def warm(build, work):
    app = os.path.join(work, "app-warm")
    subprocess.run([os.path.join(build, "tools", "tolvi-benchgen"), "20", app], check=True,
                   stdout=subprocess.DEVNULL)
    run_dir = os.path.join(work, "run-warm")
    os.makedirs(run_dir)
    for name in ("tolvi", "libtolvi-main.so", "Tolvi.gfs"):
        shutil.copy2(os.path.join(build, name), run_dir)
    run_measured(["./tolvi", "-import-project", os.path.join(app, "app"), "-orm", "doctrine2",
                  "-mvc", "symfony2", "-export-image", os.path.join(run_dir, "diagram.png")],
                 run_dir, child_environment(os.path.join(run_dir, "home")))


def load_average():
    try:
        with open("/proc/loadavg") as f:
            return " ".join(f.read().split()[:3])
    except OSError:
        return "unknown"


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip())
        return 1
    build = os.path.abspath(sys.argv[1])
    sizes = [int(s) for s in sys.argv[2:]] or [50, 200, 500, 2000, 5000]
    work = tempfile.mkdtemp(prefix="tolvi-benchmark-")
    try:
        return report(build, sizes, work)
    finally:
        # The applications and pictures take some 500 MB: kept only when asked for.
        if os.environ.get("TOLVI_BENCHMARK_KEEP"):
            print("Work folder kept: " + work)
        else:
            shutil.rmtree(work, ignore_errors=True)


def report(build, sizes, work):
    load_before = load_average()
    # One run first that nothing times: the first start of a process after a build reads the
    # program, its libraries and fonts from disk, which no later start does.
    warm(build, work)
    rows = [measure(build, size, work) for size in sizes]
    load_after = load_average()

    print()
    print("%8s %10s %10s %9s %13s %7s %9s %13s %9s %11s %15s %15s %17s %9s %9s %6s %6s %11s %8s" % (
        "entities", "tolvi (s)", "route (s)", "peak (MB)", "tolvi png", "aspect", "dot (s)",
        "dot png", "svg (s)", "tolvi/svg", "through t/dot", "crossings t/dot", "length t/dot",
        "one track", "under 6", "self", "astray", "bends med/max", "widened"))
    notes = []
    for row in rows:
        png = row["png"]
        aspect = png[0] / png[1] if png and png[1] else float("nan")
        dot_png = row["dot_png"]
        ratio = row["tolvi"] / row["svg"] if row["svg"] else None
        tg, dg = row["tolvi_geometry"], row["dot_geometry"]
        pair = lambda i, fmt: (fmt % tg[i] if tg else "-") + "/" + (fmt % dg[i] if dg else "-")
        extra = lambda i, fmt: fmt % tg[i] if tg and len(tg) > i else "-"
        print("%8d %10.3f %10s %9.1f %13s %7.2f %9s %13s %9s %11s %15s %15s %17s %9s %9s %6s %6s %11s %8s" % (
            row["entities"], row["tolvi"], extra(12, "%.3f"), row["peak"],
            "%dx%d" % png if png else "failed", aspect,
            "%.3f" % row["dot"] if row["dot"] is not None else "-",
            "%dx%d" % dot_png if dot_png else "-",
            "%.3f" % row["svg"] if row["svg"] is not None else "-",
            "%.2f" % ratio if ratio is not None else "-",
            pair(0, "%d"), pair(1, "%d"), pair(2, "%.0f"), extra(4, "%d"), extra(5, "%d"),
            extra(6, "%d"), extra(7, "%d"),
            (extra(9, "%g") + "/" + extra(10, "%d")) if tg and len(tg) > 10 else "-",
            extra(11, "%d")))
        if row["failed"]:
            notes.append("missed  %d entities: tolvi failed, see %s" % (row["entities"], row["log"]))
            continue
        if not 0.5 <= aspect <= 2.0:
            notes.append("missed  %d entities: aspect ratio %.2f (goal 1:2 to 2:1)" %
                         (row["entities"], aspect))
    print()
    print("Stages (s), medians of %d runs with -verbose: import = reading and the stylesheets, "
          "load = the project load, flush = into the model database, routes = the lines' routes "
          "(gap widening included), image = drawing" % RUNS)
    names = [name for name, _ in STAGES]
    print("%8s " % "entities" + " ".join("%9s" % n for n in names) + " %9s %12s" % (
        "pipeline", "ms/entity"))
    for row in rows:
        st = row["stages"]
        cells = " ".join("%9s" % ("%.3f" % st[n] if st and st.get(n) is not None else "-")
                         for n in names)
        pipe = pipeline_seconds(row)
        print("%8d " % row["entities"] + cells + " %9s %12s" % (
            "%.3f" % pipe if pipe is not None else "-",
            "%.3f" % (1000.0 * pipe / row["entities"]) if pipe is not None else "-"))
    print()
    print("Load average (1, 5, 15 min): %s before, %s after; %d processors" %
          (load_before, load_after, os.cpu_count() or 0))
    print()
    by_size = {row["entities"]: row for row in rows}
    print("Goals:")
    for entities, seconds, megabytes in GOALS:
        row = by_size.get(entities)
        goal = "%d entities" % entities
        if seconds:
            goal += " under %g s" % seconds
        if megabytes:
            goal += (" and" if seconds else " under") + " %d MB" % megabytes
        if row is None:
            print("  not run %s" % goal)
            continue
        met = not row["failed"] and (seconds is None or row["tolvi"] < seconds) and (
            megabytes is None or row["peak"] < megabytes)
        print("  %-7s %s: %.2f s, %.0f MB" % ("met" if met else "missed", goal, row["tolvi"],
                                              row["peak"]))
    for row in rows:
        if row["entities"] not in LAYOUT_RATIO_SIZES or not row["svg"]:
            continue
        ratio = row["tolvi"] / row["svg"]
        print("  %-7s %d entities at most %g times dot -Tsvg: %.2f" % (
            "met" if ratio <= LAYOUT_RATIO_GOAL else "missed", row["entities"],
            LAYOUT_RATIO_GOAL, ratio))
    for entities, seconds in PIPELINE_GOALS:
        pipe = pipeline_seconds(by_size[entities]) if entities in by_size else None
        if pipe is not None:
            print("  %-7s %d entities model pipeline under %g s: %.2f s" % (
                "met" if pipe < seconds else "missed", entities, seconds, pipe))
    # Linear: no size above 500 entities costs more per entity than PIPELINE_LINEAR times 500's.
    per = {r["entities"]: pipeline_seconds(r) / r["entities"] for r in rows
           if pipeline_seconds(r) is not None}
    larger = [n for n in per if n > 500]
    if 500 in per and larger:
        worst = max(larger, key=lambda n: per[n])
        ratio = per[worst] / per[500]
        print("  %-7s model pipeline linear from 500 entities (per entity at most %g times): "
              "%.2f at %d" % ("met" if ratio <= PIPELINE_LINEAR else "missed", PIPELINE_LINEAR,
                              ratio, worst))
    for row in rows:
        tg = row["tolvi_geometry"]
        if not tg or len(tg) < 13:
            continue
        n = row["entities"]
        rules = dict(zip(["through tables", "on one track", "under 6 apart", "crossing themselves",
                          "ends astray", "caption tabs crossed"],
                         [tg[0], tg[4], tg[5], tg[6], tg[7], tg[8]]))
        broken = ", ".join("%s %d" % (k, v) for k, v in rules.items() if v)
        print("  %-7s %d entities: every line keeps the rules%s" % (
            "missed" if broken else "met", n, " (" + broken + ")" if broken else ""))
        if row["geometry_differs"]:
            print("  missed  %d entities: the lines differ from one run to the next" % n)
        runs = row["routing_runs"]
        for entities, seconds in ROUTING_GOALS:
            if entities == n:
                print("  %-7s %d entities routed under %g s: %.3f s (median of %s)" % (
                    "met" if tg[12] < seconds else "missed", n, seconds, tg[12],
                    ", ".join("%.3f" % r for r in runs)))
        if n in CROSSING_GOALS:
            print("  %-7s %d entities at most %d crossings: %d" % (
                "met" if tg[1] <= CROSSING_GOALS[n] else "missed", n, CROSSING_GOALS[n], tg[1]))
        bends = next((b for e, b in BEND_GOALS if n <= e), BEND_GOALS[-1][1])
        print("  %-7s %d entities median bends at most %d, worst at most %d: %g (%d)" % (
            "met" if tg[9] <= bends and tg[10] <= MOST_BENDS else "missed", n, bends, MOST_BENDS,
            tg[9], tg[10]))
    for note in notes:
        print("  " + note)
    return 0


if __name__ == "__main__":
    sys.exit(main())
