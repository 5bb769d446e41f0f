#!/usr/bin/env bash
# Installs what is missing, builds the program in the same build folder as scripts/test.sh and
# runs it in a fresh folder: the self-test draws its two sample diagrams there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target tolvi

run=$(mktemp -d "${TMPDIR:-/tmp}/tolvi-sample-XXXXXX")
cp build/tolvi build/Tolvi.gfs "$run/"
cd "$run"
./tolvi -self-test
for image in diagram-with-borders.png diagram-without-borders.png; do
    echo "$run/$image"
done
