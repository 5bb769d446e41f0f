#!/usr/bin/env bash
# The start-up bar: the median wall time of `tolvi -help` over RUNS runs (after one warm-up
# run), printed with the spread and the load average. Fails only when the median is past
# LIMIT_MS, far above the 50 ms goal, so a loaded machine does not fail it.
# Usage: startup-bench.sh [TOLVI] [ARCHIVE] [RUNS] [LIMIT_MS] (build/tolvi, its Tolvi.gfs, 20, 250)
set -u
checkout=$(cd "$(dirname "$0")/.." && pwd)
tolvi=${1:-$checkout/build/tolvi}
archive=${2:-$(dirname "$tolvi")/Tolvi.gfs}
runs=${3:-20}
limit=${4:-250}
# shellcheck source=../tests/support/runharness.sh
. "$checkout/tests/support/runharness.sh"
harness_start "$tolvi" "$archive" tolvi-startup

run 0 -help
expect_line "Usage: tolvi input_command output_command modifiers"
times=()
for ((i = 0; i < runs; ++i)); do
    start=$EPOCHREALTIME
    ./tolvi -help >/dev/null 2>&1 || fail "tolvi -help failed on run $((i + 1))"
    end=$EPOCHREALTIME
    # Microseconds, from the shell's own clock: no process is started to read it.
    times+=($(((${end/./} - ${start/./}))))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
middle=$((runs / 2))
if ((runs % 2)); then
    median=${sorted[$middle]}
else
    median=$(((sorted[middle - 1] + sorted[middle]) / 2))
fi
ms() { printf '%d.%d' $(($1 / 1000)) $((($1 % 1000) / 100)); }
read -r load1 load5 load15 _ </proc/loadavg
echo "tolvi -help: median $(ms "$median") ms of $runs runs (min $(ms "${sorted[0]}")," \
    "max $(ms "${sorted[runs - 1]}") ms; goal 50 ms); load average $load1 $load5 $load15"
((median <= limit * 1000)) || fail "the median $(ms "$median") ms is past the bar of $limit ms"
