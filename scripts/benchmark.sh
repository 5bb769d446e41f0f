#!/usr/bin/env bash
# Measures the whole tolvi process on generated Doctrine 2 applications of 50, 200, 500, 2,000
# and 5,000 entities beside Graphviz's dot on the same schemas, then every importer's model
# pipeline up to 20,000 entities, and prints the tables with the load average and the goals. Never
# fails on a missed goal: it reports.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
if ! command -v dot >/dev/null 2>&1; then
    echo "Installing: graphviz (benchmark only)"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends graphviz
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target tolvi tolvi-gfs tolvi-benchgen test_import
python3 scripts/benchmark.py build "$@"
# The rules of the lines at 2,000, 4,000 and 5,000 entities, asserted: a test CI leaves out.
echo
echo "Geometry at 2,000, 4,000 and 5,000 entities:"
# Routed with the allocator the program links, as the program routes: the executable links it.
allocator=$( (ldd build/tolvi build/libtolvi-main.so || true) |
    sed -n 's/.*=> *\([^ ]*libjemalloc[^ ]*\).*/\1/p' | head -n 1)
LD_PRELOAD=${allocator} build/tests/test_import --gtest_also_run_disabled_tests \
    --gtest_filter='DiagramGeometry.DISABLED_LargeGeneratedApplicationsShowOnlyTheirRelations' |
    grep -E '^\[( geometry |       OK |  FAILED  )\]' || true
