#!/usr/bin/env bash
# Installs what is missing, configures, builds with all cores and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
built=$(date +%s)
echo "Build wall time: $((built - start)) s"

# The suite runs as root in CI: it must leave the machine's device nodes as it found them.
nodes=(/dev/null /dev/zero /dev/full /dev/random /dev/urandom /dev/tty)
node_states() {
    local node
    for node in "${nodes[@]}"; do
        if [ -e "$node" ]; then
            stat -c '%n %F %a %u:%g %t:%T' "$node"
        else
            echo "$node missing"
        fi
    done
}
before=$(node_states)

# Every test's temporary folder lies in one private folder, removed whatever happens.
tests_tmp=$(mktemp -d "${TMPDIR:-/tmp}/tolvi-tests-XXXXXX")
trap 'rm -rf "$tests_tmp"' EXIT
status=0
TMPDIR=$tests_tmp ctest --test-dir build -j"$(nproc)" --output-on-failure --timeout 300 ||
    status=$?
tested=$(date +%s)

# Only scripts/fuzz.sh compiles with clang; this keeps a fresh clone's fuzz build building.
python3 scripts/clang-syntax.py build "$(nproc)" || status=1
checked=$(date +%s)

after=$(node_states)
if [ "$before" != "$after" ]; then
    while read -r line; do
        echo "The tests changed ${line%% *}: now ${line#* }" >&2
    done < <(comm -13 <(echo "$before" | sort) <(echo "$after" | sort))
    status=1
fi
echo "Test wall time: $((tested - built)) s"
echo "Clang syntax check wall time: $((checked - tested)) s"
echo "Total wall time: $((checked - start)) s"
exit "$status"
