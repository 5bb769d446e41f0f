#!/usr/bin/env bash
# Runs a copy of the built program and its archive in a private folder with a private home, so
# runs never share an ini, logs or a working folder. Usage: runtolvi.sh TOLVI ARCHIVE CASE
set -u
tolvi=$1
archive=$2
case_name=$3

checkout=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvi-run-XXXXXX")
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

case "$case_name" in
help)
    run 0 -help
    expect_line "Usage: tolvi input_command output_command modifiers"
    expect_line "-self-test         : validate tovli functions (generates test models)"
    ;;
self-check)
    run 0 -self-check
    ;;
self-test)
    run 0 -self-test
    expect_line "Self test complete."
    for image in diagram-with-borders.png diagram-without-borders.png; do
        [ -s "$image" ] || fail "no image $image"
        [ "$(head -c 8 "$image" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
            fail "$image is no PNG file"
    done
    ;;
xslt)
    printf '%s' '<list><item>a</item><item>b</item></list>' >in.xml
    printf '%s' '<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">' \
        '<xsl:output method="text"/><xsl:template match="/">' \
        '<xsl:for-each select="//item"><xsl:value-of select="."/>;</xsl:for-each>' \
        '</xsl:template></xsl:stylesheet>' >list.xsl
    run 0 -xslt "file://$work/list.xsl" in.xml out.txt
    expect_line "XSLT  = $work/list.xsl"
    [ "$(cat out.txt)" = "a;b;" ] || fail "the transformation wrote [$(cat out.txt)]"
    run 1 -xslt list.xsl missing.xml out.txt
    expect_line "Incorrect input XML file [missing.xml]"
    run 1 -xslt list.xsl in.xml
    expect_line "Incorrect number of parameters! (required 3)"
    ;;
import-doctrine)
    # The README's sample, the Doctrine 1 fixture, and a mapping file that does not parse.
    run 0 -import-project "$checkout/samples/acme-shop" -orm doctrine2 -mvc symfony2 -export-image sample.png
    run 0 -import-project "$checkout/tests/data/import/doctrine1" -orm doctrine -mvc symfony -export-image doctrine1.png
    for image in sample.png doctrine1.png; do
        [ "$(head -c 8 "$image" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
            fail "$image is no PNG file"
    done
    run 1 -import-project "$checkout/tests/data/import/doctrine2-yaml-broken" -orm doctrine2 -export-image broken.png
    expect_line "Broken.orm.yml"
    [ ! -e broken.png ] || fail "a failed import drew broken.png"
    ;;
no-archive)
    rm Tolvi.gfs
    for arguments in "-help" "-self-check" "-self-test" "-xslt list.xsl in.xml out.txt"; do
        # shellcheck disable=SC2086
        run 1 $arguments
        expect_line "*** Unhandled Quenta exception"
        expect_line "Can't find GFS file [Tolvi.gfs] at any know data path"
    done
    ;;
*)
    echo "unknown case $case_name"
    exit 2
    ;;
esac
# The ini goes beside the executable, which is this run's own folder.
[ -f tolvi.ini ] || fail "no tolvi.ini beside the executable"
grep -q '^InstalledVersion=1.0.2.18$' tolvi.ini || fail "tolvi.ini holds no InstalledVersion"
echo "PASSED: $case_name"
