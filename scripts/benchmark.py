#!/usr/bin/env python3
"""Runs tolvi and dot on generated applications and prints the timing table.

usage: benchmark.py BUILD_DIR [SIZES...]    (sizes default to 50 200 500)
"""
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
    return {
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
    print("%8s %10s %9s %13s %7s %9s %13s %11s" % (
        "entities", "tolvi (s)", "peak (MB)", "tolvi png", "aspect", "dot (s)", "dot png",
        "tolvi/dot"))
    goals = []
    for row in rows:
        png = row["png"]
        aspect = png[0] / png[1] if png and png[1] else float("nan")
        dot_png = row["dot_png"]
        ratio = row["tolvi"] / row["dot"] if row["dot"] > 0 else float("nan")
        print("%8d %10.3f %9.1f %13s %7.2f %9.3f %13s %11.2f" % (
            row["entities"], row["tolvi"], row["peak"],
            "%dx%d" % png if png else "failed", aspect, row["dot"],
            "%dx%d" % dot_png if dot_png else "-", ratio))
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
