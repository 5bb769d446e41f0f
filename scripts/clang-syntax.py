#!/usr/bin/env python3
"""Checks that the fuzz build (scripts/fuzz.sh) compiles with clang-14, where only g++ builds
otherwise: a syntax-only pass over every translation unit that its targets and the archive tool
compile, with the commands of a clang configuration of fuzz/ (configured, never built). The
sources that the build generates (moc, resources, the project model) are read from the g++
build given, which has the same layout below it; warnings are left to the fuzz build.

    scripts/clang-syntax.py BUILD [JOBS]    BUILD: a finished g++ build of the checkout
"""
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys

COMPILER = "clang++-14"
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
    commands = []
    for entry in entries:
        source = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        if source not in wanted:
            continue
        args = shlex.split(entry["command"])
        kept = [args[0], "-fsyntax-only", "-w"]
        skip = False
        for arg in args[1:]:
            if skip:
                skip = False
            elif arg == "-o":
                skip = True
            elif arg != "-c":
                kept.append(moved(arg))
        commands.append((moved(source), kept, moved(entry["directory"])))
    sources = {path for path in wanted if path.endswith((".c", ".cc", ".cpp", ".cxx"))}
    missing = sources - {os.path.normpath(os.path.join(e["directory"], e["file"]))
                         for e in entries}
    if missing:
        sys.exit("clang syntax check: no command for " + ", ".join(sorted(missing)))

    def check(item):
        source, command, directory = item
        os.makedirs(directory, exist_ok=True)
        done = subprocess.run(command, cwd=directory, capture_output=True, text=True)
        return source, done.returncode, done.stderr

    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for source, code, errors in pool.map(check, commands):
            if code != 0:
                failed.append(source)
                sys.stderr.write(errors)
    if failed:
        sys.stderr.write("clang rejects %d of %d translation units of the fuzz build:\n%s\n"
                         % (len(failed), len(commands), "\n".join(failed)))
        sys.exit(1)
    print("clang syntax check: %d translation units of the fuzz build" % len(commands))


if __name__ == "__main__":
    main()
