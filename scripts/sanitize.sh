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

# A report ends the process with an exit code of its own, which no test expects (tests of the
# built program expect 0 or 1), so a report never passes for an expected failure. Full
# unwinding on malloc, so a suppression can name a frame inside a library built without frame
# pointers.
report_exit=66
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:fast_unwind_on_malloc=0:exitcode=$report_exit"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=$report_exit"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitize-suppressions.txt:print_suppressions=0:exitcode=$report_exit"
export TOLVI_SANITIZER_EXIT=$report_exit

# Each kind of report must end a process with that code, or the runs below could not tell.
probe=build-sanitize/sanitizer-probe
cat >"$probe.cpp" <<'PROBE'
#include <climits>
#include <cstdlib>
#include <cstring>
int main(int argc, char** argv)
{
    volatile int big = INT_MAX;
    char* p = static_cast<char*>(std::malloc(8));
    std::memset(p, 0, 8);
    if (std::strcmp(argv[argc - 1], "memory") == 0)
        return p[8 + big % 2];
    if (std::strcmp(argv[argc - 1], "undefined") == 0)
        return big + argc;
    static char* volatile lost;
    lost = p;
    lost = nullptr;
    return 0;
}
PROBE
g++ $flags -O1 -o "$probe" "$probe.cpp"
for kind in memory undefined leak; do
    rc=0
    "$probe" "$kind" >/dev/null 2>&1 || rc=$?
    if [ "$rc" -ne "$report_exit" ]; then
        echo "a $kind report ended the probe with $rc, not $report_exit" >&2
        exit 1
    fi
done

ctest --test-dir build-sanitize "$jobs" --output-on-failure --timeout 600
