#!/usr/bin/env python3
"""Checks that the fuzz build (scripts/fuzz.sh) compiles with clang-14, where only g++ builds
otherwise: a syntax-only pass over every translation unit that its targets and the archive tool
compile, with the commands of a clang configuration of fuzz/ (configured, never built). The
sources that the build generates (moc, resources, the project model) are read from the g++
build given, which has the same layout below it; warnings are left to the fuzz build. The
units of one target go through clang eight at a time (on 2 cores 2 minutes instead of 6).

    scripts/clang-syntax.py BUILD [JOBS]    BUILD: a finished g++ build of the checkout
"""
import concurrent.futures
import itertools
import json
import os
import shlex
import subprocess
import sys

COMPILER = "clang++-14"
# Units a batch.
BATCH = 8
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run(command, **options):
    return subprocess.run(command, check=True, text=True, **options)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.strip().splitlines()[-1].strip())
    build = os.path.abspath(sys.argv[1])
    jobs = int(sys.argv[2]) if len(sys.argv) == 3 else os.cpu_count()
    tree = os.path.join(build, "clang-syntax")
    run(["cmake", "-S", os.path.join(ROOT, "fuzz"), "-B", tree, "-G", "Ninja",
         "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DCMAKE_C_COMPILER=clang-14",
         "-DCMAKE_CXX_COMPILER=" + COMPILER, "-DTOLVI_USE_PCH=OFF",
         "-DTOLVI_WARNINGS_AS_ERRORS=OFF", "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON"],
        stdout=subprocess.DEVNULL)
    names = run(["bash", os.path.join(ROOT, "scripts", "fuzz.sh"), "list"],
                capture_output=True).stdout.split()
    targets = [name + "_fuzzer" for name in names] + ["tolvi-gfs"]
    inputs = run(["ninja", "-C", tree, "-t", "inputs"] + targets,
                 capture_output=True).stdout.split()
    # ninja names the inputs relative to its folder, the commands by absolute paths.
    wanted = {os.path.normpath(os.path.join(tree, path)) for path in inputs}

    # The main project's build folder lies at tolvi/ below the fuzz build's.
    nested = os.path.join(tree, "tolvi") + os.sep
    here = build + os.sep

    def moved(text):
        return text.replace(nested, here)

    with open(os.path.join(tree, "compile_commands.json")) as f:
        entries = json.load(f)
    # Units of one target share their flags: compiled in batches, they share the parse of the
    # headers; a batch that fails (two units' file-local names meeting) is checked in halves.
    groups = {}
    for entry in entries:
        source = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        if source not in wanted:
            continue
        args = shlex.split(entry["command"])
        flags = [args[0], "-fsyntax-only", "-w"]
        skip = False
        for arg in args[1:]:
            if skip:
                skip = False
            elif arg == "-o":
                skip = True
            elif arg != "-c" and os.path.normpath(os.path.join(entry["directory"], arg)) != source:
                flags.append(moved(arg))
        key = (moved(entry["directory"]), tuple(flags))
        # A unit of CMake's own batches (the generated model) stays a batch of its own.
        if source.endswith(".cxx"):
            key = key + (source,)
        groups.setdefault(key, []).append(moved(source))
    batches = os.path.join(tree, "batches")
    os.makedirs(batches, exist_ok=True)
    numbers = itertools.count()
    commands = []
    for (directory, flags, *_), units in groups.items():
        for start in range(0, len(units), BATCH):
            part = units[start:start + BATCH]
            if len(part) == 1:
                commands.append((part, list(flags) + [part[0]], directory))
                continue
            batch = os.path.join(batches, "batch-%d.cpp" % next(numbers))
            with open(batch, "w") as f:
                f.writelines('#include "%s"\n' % unit for unit in part)
            commands.append((part, list(flags) + [batch], directory))

    sources = {path for path in wanted if path.endswith((".c", ".cc", ".cpp", ".cxx"))}
    missing = sources - {os.path.normpath(os.path.join(e["directory"], e["file"]))
                         for e in entries}
    if missing:
        sys.exit("clang syntax check: no command for " + ", ".join(sorted(missing)))

    def compile(command, directory):
        os.makedirs(directory, exist_ok=True)
        done = subprocess.run(command, cwd=directory, capture_output=True, text=True)
        return done.returncode == 0, done.stderr

    def batch_command(flags, units):
        if len(units) == 1:
            return flags + [units[0]]
        batch = os.path.join(batches, "batch-%d.cpp" % next(numbers))
        with open(batch, "w") as f:
            f.writelines('#include "%s"\n' % unit for unit in units)
        return flags + [batch]

    def check_units(flags, units, directory):
        passed, errors = compile(batch_command(flags, units), directory)
        if passed:
            return []
        if len(units) == 1:
            return [(units[0], errors)]
        half = len(units) // 2
        return (check_units(flags, units[:half], directory)
                + check_units(flags, units[half:], directory))

    def check(item):
        units, command, directory = item
        passed, errors = compile(command, directory)
        if passed:
            return []
        if len(units) == 1:
            return [(units[0], errors)]
        half = len(units) // 2
        return [None] + (check_units(command[:-1], units[:half], directory)
                         + check_units(command[:-1], units[half:], directory))

    failed = []
    split = 0
    total = sum(len(units) for units, _, _ in commands)
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for failures in pool.map(check, commands):
            if failures and failures[0] is None:
                split += 1
                failures = failures[1:]
            for unit, errors in failures:
                failed.append(unit)
                sys.stderr.write(errors)
    if failed:
        sys.stderr.write("clang rejects %d of %d translation units of the fuzz build:\n%s\n"
                         % (len(failed), total, "\n".join(failed)))
        sys.exit(1)
    print("clang syntax check: %d translation units of the fuzz build in %d runs, %d batches "
          "checked in halves" % (total, len(commands), split))


if __name__ == "__main__":
    main()
