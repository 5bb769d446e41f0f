#!/usr/bin/env bash
# Runs a copy of the built program and its archive in a private folder with a private home on an
# importer's fixture application: the import and the export of its diagram, end to end.
# Usage: runimport.sh TOLVI ARCHIVE FIXTURES CASE (FIXTURES is tests/data/import)
set -u
tolvi=$1
archive=$2
fixtures=$3
case_name=$4

work=$(mktemp -d "${TMPDIR:-/tmp}/tolvi-import-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/home"
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache" XDG_STATE_HOME="$HOME/.local/state"
export XDG_RUNTIME_DIR="$HOME"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 TZ=UTC
cp "$tolvi" "$work/tolvi"
cp "$archive" "$work/Tolvi.gfs"
cd "$work"

fail() {
    echo "FAILED: $*"
    echo "--- output ---"
    cat output.txt
    exit 1
}
# run EXPECTED_RC ARGS...: the program's output goes to output.txt and is shown on failure.
run() {
    local expected=$1
    shift
    ./tolvi "$@" >output.txt 2>&1
    local rc=$?
    [ "$rc" -eq "$expected" ] || fail "tolvi $* ended with $rc instead of $expected"
}
expect_line() {
    grep -qF -- "$1" output.txt || fail "no line [$1]"
}
expect_png() {
    [ -s "$1" ] || fail "no image $1"
    [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
        fail "$1 is no PNG file"
}

case "$case_name" in
propel)
    shop="$fixtures/propel/shop"
    for mvc in "" symfony symfony2 other; do
        rm -f out.png
        # shellcheck disable=SC2046
        run 0 -verbose -import-project "$shop" -orm propel $([ -n "$mvc" ] && echo -mvc "$mvc") \
            -export-image out.png
        expect_line "Skipping [$shop/doc/schema.xml]: its root element is <schema>"
        expect_line "Found [2] schema files to import."
        expect_line "Imported [2] of [2] schema files"
        expect_png out.png
        ! grep -qF "/vendor/" output.txt || fail "the vendor folder was read"
    done
    ;;
propel-broken)
    broken="$fixtures/propel/broken"
    run 1 -import-project "$broken" -orm propel -export-image out.png
    expect_line "File: $broken/lib/model/schema.xml"
    [ ! -e out.png ] || fail "an image was written"
    ;;
*)
    echo "unknown case $case_name"
    exit 2
    ;;
esac
echo "passed: $case_name"
