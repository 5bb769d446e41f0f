#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize and runs
# the whole test suite; any memory error, undefined behaviour or leak fails the run.
# Usage: scripts/sanitize.sh [-jN]   (default: all cores)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:--j$(nproc)}"
root=$(pwd)

# Instrumented code draws false maybe-uninitialized warnings from g++; the normal build keeps
# warnings as errors.
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B build-sanitize -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
    -DTOLVI_USE_PCH=OFF -DTOLVI_WARNINGS_AS_ERRORS=OFF \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null

# The build runs test executables to list their cases; leaks are judged by the test run only.
ASAN_OPTIONS=detect_leaks=0 cmake --build build-sanitize "$jobs"

# Full unwinding on malloc, so a suppression can name a frame inside a library built without
# frame pointers.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:fast_unwind_on_malloc=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitize-suppressions.txt:print_suppressions=0"
ctest --test-dir build-sanitize "$jobs" --output-on-failure --timeout 600
