#!/usr/bin/env bash
# Installs what is missing, builds the program in the same build folder as scripts/test.sh and
# draws the shipped sample application's data model in a fresh folder.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target tolvi tolvi-gfs

run=$(mktemp -d "${TMPDIR:-/tmp}/tolvi-sample-XXXXXX")
cp build/tolvi build/libtolvi-main.so build/Tolvi.gfs "$run/"
cd "$run"
./tolvi -import-project "$root/samples/acme-shop" -orm doctrine2 -mvc symfony2 \
    -export-image acme-shop.png
echo "$run/acme-shop.png"
