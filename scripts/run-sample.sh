#!/usr/bin/env bash
# Installs what is missing, builds the program in the same build folder as scripts/test.sh and
# runs it in a fresh folder: it imports the shipped sample application (samples/acme-shop, two
# Symfony 2 bundles mapped with Doctrine 2 annotations) and draws its ER diagram there.
set -euo pipefail
cd "$(dirname "$0")/.."
checkout=$(pwd)
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target tolvi

run=$(mktemp -d "${TMPDIR:-/tmp}/tolvi-sample-XXXXXX")
cp build/tolvi build/Tolvi.gfs "$run/"
cd "$run"
./tolvi -import-project "$checkout/samples/acme-shop" -orm doctrine2 -mvc symfony2 \
    -export-image acme-shop.png
echo "$run/acme-shop.png"
