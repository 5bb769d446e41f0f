#!/usr/bin/env bash
# The built program draws the same PNG bytes run after run and whatever the number of
# processors it shares its work out for (1, 2 and 8): the import's workers, the drawing's bands
# and the image writer's compressors all follow TOLVI_PROCESSORS.
# Usage: rundeterminism.sh TOLVI ARCHIVE BENCHGEN FIXTURES (FIXTURES is tests/data/import)
set -u
tolvi=$1
archive=$2
benchgen=$3
fixtures=$4

# shellcheck source=../support/runharness.sh
. "$(dirname "$0")/../support/runharness.sh"
harness_start "$tolvi" "$archive" tolvi-determinism

"$benchgen" 50 "$work/generated" >/dev/null || fail "the generator failed"

# draw NAME PROCESSORS ARGS...: the export into NAME-PROCESSORS.png, from a home of its own and
# without the ini beside the program, so that every run counts as the first and draws the same
# banner.
draw() {
    local name=$1 processors=$2
    shift 2
    rm -rf "$HOME" tolvi.ini
    mkdir -m 700 "$HOME"
    TOLVI_PROCESSORS=$processors run 0 -verbose "$@" -export-image "$name-$processors.png"
    expect_png "$name-$processors.png"
}

# same NAME ARGS...: drawn at 1, 2 and 8 processors and at 8 once more, byte for byte alike.
same() {
    local name=$1
    shift
    for processors in 1 2 8; do
        draw "$name" "$processors" "$@"
    done
    cp "$name-8.png" "$name-8-first.png"
    draw "$name" 8 "$@"
    cmp -s "$name-8-first.png" "$name-8.png" || fail "$name: two runs at 8 processors differ"
    for processors in 1 2; do
        cmp -s "$name-$processors.png" "$name-8.png" ||
            fail "$name: the image at $processors processors differs from the one at 8"
    done
}

same generated-50 -import-project "$work/generated/app" -orm doctrine2 -mvc symfony2
expect_line "Imported [50] of [50]"
same doctrine2-xml -import-project "$fixtures/doctrine2-xml" -orm doctrine2 -mvc symfony2
echo "passed: determinism"
