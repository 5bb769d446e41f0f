#!/usr/bin/env bash
# The built program on an importer's fixture application, in a private folder with a private home:
# the import and the export of its diagram, end to end.
# Usage: runimport.sh TOLVI ARCHIVE FIXTURES CASE (FIXTURES is tests/data/import)
set -u
tolvi=$1
archive=$2
fixtures=$3
case_name=$4

# shellcheck source=../support/runharness.sh
. "$(dirname "$0")/../support/runharness.sh"
harness_start "$tolvi" "$archive" tolvi-import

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
    # The malformed schema is skipped with its warning on standard error; the valid one is drawn.
    broken="$fixtures/propel/broken"
    run 0 -import-project "$broken" -orm propel -export-image out.png
    expect_line "Skipping [$broken/lib/model/schema.xml]: XmlManipulator error: Couldn't find end of Start Tag column line 4 (line 5)"
    expect_line "Read [1] files, skipped [1], [1] warnings."
    expect_png out.png
    ;;
*)
    echo "unknown case $case_name"
    exit 2
    ;;
esac
echo "passed: $case_name"
