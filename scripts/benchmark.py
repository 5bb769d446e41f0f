#!/usr/bin/env python3
"""Runs tolvi and dot on generated applications and prints the timing table, and for both the
lines' geometry: lines through tables they do not join, crossings and total line length; for
tolvi also the routing stage's own time and the rest of the geometry check (pairs of lines on
one track, pairs under 6 apart, lines crossing themselves, end marks astray, caption tabs
crossed, fans too long, median and most bends, gaps widened); then the load average and every
goal, met or missed. Then every importer's generated application of 500, 2,000 and 5,000
entities drawn whole, side by side: whole runs, the routing stage and how fast it grows. After
them it times every importer's model pipeline on generated applications of 500, 2,000
and 20,000 entities, spread over files and in one schema file, a Propel schema of 200,000 tables
and the peak memory of PHP files full of annotations, with the goals of each.

usage: benchmark.py BUILD_DIR [SIZES...]    (sizes default to 50 200 500 2000 5000)
       benchmark.py --importers-only BUILD_DIR    (only the importers' pipelines)
       benchmark.py --shapes-only BUILD_DIR    (only every importer's application drawn whole)

Above 500 entities dot's geometry is left out (its JSON takes minutes there), and dot draws a PNG
only where its layout fits the 32,767 pixels its PNG writer takes.
"""
import json
import math
import re
import os
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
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

# Every importer's generated application drawn whole, side by side: (name, generator, -orm,
# -mvc), the generator tolvi-benchgen or tools/ormgen.py's kind. At the largest size each whole
# run under SHAPE_SECONDS, and the routing stage growing no faster than n to ROUTING_EXPONENT's
# power between its two sizes.
SHAPES = [("Doctrine 2", None, "doctrine2", "symfony2"), ("Doctrine 1", "doctrine", "doctrine", None),
          ("Propel", "propel", "propel", None), ("CakePHP", "cakephp", "cakephp", None)]
SHAPE_SIZES = (500, 2000, 5000)
SHAPE_SECONDS = 16.0
ROUTING_EXPONENT = (500, 5000, 1.6)

# Every importer's model pipeline, from the start of the run to PIPELINE_END, where the process is
# stopped: the picture of 20,000 entities would take minutes. (name, generator, -orm, -mvc, one
# schema file): the generator is tolvi-benchgen, or tools/ormgen.py's kind.
PIPELINE_END = "Generating model diagram..."
IMPORTERS = [("Doctrine 2", None, "doctrine2", "symfony2", False),
             ("Doctrine 2 YAML", "doctrine2-yaml", "doctrine2", "symfony2", False),
             ("Doctrine 1", "doctrine", "doctrine", None, False),
             ("Doctrine 1", "doctrine", "doctrine", None, True),
             ("Propel", "propel", "propel", None, False),
             ("Propel", "propel", "propel", None, True),
             ("CakePHP", "cakephp", "cakephp", None, False)]
IMPORTER_SIZES = (500, 2000, 20000)
# Linear: the cost an entity at 20,000 at most this many times that at 2,000.
IMPORTER_LINEAR = (2000, 20000, 1.25)
# A run past this many seconds is the case's only one; a run is stopped at the timeout.
ONE_RUN_PAST = 30.0
PIPELINE_TIMEOUT = 300.0
# A Propel schema.xml of so many tables under so many seconds (stopped at the timeout).
HUGE_SCHEMA = (200000, 120.0, 180.0)
# Peak memory of the whole run at most so many bytes a byte of the PHP file, for files under the
# size cap: (name, annotations "@A ", bytes of the file in all).
MEMORY_BYTES_PER_BYTE = 200
MEMORY_FILES = [("one property of ~2.9 MB of annotations", 980000, None),
                ("300,000 annotations in a file of 15.5 MiB", 300000, 31 * 512 * 1024)]
# The Doctrine 2 YAML imports' wall time at most so many times their processor time.
WALL_PER_CPU = 1.1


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
    """tolvi's lines as it draws them, measured by the geometry check of the tests, and the
    seconds of each phase of its routing."""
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
        lines = f.read().splitlines()
    fields = lines[0].split()
    figures = (int(fields[0]), int(fields[1]), float(fields[2])) + tuple(
        float(v) for v in fields[3:])
    # Then "seconds name" for each phase of the routing, in the order they run.
    phases = [(name, float(seconds)) for seconds, name in
              (line.split(" ", 1) for line in lines[1:] if line.strip())]
    return figures, phases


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
    measured = [tolvi_geometry(build, os.path.join(app, "app"), run_dir, env)
                for _ in range(RUNS)]
    measured = [m for m in measured if m]
    geometries = [figures for figures, _ in measured]
    # Each routing phase's median over the runs, in the order of the phases.
    phases = [(name, statistics.median(p[i][1] for _, p in measured))
              for i, (name, _) in enumerate(measured[0][1])] if measured else []
    geometry_runs, routing_runs, geometry_differs = None, [], False
    if geometries:
        routing_runs = sorted(g[12] for g in geometries if len(g) > 12)
        # The routing seconds (field 12) are the median; the figures after them as the first run
        # gave them.
        geometry_runs = geometries[0][:12] + (
            (statistics.median(routing_runs),) if routing_runs else ()) + geometries[0][13:]
        geometry_differs = any(g[:12] + g[13:] != geometries[0][:12] + geometries[0][13:]
                               for g in geometries)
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
        "phases": phases,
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


def pipeline_run(args, cwd, env, timeout):
    """One run stopped when PIPELINE_END comes out: (seconds to it or None, processor seconds,
    peak MB, note). The note says why the line never came: a timeout, or the exit code and the
    last line on stderr; or the files the import skipped."""
    err_path = os.path.join(cwd, "stderr.txt")
    start = time.monotonic()
    with open(err_path, "wb") as err:
        # A session of its own: the process and anything it starts stop together.
        process = subprocess.Popen(args, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=err,
                                   start_new_session=True)
    timed_out = []

    def stop():
        timed_out.append(True)
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    timer = threading.Timer(timeout, stop)
    timer.start()
    reached, skipped = None, None
    for raw in process.stdout:
        line = raw.decode("utf-8", "replace").strip()
        match = re.match(r"Read \[(\d+)\] files, skipped \[(\d+)\]", line)
        if match:
            skipped = int(match.group(2))
        if line.startswith(PIPELINE_END):
            reached = time.monotonic() - start
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            break
    timer.cancel()
    process.stdout.close()
    _, status, usage = os.wait4(process.pid, 0)
    cpu = usage.ru_utime + usage.ru_stime
    note = None
    if reached is None:
        if timed_out:
            note = "over %g s" % timeout
        else:
            with open(err_path, "rb") as err:
                lines = err.read().decode("utf-8", "replace").strip().splitlines()
            note = "exit %d%s" % (os.waitstatus_to_exitcode(status),
                                  ": " + lines[-1][:100] if lines else "")
    elif skipped:
        note = "%d files skipped" % skipped
    return reached, cpu, usage.ru_maxrss / 1024.0, note


def run_folder(build, work, name):
    run_dir = os.path.join(work, name)
    os.makedirs(os.path.join(run_dir, "tmp"))
    for program in ("tolvi", "libtolvi-main.so", "Tolvi.gfs"):
        shutil.copy2(os.path.join(build, program), run_dir)
    env = child_environment(os.path.join(run_dir, "home"))
    # The temporary files of a stopped run stay in the run's folder.
    env["TMPDIR"] = os.path.join(run_dir, "tmp")
    env["QT_QPA_PLATFORM"] = "offscreen"
    return run_dir, env


def generate(build, kind, size, one_file, folder):
    """The application's folder to import."""
    if kind is None:
        subprocess.run([os.path.join(build, "tools", "tolvi-benchgen"), str(size), folder],
                       check=True, stdout=subprocess.DEVNULL)
        return os.path.join(folder, "app")
    ormgen = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "ormgen.py")
    subprocess.run([sys.executable, ormgen] + (["--one-file"] if one_file else []) +
                   [kind, str(size), folder], check=True, stdout=subprocess.DEVNULL)
    return folder


def importer_args(app, orm, mvc, run_dir):
    return ["./tolvi", "-import-project", app, "-orm", orm] + (["-mvc", mvc] if mvc else []) + [
        "-export-image", os.path.join(run_dir, "diagram.png")]


def huge_schema(folder, tables):
    """A Propel schema.xml of so many one-column tables: the most that stays under the 16 MiB
    size cap at 200,000."""
    path = os.path.join(folder, "config", "schema.xml")
    os.makedirs(os.path.dirname(path))
    with open(path, "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<database name="bench" '
                'defaultIdMethod="native">\n')
        for n in range(tables):
            f.write('<table name="t%d"><column name="id" type="INTEGER" primaryKey="true"/>'
                    '</table>\n' % n)
        f.write("</database>\n")
    return folder


def measure_pipeline(build, work, importer, size, timeout=PIPELINE_TIMEOUT, runs=RUNS):
    name, kind, orm, mvc, one_file = importer
    tag = "%s-%s-%d" % (kind or "benchgen", "one" if one_file else "spread", size)
    folder = os.path.join(work, "app-" + tag)
    if kind == "huge-propel":
        app = huge_schema(folder, size)
    else:
        app = generate(build, kind, size, one_file, folder)
    run_dir, env = run_folder(build, work, "pipeline-" + tag)
    results = []
    for _ in range(runs):
        result = pipeline_run(importer_args(app, orm, mvc, run_dir), run_dir, env, timeout)
        results.append(result)
        if result[0] is None or result[3] or result[0] > ONE_RUN_PAST:
            break
    shutil.rmtree(folder, ignore_errors=True)
    shutil.rmtree(run_dir, ignore_errors=True)
    done = [r for r in results if r[0] is not None and not r[3]]
    row = {"name": name, "layout": "one file" if one_file else "spread", "entities": size,
           "runs": len(results), "note": next((r[3] for r in results if r[3]), None)}
    if done and not row["note"]:
        row["seconds"] = statistics.median(r[0] for r in done)
        row["wall_per_cpu"] = statistics.median(r[0] / r[1] for r in done if r[1] > 0)
        row["peak"] = max(r[2] for r in done)
    return row


def annotations_file(folder, annotations, total):
    """A Doctrine 2 entity whose one property carries so many annotations, padded with comment
    lines to total bytes, beside an ordinary entity: the bytes of the file."""
    entity = os.path.join(folder, "src", "Entity")
    os.makedirs(entity)
    with open(os.path.join(entity, "Account.php"), "w") as f:
        f.write("<?php\nnamespace Bench\\Entity;\n\nuse Doctrine\\ORM\\Mapping as ORM;\n\n"
                "/**\n * @ORM\\Entity\n */\nclass Account\n{\n    /**\n     * @ORM\\Id\n"
                "     * @ORM\\Column(type=\"integer\")\n     */\n    private $id;\n}\n")
    head = ("<?php\nnamespace Bench\\Entity;\n\nuse Doctrine\\ORM\\Mapping as ORM;\n\n"
            "/**\n * @ORM\\Entity\n */\nclass Notes\n{\n    /**\n     * @ORM\\Id\n"
            "     * @ORM\\Column(type=\"integer\")\n     */\n    private $id;\n\n    /**\n     * ")
    tail = "\n     * @ORM\\Column(type=\"text\")\n     */\n    private $notes;\n}\n"
    text = head + "@A " * annotations + tail
    if total and total > len(text):
        line = "// " + "x" * 76 + "\n"
        text += line * ((total - len(text)) // len(line))
    with open(os.path.join(entity, "Notes.php"), "w") as f:
        f.write(text)
    return len(text)


def measure_memory(build, work, index, annotations, total):
    folder = os.path.join(work, "app-memory-%d" % index)
    size = annotations_file(folder, annotations, total)
    run_dir, env = run_folder(build, work, "memory-%d" % index)
    seconds, _, peak, note = pipeline_run(importer_args(folder, "doctrine2", "symfony2", run_dir),
                                          run_dir, env, PIPELINE_TIMEOUT)
    shutil.rmtree(folder, ignore_errors=True)
    shutil.rmtree(run_dir, ignore_errors=True)
    # The import skipping the file past its doc blocks' share is as the bound wants.
    if note and note.endswith("files skipped"):
        note = "the file skipped"
    return {"bytes": size, "peak": peak, "seconds": seconds, "note": note}


def report_importers(build, work):
    rows = []
    for importer in IMPORTERS:
        for size in IMPORTER_SIZES:
            rows.append(measure_pipeline(build, work, importer, size))
    count, limit, timeout = HUGE_SCHEMA
    huge = measure_pipeline(build, work, ("Propel schema", "huge-propel", "propel", None, True),
                            count, timeout=timeout, runs=1)
    memory = [(name,) + (measure_memory(build, work, i, annotations, total),)
              for i, (name, annotations, total) in enumerate(MEMORY_FILES)]

    print()
    print("Model pipelines (s), from the start to \"%s\", where the run is stopped; medians of "
          "%d runs, one where a run takes over %g s" % (PIPELINE_END, RUNS, ONE_RUN_PAST))
    print("%-16s %-9s %8s %10s %10s %9s %9s %5s" % ("importer", "layout", "entities", "pipeline",
                                                    "ms/entity", "wall/cpu", "peak (MB)", "runs"))
    for row in rows + [huge]:
        if "seconds" in row:
            cells = "%10.3f %10.3f %9.2f %9.1f" % (
                row["seconds"], 1000.0 * row["seconds"] / row["entities"], row["wall_per_cpu"],
                row["peak"])
        else:
            cells = "%10s %10s %9s %9s" % ("-", "-", "-", "-")
        print("%-16s %-9s %8d %s %5d%s" % (row["name"], row["layout"], row["entities"], cells,
                                           row["runs"], "  " + row["note"] if row["note"] else ""))
    print()
    print("Peak memory of a whole run on one PHP file (bytes of peak a byte of the file):")
    for name, m in memory:
        print("  %-44s %10d bytes %9.1f MB %7.1f%s" % (
            name, m["bytes"], m["peak"], m["peak"] * 1024 * 1024 / m["bytes"],
            "  " + m["note"] if m["note"] else ""))
    print()
    print("Goals of the importers:")
    low, high, times = IMPORTER_LINEAR
    for importer in IMPORTERS:
        name, layout = importer[0], "one file" if importer[4] else "spread"
        cases = {r["entities"]: r for r in rows if r["name"] == name and r["layout"] == layout}
        a, b = cases.get(low, {}), cases.get(high, {})
        goal = "%s (%s) linear: ms/entity at %d at most %g times %d's" % (name, layout, high,
                                                                         times, low)
        if "seconds" in a and "seconds" in b:
            ratio = (b["seconds"] / high) / (a["seconds"] / low)
            print("  %-7s %s: %.2f" % ("met" if ratio <= times else "missed", goal, ratio))
        else:
            print("  missed  %s: %s" % (goal, b.get("note") or a.get("note") or "not measured"))
    goal = "Propel schema.xml of %d tables, model pipeline under %g s" % (count, limit)
    if "seconds" in huge:
        print("  %-7s %s: %.1f s" % ("met" if huge["seconds"] < limit else "missed",
                                     goal, huge["seconds"]))
    else:
        print("  missed  %s: %s" % (goal, huge["note"]))
    for name, m in memory:
        per = m["peak"] * 1024 * 1024 / m["bytes"]
        failed = m["note"] and m["note"] != "the file skipped"
        print("  %-7s %s: peak at most %d bytes a source byte: %.1f%s" % (
            "missed" if failed or per > MEMORY_BYTES_PER_BYTE else "met", name,
            MEMORY_BYTES_PER_BYTE, per, " (" + m["note"] + ")" if failed else ""))
    yaml = [r for r in rows if r["name"] == "Doctrine 2 YAML"]
    measured = [r for r in yaml if "wall_per_cpu" in r]
    if measured:
        worst = max(measured, key=lambda r: r["wall_per_cpu"])
        print("  %-7s Doctrine 2 YAML wall time at most %g times the processor time: %.2f at %d" % (
            "met" if worst["wall_per_cpu"] <= WALL_PER_CPU and len(measured) == len(yaml)
            else "missed", WALL_PER_CPU, worst["wall_per_cpu"], worst["entities"]))
    else:
        print("  missed  Doctrine 2 YAML wall time at most %g times the processor time: not "
              "measured" % WALL_PER_CPU)


def measure_shape(build, work, shape, size):
    """Whole runs and the routing stage of runs with -verbose of one importer's application."""
    name, kind, orm, mvc = shape
    label = "%s-%d" % (kind or "benchgen", size)
    app = generate(build, kind, size, False, os.path.join(work, "shape-" + label))
    run_dir, env = run_folder(build, work, "shape-run-" + label)
    args = importer_args(app, orm, mvc, run_dir)
    whole, failed = [], False
    for _ in range(RUNS):
        elapsed, _, code = run_measured(args, run_dir, env)
        whole.append(elapsed)
        failed = failed or code != 0
    routes = [st["routes"] for st in (stage_times(args, run_dir, env) for _ in range(RUNS))
              if st and st.get("routes") is not None]
    shutil.rmtree(os.path.join(work, "shape-" + label), ignore_errors=True)
    return {"whole": statistics.median(whole), "failed": failed,
            "routes": statistics.median(routes) if routes else None}


def report_shapes(build, work):
    rows = {(shape[0], size): measure_shape(build, work, shape, size)
            for shape in SHAPES for size in SHAPE_SIZES}
    print()
    print("Every importer's generated application, whole runs and the routing stage (s), medians "
          "of %d runs each:" % RUNS)
    print("%-12s " % "importer" + " ".join("%9s %9s" % ("%d whole" % n, "route") for n in SHAPE_SIZES)
          + " %9s" % "exponent")
    low, high, most = ROUTING_EXPONENT
    exponents = {}
    for shape in SHAPES:
        cells = []
        for size in SHAPE_SIZES:
            r = rows[(shape[0], size)]
            cells.append("%9s %9s" % ("failed" if r["failed"] else "%.3f" % r["whole"],
                                      "%.3f" % r["routes"] if r["routes"] is not None else "-"))
        a, b = rows.get((shape[0], low), {}), rows.get((shape[0], high), {})
        if a.get("routes") and b.get("routes"):
            exponents[shape[0]] = math.log(b["routes"] / a["routes"]) / math.log(high / low)
        print("%-12s " % shape[0] + " ".join(cells) + " %9s" % (
            "n^%.2f" % exponents[shape[0]] if shape[0] in exponents else "-"))
    print()
    print("Goals of every importer's application:")
    largest = SHAPE_SIZES[-1]
    for shape in SHAPES:
        r = rows[(shape[0], largest)]
        print("  %-7s %s, %d entities whole under %g s: %s" % (
            "met" if not r["failed"] and r["whole"] < SHAPE_SECONDS else "missed", shape[0],
            largest, SHAPE_SECONDS, "failed" if r["failed"] else "%.2f s" % r["whole"]))
        k = exponents.get(shape[0])
        print("  %-7s %s, routing from %d to %d entities at most n^%g: %s" % (
            "met" if k is not None and k <= most else "missed", shape[0], low, high, most,
            "n^%.2f" % k if k is not None else "not measured"))


def load_average():
    try:
        with open("/proc/loadavg") as f:
            return " ".join(f.read().split()[:3])
    except OSError:
        return "unknown"


def main():
    args = sys.argv[1:]
    importers_only = bool(args) and args[0] == "--importers-only"
    shapes_only = bool(args) and args[0] == "--shapes-only"
    if importers_only or shapes_only:
        args = args[1:]
    if not args:
        print(__doc__.strip())
        return 1
    build = os.path.abspath(args[0])
    sizes = [int(s) for s in args[1:]] or [50, 200, 500, 2000, 5000]
    work = tempfile.mkdtemp(prefix="tolvi-benchmark-")
    try:
        if importers_only or shapes_only:
            load_before = load_average()
            warm(build, work)
            (report_importers if importers_only else report_shapes)(build, work)
            print()
            print("Load average (1, 5, 15 min): %s before, %s after; %d processors" %
                  (load_before, load_average(), os.cpu_count() or 0))
            return 0
        code = report(build, sizes, work)
        load_before = load_average()
        report_shapes(build, work)
        report_importers(build, work)
        print()
        print("Load average (1, 5, 15 min) over every importer's applications and pipelines: %s "
              "before, %s after" %
              (load_before, load_average()))
        return code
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
    phase_rows = [row for row in rows if row.get("phases")]
    if phase_rows:
        print()
        print("Routing phases (s), each summed over the rounds, medians of the %d runs of "
              "route (s):" % RUNS)
        print("%-46s " % "phase" + " ".join("%9d" % row["entities"] for row in phase_rows))
        for i, (name, _) in enumerate(phase_rows[0]["phases"]):
            print("%-46s " % name + " ".join("%9.3f" % row["phases"][i][1] for row in phase_rows))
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
                          "ends astray", "caption tabs crossed", "fans too long"],
                         [tg[0], tg[4], tg[5], tg[6], tg[7], tg[8],
                          tg[13] if len(tg) > 13 else 0]))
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
