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
ctest --test-dir build -j"$(nproc)" --output-on-failure --timeout 300
tested=$(date +%s)
echo "Test wall time: $((tested - built)) s"
echo "Total wall time: $((tested - start)) s"
