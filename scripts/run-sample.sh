#!/usr/bin/env bash
# Installs what is missing, builds the program in the same build folder as scripts/test.sh and
# draws the shipped sample application's data model; only the image stays, and its path is
# printed.
# Usage: run-sample.sh [IMAGE.png]   (default: build/acme-shop.png in the checkout)
set -euo pipefail
image=${1:-}
# The image's path as the caller meant it, before the script leaves the caller's folder.
if [ -n "$image" ] && [ "${image#/}" = "$image" ]; then
    image="$(pwd)/$image"
fi
cd "$(dirname "$0")/.."
root=$(pwd)
[ -n "$image" ] || image="$root/build/acme-shop.png"
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target tolvi tolvi-gfs

# A copy of the program runs in a folder of its own, so its ini (written beside the executable)
# is no user's; the folder goes when the script ends, however it ends.
run=$(mktemp -d "${TMPDIR:-/tmp}/tolvi-sample-XXXXXX")
trap 'rm -rf "$run"' EXIT
cp build/tolvi build/libtolvi-main.so build/Tolvi.gfs "$run/"
"$run/tolvi" -import-project "$root/samples/acme-shop" -orm doctrine2 -mvc symfony2 \
    -export-image "$image"
echo "$image"
