#!/usr/bin/env bash
# The built program's command paths, each run in a private folder with a private home.
# Usage: runtolvi.sh TOLVI ARCHIVE CASE
set -u
tolvi=$1
archive=$2
case_name=$3

checkout=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../support/runharness.sh
. "$checkout/tests/support/runharness.sh"
harness_start "$tolvi" "$archive" tolvi-run

# check_image IMAGE OPTIONS...: the image as checkimage.py sees it from outside.
check_image() {
    python3 "$checkout/tests/TolviApplication/checkimage.py" "$@" >check.txt 2>&1 ||
        fail "$(cat check.txt)"
}
sample="$checkout/samples/acme-shop"
banners="$checkout/data/banner"

case "$case_name" in
help)
    run 0 -help
    expect_line "Usage: tolvi input_command output_command modifiers"
    expect_line "-self-test         : validate tovli functions (generates test models)"
    # No web address is configured in this build: no line points nowhere.
    ! grep -qF "More information about tolvi" output.txt || fail "a help line without its address"
    ;;
self-check)
    run 0 -self-check
    ;;
self-test)
    run 0 -self-test
    expect_line "Self test complete."
    for image in diagram-with-borders.png diagram-without-borders.png; do
        expect_png "$image"
    done
    check_image diagram-with-borders.png --size 1001x1001 --tables 2
    check_image diagram-without-borders.png --size 1001x1001 --tables 2 --no-border
    ;;
sample)
    # The README's run, with the progress lines of the import and the diagram's loader; the
    # image has the diagram's size, one table for each entity the loader read, and the banner
    # of the first run.
    mkdir out
    run 0 -verbose -import-project "$sample" -orm doctrine2 -mvc symfony2 -export-image out/acme.png
    for line in "Importing doctrine2+symfony2 project from directory:" "Scanning for files..." \
        "Found [13] schema files to import." "Reading [$sample/src/Acme/ShopBundle/Entity/Order.php]" \
        "Imported [13] of [13] schema files" "Loading module [AcmeShopBundle]" \
        "Loading entity [product_tag]" "Generating model diagram..." \
        "Loading diagram objects [ENTITY]" "Loading diagram objects [INHERITANCE]" \
        "Rearranging diagram objects" "Planning the lines' routes" \
        "Creating image from model diagram..."; do
        expect_line "$line"
    done
    ! grep -qF "{{" output.txt || fail "a dynamic word's mark reached the output"
    # The route plan's phases, each on a line of its own as it ends, between the plan's line and
    # the image's: the one before the rounds, those of the first round, the one after them.
    for line in "Routing: collecting the boxes: " "Routing: laying the first routes, round 1: " \
        "Routing: separating crowded lines, round 1: " \
        "Routing: moving the tables and setting the routes: "; do
        expect_count 1 "$line" output.txt
    done
    phases=$(sed -n "/^Planning the lines' routes\$/,/^Creating image from model diagram/p" output.txt |
        grep -c '^Routing: ')
    [ "$phases" -eq "$(grep -c '^Routing: ' output.txt)" ] || fail "routing phases outside the plan"
    ! grep '^Routing: ' output.txt | grep -qvE '^Routing: [a-z ]+(, round [0-9]+)?: [0-9]+\.[0-9]{3} s$' ||
        fail "a routing phase's line out of form"
    entities=$(grep -c '^Loading entity \[' output.txt)
    [ "$entities" -eq 14 ] || fail "the loader read $entities entities, not the sample's 14"
    check_image out/acme.png --tables "$entities" --banner "$banners/modelBannerTolvi.png"
    # Without -verbose the progress stays quiet; each export takes the other banner.
    run 0 -import-project "$sample" -orm doctrine2 -mvc symfony2 -export-image out/second.png
    ! grep -qF "Reading [" output.txt || fail "progress lines without -verbose"
    ! grep -qF "Routing: " output.txt || fail "routing phases without -verbose"
    expect_line "Creating image from model diagram..."
    check_image out/second.png --tables 14 --banner "$banners/modelBannerTbla.png"
    run 0 -import-project "$sample" -orm doctrine2 -export-image out/third.PNG -without-border
    check_image out/third.PNG --tables 14 --banner "$banners/modelBannerTolvi.png" --no-border
    grep -q '^runCount=3$' tolvi.ini || fail "tolvi.ini does not count three runs"
    ;;
failures)
    # Each ends with 1, says why in one line and draws nothing.
    : >file
    mkdir out
    expect_failure() {
        local line=$1 image=$2
        shift 2
        run 1 "$@"
        expect_line "$line"
        [ ! -e "$image" ] || fail "the failed run tolvi $* drew $image"
    }
    expect_failure "Orm type [hibernate] doesn't exists" out/a.png \
        -import-project "$sample" -orm hibernate -export-image out/a.png
    expect_failure "Can't find directory [$PWD/missing]" out/b.png \
        -import-project "$PWD/missing" -orm doctrine2 -export-image out/b.png
    expect_failure "Error: Unsupported image extension \`.jpg\`. Only png formats are supported" \
        out/c.jpg -import-project "$sample" -orm doctrine2 -export-image out/c.jpg
    expect_failure "Error: Unsupported image extension \`\`. Only png formats are supported" \
        out/d -import-project "$sample" -orm doctrine2 -export-image out/d
    expect_failure "Can't write image file [file/e.png]: Not a directory" file/e.png \
        -import-project "$sample" -orm doctrine2 -export-image file/e.png
    expect_failure "Can't write image file [missing/f.png]: the folder does not exist" missing/f.png \
        -import-project "$sample" -orm doctrine2 -export-image missing/f.png
    if [ "$(id -u)" -ne 0 ]; then
        mkdir -m 500 locked
        expect_failure "Can't write image file [locked/g.png]: Permission denied" locked/g.png \
            -import-project "$sample" -orm doctrine2 -export-image locked/g.png
    fi
    # An output path that is no regular file is refused and stays as it was; a link to a
    # regular file replaces that file and stays a link.
    mkfifo pipe.png
    ln -s nowhere/i.png dangling.png
    refused() {
        local path=$1 reason=$2 before
        before=$(stat -c '%F %a %t:%T' "$path")
        run 1 -import-project "$sample" -orm doctrine2 -export-image "$path"
        expect_line "Can't write image file [$path]: $reason"
        [ "$(stat -c '%F %a %t:%T' "$path")" = "$before" ] || fail "the run changed $path"
    }
    refused pipe.png "not a regular file (a FIFO)"
    refused dangling.png "the link's target does not exist"
    if [ "$(id -u)" -eq 0 ] && mknod node c 1 3 2>/dev/null; then
        ln -s node device.png
        refused device.png "not a regular file (a character device)"
        [ -c node ] || fail "the device node was replaced"
    fi
    : >real.png
    ln -s real.png linked.png
    run 0 -import-project "$sample" -orm doctrine2 -export-image linked.png
    [ -L linked.png ] || fail "the link to the image was replaced"
    expect_png real.png
    [ -z "$(ls -A | grep '^\.tolvi-')" ] || fail "partial files left: $(ls -A | grep '^\.tolvi-')"
    expect_failure "Error: Missing \`orm\` argument. Check help for more info." out/h.png \
        -import-project "$sample" -export-image out/h.png
    [ -z "$(ls out)" ] || fail "failed runs left $(ls out)"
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
    # An output that is no regular file, or has no folder, is refused in one line on standard
    # error and stays as it was.
    : >file
    mkdir folder.txt
    mkfifo pipe.txt
    ln -s /dev/null device.txt
    ln -s nowhere/gone.txt dangling.txt
    python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' socket.txt
    while IFS='|' read -r output reason; do
        before=$(stat -c '%F %a %t:%T' "$output" 2>/dev/null)
        run_apart 1 -xslt list.xsl in.xml "$output"
        [ "$(cat stderr.txt)" = "Can't write file [$output]: $reason" ] ||
            fail "tolvi -xslt to $output: [$(cat stderr.txt)]"
        [ "$(stat -c '%F %a %t:%T' "$output" 2>/dev/null)" = "$before" ] ||
            fail "the transformation changed $output"
    done <<'CASES'
missing/out.txt|the folder does not exist
file/out.txt|Not a directory
folder.txt|not a regular file (a folder)
pipe.txt|not a regular file (a FIFO)
device.txt|not a regular file (a character device)
socket.txt|not a regular file (a socket)
dangling.txt|the link's target does not exist
CASES
    [ -z "$(ls -A | grep '^\.tolvi-')" ] || fail "partial files left: $(ls -A | grep '^\.tolvi-')"
    run 1 -xslt list.xsl in.xml
    expect_line "Incorrect number of parameters! (required 3)"
    ;;
import-doctrine)
    # The README's sample, the fixtures of every syntax, and a mapping file that does not parse.
    run 0 -import-project "$checkout/samples/acme-shop" -orm doctrine2 -mvc symfony2 -export-image sample.png
    for syntax in annotations yaml xml; do
        run 0 -import-project "$checkout/tests/data/import/doctrine2-$syntax" -orm doctrine2 -mvc symfony2 \
            -export-image "doctrine2-$syntax.png"
    done
    run 0 -import-project "$checkout/tests/data/import/doctrine1" -orm doctrine -mvc symfony -export-image doctrine1.png
    for image in sample.png doctrine2-annotations.png doctrine2-yaml.png doctrine2-xml.png doctrine1.png; do
        expect_png "$image"
    done
    # The mapping file that does not parse is skipped with its line; the good one is drawn.
    run 0 -import-project "$checkout/tests/data/import/doctrine2-yaml-broken" -orm doctrine2 -export-image broken.png
    expect_line "Skipping [$checkout/tests/data/import/doctrine2-yaml-broken/config/doctrine/Broken.orm.yml]: Error parsing YAML document. Error: yaml-cpp: error at line 5, column 1: end of sequence flow not found"
    expect_png broken.png
    ;;
import-cakephp)
    # With -verbose and without, the warnings are on standard error, each once, and only there;
    # the progress lines are on standard output with -verbose only.
    app="$checkout/tests/data/import/cakephp"
    warnings="Leaving out Address::\$hasMany['Phone']['order'] of [$app/app/Model/Address.php]: its value can't be read (self::ORDER)
CakePHP model [Address]: hasMany [Phone] names the class [Phone], which is no model; left out
Skipping [$app/app/Model/Broken.php]: Program parser error, can't find [*/] (line 5)"
    for verbose in -verbose ""; do
        # shellcheck disable=SC2086
        run_apart 0 -import-project "$app" -orm cakephp -mvc other -export-image out.png $verbose
        [ "$(cat stderr.txt)" = "$warnings" ] || fail "standard error with [$verbose] reads [$(cat stderr.txt)]"
        expect_count 0 "Leaving out" stdout.txt
        expect_count 0 "which is no model" stdout.txt
        expect_count 1 "Read [16] files, skipped [1], [3] warnings." stdout.txt
        expect_count "$([ -n "$verbose" ] && echo 1 || echo 0)" "Imported [16] of [17] schema files" stdout.txt
        expect_count "$([ -n "$verbose" ] && echo 1 || echo 0)" "Routing: moving the tables and setting the routes: " stdout.txt
        expect_png out.png
    done
    ;;
import-unusable)
    # Files that do not parse among good ones: one warning each on standard error, the good
    # entities drawn, the counts on standard output, and no crash dump for the failures.
    app="$checkout/tests/data/import/doctrine2-unusable"
    run_apart 0 -import-project "$app" -orm doctrine2 -export-image unusable.png
    for file in config/doctrine/Archive.orm.xml config/doctrine/Legacy.orm.yml src/Entity/Draft.php; do
        expect_count 1 "Skipping [$app/$file]: " stderr.txt
    done
    expect_count 1 "(line 8)" stderr.txt
    expect_count 3 "Skipping [" stderr.txt
    expect_count 0 "Skipping [" stdout.txt
    expect_count 1 "Read [2] files, skipped [3], [3] warnings." stdout.txt
    expect_png unusable.png
    check_image unusable.png --tables 2
    expect_no_crash_dump
    # Files that can't be read whole, made here: each skipped at once with its warning. Root
    # reads a file of mode 000, so the run goes without that right.
    cp -r "$checkout/tests/data/import/doctrine2-pair" app
    ln -s /dev/zero app/src/Entity/Zero.orm.yml
    mkfifo app/src/Entity/Pipe.orm.yml
    cp app/src/Entity/Target.php app/src/Entity/Secret.php
    chmod 000 app/src/Entity/Secret.php
    head -c 5000 /dev/zero | tr '\0' ' ' >app/src/Entity/Big.php
    printf '[cfg]\nimport\\max-file-size=4096\n' >tolvi.ini
    as_user="timeout 60"
    [ "$(id -u)" -ne 0 ] || as_user="$as_user setpriv --bounding-set=-dac_override,-dac_read_search"
    run_apart 0 -import-project "$work/app" -orm doctrine2 -export-image special.png
    as_user=
    expect_count 1 "Skipping [$work/app/src/Entity/Zero.orm.yml]: it is a device, not a regular file" stderr.txt
    expect_count 1 "Skipping [$work/app/src/Entity/Pipe.orm.yml]: it is a FIFO, not a regular file" stderr.txt
    expect_count 1 "Skipping [$work/app/src/Entity/Secret.php]: it can't be read: Permission denied" stderr.txt
    expect_count 1 "Skipping [$work/app/src/Entity/Big.php]: it holds 5000 bytes, more than the limit of 4096" stderr.txt
    expect_count 4 "Skipping [" stderr.txt
    expect_count 1 "Read [2] files, skipped [4], [4] warnings." stdout.txt
    check_image special.png --tables 2
    chmod 600 app/src/Entity/Secret.php
    expect_no_crash_dump
    ;;
import-nothing)
    # Nothing mapped that is read: exit 1, one message naming the folder and the ORM (and the
    # attributes that are not read), no image, no crash dump.
    app="$checkout/tests/data/import/doctrine2-attributes"
    run_apart 1 -import-project "$app" -orm doctrine2 -export-image attributes.png
    expect_count 1 "Error: No mapped class was found in [$app] for the ORM framework [doctrine2]; no image is written. [2] files map their classes with PHP 8 attributes (#[ORM\\Entity], #[Entity]), which are not read" stderr.txt
    # Before it, the warning of each file skipped; the message is the last line.
    expect_count 2 "]: it is mapped with PHP 8 attributes, which are not read" stderr.txt
    [ "$(wc -l <stderr.txt)" -eq 3 ] || fail "more than the two warnings and the message on standard error"
    tail -n 1 stderr.txt | grep -qF "Error: No mapped class was found" || fail "the message is not the last line"
    [ ! -e attributes.png ] || fail "an import of nothing drew attributes.png"
    expect_no_crash_dump
    mkdir empty
    run_apart 1 -import-project "$work/empty" -orm propel -export-image empty.png
    [ "$(cat stderr.txt)" = "Error: No mapped class was found in [$work/empty] for the ORM framework [propel]; no image is written." ] ||
        fail "the message of an empty folder is [$(cat stderr.txt)]"
    [ ! -e empty.png ] || fail "an import of nothing drew empty.png"
    # A failure that reaches the top of the run: one line on standard error, its banner with
    # -verbose; no dump either way.
    run_apart 1 -import-project "$work/missing" -orm doctrine2 -export-image missing.png
    [ "$(cat stderr.txt)" = "Can't find directory [$work/missing]: No such file or directory" ] ||
        fail "the failure reads [$(cat stderr.txt)]"
    expect_no_crash_dump
    run_apart 1 -import-project "$work/missing" -orm doctrine2 -export-image missing.png -verbose
    expect_count 1 "*** Unhandled Quenta exception" stderr.txt
    expect_count 1 "Can't find directory [$work/missing]" stderr.txt
    expect_count 0 "*** Unhandled" stdout.txt
    expect_no_crash_dump
    ;;
options)
    # An option that no command takes ends the run, in one line naming it; nothing is drawn.
    mkdir out
    for option in -hepl --expot-image -orm=doctrine2; do
        run_apart 1 -import-project "$sample" -orm doctrine2 -export-image out/a.png "$option"
        [ "$(cat stderr.txt)" = "Error: Unknown option \`$option\`. Check help for more info." ] ||
            fail "the refusal of $option reads [$(cat stderr.txt)]"
        expect_count 0 "Error" stdout.txt
    done
    [ -z "$(ls out)" ] || fail "a run with an unknown option drew $(ls out)"
    run 0 --HELP -Verbose
    # An option without a value may come again: it says the same twice.
    run 0 -help -verbose -help -verbose
    expect_line "Usage: tolvi input_command output_command modifiers"
    # No release service is configured in this build: the update says so and ends.
    run 0 -application-update
    expect_line "No release service is configured: updates can't be checked."
    ;;
arguments)
    # Each bad command line: its one line on standard error, no error and no import on
    # standard output, exit 1, nothing written; all found before the import.
    : >file
    mkdir out dir.png locked
    chmod 000 locked
    mkfifo fifo.png
    ln -s gone.png dangling.png
    # Root lists any folder; each run goes without that right.
    as_user=
    [ "$(id -u)" -ne 0 ] || as_user="setpriv --bounding-set=-dac_override,-dac_read_search"
    while IFS='|' read -r arguments line; do
        arguments=${arguments//@sample/$sample}
        arguments=${arguments//@work/$work}
        line=${line//@work/$work}
        # shellcheck disable=SC2086
        run_apart 1 $arguments
        [ "$(cat stderr.txt)" = "$line" ] || fail "tolvi $arguments: [$(cat stderr.txt)], not [$line]"
        expect_count 0 "Error" stdout.txt
        expect_count 0 "Importing" stdout.txt
        [ -z "$(ls out)" ] || fail "tolvi $arguments wrote $(ls out)"
    done <<'CASES'
-hepl -import-project @sample|Error: Unknown option `-hepl`. Check help for more info.
-verbose|Error: Missing `import-project` parameter with directory to your project.
-import-project @sample -export-image out/a.png|Error: Missing `orm` argument. Check help for more info.
-import-project @sample -orm doctrine2|Error: Missing `export-image` parameter with path to out image.
-import-project @sample -orm doctrine2 -export-image out/a.jpg|Error: Unsupported image extension `.jpg`. Only png formats are supported
-import-project @sample -orm doctrine2 -export-image out/a|Error: Unsupported image extension ``. Only png formats are supported
-import-project @sample -orm hibernate -export-image out/a.png|Unknown ORM type.Orm type [hibernate] doesn't exists
-import-project @sample -orm doctrine2 -mvc rails -export-image out/a.png|Unknown MVC type. Mvc type [rails] doesn't exists
-import-project @work/missing -orm doctrine2 -export-image out/a.png|Can't find directory [@work/missing]: No such file or directory
-import-project @work/file -orm doctrine2 -export-image out/a.png|Can't find directory [@work/file]: Not a directory
-import-project @work/locked -orm doctrine2 -export-image out/a.png|Can't read directory [@work/locked]: Permission denied
-import-project @sample -orm doctrine2 -export-image missing/a.png|Can't write image file [missing/a.png]: the folder does not exist
-import-project @sample -orm doctrine2 -export-image file/a.png|Can't write image file [file/a.png]: Not a directory
-import-project @sample -orm doctrine2 -export-image dir.png|Can't write image file [dir.png]: not a regular file (a folder)
-import-project @sample -orm doctrine2 -export-image locked/a.png|Can't write image file [locked/a.png]: Permission denied
-import-project @sample -orm doctrine2 -export-image fifo.png|Can't write image file [fifo.png]: not a regular file (a FIFO)
-import-project @sample -orm doctrine2 -export-image dangling.png|Can't write image file [dangling.png]: the link's target does not exist
-import-project @sample -orm doctrine2 -export-image out/a.png -export-image out/b.png|Error: Option `-export-image` is given more than once; it takes one value. Check help for more info.
-import-project @sample -orm doctrine2 -mvc symfony2 --MVC other -export-image out/a.png|Error: Option `--MVC` is given more than once; it takes one value. Check help for more info.
-import-project @sample -import-project @work -orm doctrine2 -export-image out/a.png|Error: Option `-import-project` is given more than once; it takes one value. Check help for more info.
-export-image out/a.png -export-image out/b.png -hepl|Error: Unknown option `-hepl`. Check help for more info.
CASES
    as_user=
    chmod 700 locked
    ;;
quiet-runtime)
    # Without a run-time folder (root in a container) the run neither warns about it nor makes
    # one in the temporary folder.
    unset XDG_RUNTIME_DIR
    mkdir tmp
    export TMPDIR="$work/tmp"
    run_apart 0 -import-project "$sample" -orm doctrine2 -export-image acme.png
    [ ! -s stderr.txt ] || fail "standard error holds [$(cat stderr.txt)]"
    [ -z "$(ls -A tmp)" ] || fail "the run left $(ls -A tmp) in its temporary folder"
    expect_png acme.png
    unset TMPDIR
    ;;
foreign-folder)
    # A folder whose name is no UTF-8, as names from other systems are: read from and drawn to.
    folder=$(printf 'out\351')
    mkdir "$folder"
    run 0 -import-project "$sample" -orm doctrine2 -export-image "$folder/acme.png"
    expect_png "$folder/acme.png"
    [ "$(ls -A "$folder")" = "acme.png" ] || fail "beside the image: $(ls -A "$folder")"
    ;;
interrupted)
    # Every temporary file of a run lies in one private folder, which goes when the run is
    # stopped; a start removes the folders of runs that are gone.
    mkdir tmp out
    export TMPDIR="$work/tmp"
    mkdir -m 700 tmp/tolvi-run-stale tmp/tolvi-run-alive
    : >tmp/tolvi-run-stale/left.xml
    echo "999999999 1" >tmp/tolvi-run-stale/.tolvi-run
    echo "$$ $(cut -d' ' -f22 "/proc/$$/stat")" >tmp/tolvi-run-alive/.tolvi-run
    for signal in TERM INT HUP; do
        # A background job of a script starts with SIGINT ignored, which the run respects.
        env --default-signal ./tolvi -import-project "$sample" -orm doctrine2 \
            -export-image out/a.png >output.txt 2>&1 &
        pid=$!
        # Until the run's own folder holds files of the import.
        for _ in $(seq 400); do
            own=$(ls -d tmp/tolvi-run-* 2>/dev/null | grep -v -e stale -e alive | head -1)
            [ -n "$own" ] && [ "$(ls -A "$own" | wc -l)" -gt 1 ] && break
            sleep 0.01
        done
        kill -"$signal" "$pid"
        wait "$pid"
        rc=$?
        [ "$rc" -eq $((128 + $(kill -l "$signal"))) ] || fail "SIG$signal: the run ended with $rc"
        [ "$(ls tmp)" = "tolvi-run-alive" ] || fail "after SIG$signal the temporary folder holds $(ls tmp)"
    done
    run 0 -import-project "$sample" -orm doctrine2 -export-image out/b.png
    [ "$(ls tmp)" = "tolvi-run-alive" ] || fail "after a run the temporary folder holds $(ls tmp)"
    unset TMPDIR
    ;;
readonly-home)
    # Neither settings nor logs can be written: the home's folders are files, and a folder
    # stands where the ini would be. Settings live in memory, and the run says so once. The
    # run-time folder named is the home, no folder now: the run leaves none in its temporary
    # folder instead.
    rm -rf "$HOME"
    : >"$HOME"
    mkdir tmp
    export TMPDIR="$work/tmp"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_STATE_HOME="$HOME/.local/state"
    mkdir tolvi.ini
    run 0 -help
    expect_line "Usage: tolvi input_command output_command modifiers"
    expect_line "Warning: settings file [$work/tolvi.ini] can't be written; settings are kept in memory for this run"
    [ "$(grep -c '^Warning:' output.txt)" -eq 1 ] || fail "more than one warning"
    run 0 -self-test
    expect_line "Self test complete."
    expect_png diagram-with-borders.png
    [ -z "$(ls -A tmp)" ] || fail "the runs left $(ls -A tmp) in their temporary folder"
    unset TMPDIR
    rmdir tolvi.ini
    echo "PASSED: $case_name"
    exit 0
    ;;
temporary-folder)
    # A system temporary folder that can't be used ends every run at once, in one line naming
    # it as TMPDIR does, with the system's reason; nothing is drawn.
    : >file
    mkdir -m 500 locked
    as_user=
    # Root writes into any folder; the runs go without that right.
    [ "$(id -u)" -ne 0 ] || as_user="setpriv --bounding-set=-dac_override,-dac_read_search"
    while IFS='|' read -r folder reason; do
        for arguments in "-help" "-xslt list.xsl in.xml out.txt" \
            "-import-project $sample -orm doctrine2 -export-image out.png"; do
            # shellcheck disable=SC2086
            TMPDIR="$work/$folder" run_apart 1 $arguments
            [ "$(cat stderr.txt)" = "Error: Can't use the temporary folder [$work/$folder]: $reason" ] ||
                fail "TMPDIR=$folder tolvi $arguments: [$(cat stderr.txt)]"
        done
        [ ! -e out.png ] || fail "a run without its temporary folder drew out.png"
    done <<'CASES'
missing|No such file or directory
file|Not a directory
file/below|Not a directory
locked|Permission denied
CASES
    as_user=
    [ -z "$(ls -A locked)" ] || fail "the runs left $(ls -A locked)"
    # A full disk, and a read-only one, in a private mount namespace where that is allowed: the
    # import fails in the same one line, and the folder is left empty.
    mkdir small
    if unshare -m mount -t tmpfs -o size=8k tmpfs small 2>/dev/null; then
        for options in size=8k ro,size=8k; do
            unshare -m bash -c 'mount -t tmpfs -o "$1" tmpfs small &&
                TMPDIR="$PWD/small" ./tolvi -import-project "$2" -orm doctrine2 \
                    -export-image out.png >stdout.txt 2>stderr.txt
                echo $? >rc.txt; ls -A small >left.txt' _ "$options" "$sample"
            reason="No space left on device"
            [ "$options" = "size=8k" ] || reason="Read-only file system"
            [ "$(cat rc.txt)" = 1 ] || fail "tolvi with a tmpfs of $options ended with $(cat rc.txt)"
            [ "$(cat stderr.txt)" = "Error: Can't use the temporary folder [$work/small]: $reason" ] ||
                fail "tolvi with a tmpfs of $options: [$(cat stderr.txt)]"
            [ ! -s left.txt ] || fail "the run left $(cat left.txt) in its temporary folder"
            [ ! -e out.png ] || fail "a run without room drew out.png"
        done
    else
        echo "no mount namespace here: the full and the read-only disk are not tried"
    fi
    # No run got as far as its settings.
    echo "PASSED: $case_name"
    exit 0
    ;;
empty-environment)
    # With HOME and every XDG variable unset, as a service or env -i starts the program, the
    # per-user folders come from the password database's home; without a home there, crash dumps
    # are off, said once, and nothing is made at the root folder. Each run is in a private mount
    # namespace whose home and password database are this test's own.
    if ! unshare -m true 2>/dev/null; then
        echo "no mount namespace here: the empty environment is not tried"
        echo "PASSED: $case_name"
        exit 0
    fi
    home=$(getent passwd "$(id -u)" | cut -d: -f6)
    [ -d /.local ] && had_local=1 || had_local=0
    mkdir fakehome out
    grep -v "^[^:]*:[^:]*:$(id -u):" /etc/passwd >passwd
    printf 'passwd: files\ngroup: files\n' >nsswitch.conf
    # TMPDIR and the sanitizers' settings, when set, go along: without them a report would pass
    # unnoticed.
    : >kept.txt
    for name in TMPDIR ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
        [ -z "${!name:-}" ] || echo "$name=${!name}" >>kept.txt
    done
    # empty_run BIND_MOUNTS...: the import with nothing in its environment but TMPDIR.
    empty_run() {
        unshare -m bash -c 'while [ $# -gt 3 ]; do mount --bind "$1" "$2" || exit 9; shift 2; done
            mapfile -t kept <kept.txt
            env -i "${kept[@]}" ./tolvi -import-project "$1" -orm doctrine2 -mvc symfony2 \
                -export-image "$2" >stdout.txt 2>stderr.txt
            echo $? >"$3"' _ "$@" "$sample" "$work/out/acme.png" rc.txt
        cat stdout.txt stderr.txt >output.txt
        [ "$(cat rc.txt)" = 0 ] || fail "the run in an empty environment ended with $(cat rc.txt)"
        expect_png out/acme.png
        rm out/acme.png
        [ "$had_local" = 1 ] || [ ! -e /.local ] || fail "the run made /.local"
    }
    if [ -n "$home" ] && [ "$home" != / ] && [ -d "$home" ]; then
        empty_run "$work/fakehome" "$home"
        [ ! -s stderr.txt ] || fail "standard error holds [$(cat stderr.txt)]"
        [ -d fakehome/.local/state/Tolvi/CrashReports ] ||
            fail "no crash-report folder in the home of the password database: $(find fakehome)"
    fi
    empty_run "$work/passwd" /etc/passwd "$work/nsswitch.conf" /etc/nsswitch.conf
    [ "$(cat stderr.txt)" = "Warning: no home folder is known (HOME is unset and the user has none in the password database); crash dumps are off" ] ||
        fail "without a home: [$(cat stderr.txt)]"
    ;;
settings-not-ini)
    # An ini that the settings can't read stays as it is: one warning on standard error, the
    # run goes on with its settings in memory.
    warning="Warning: settings file [$work/tolvi.ini] is not ini text, so it is left as it is; settings are kept in memory for this run"
    while IFS='|' read -r text arguments; do
        printf %b "$text" >tolvi.ini
        cp tolvi.ini before.ini
        arguments=${arguments//@sample/$sample}
        # shellcheck disable=SC2086
        run_apart 0 $arguments
        [ "$(cat stderr.txt)" = "$warning" ] || fail "tolvi.ini [$text]: [$(cat stderr.txt)]"
        expect_count 0 "settings" stdout.txt
        cmp -s before.ini tolvi.ini || fail "the run changed tolvi.ini [$text]"
    done <<'CASES'
just some text\n|-help
[cfg\nx=1\n|-help
\x89PNG\r\n\x1a\n|-import-project @sample -orm doctrine2 -export-image out.png
CASES
    expect_png out.png
    echo "PASSED: $case_name"
    exit 0
    ;;
main-library)
    # The executable links only what the usage text needs; every other run is the library's.
    readelf -d tolvi | grep NEEDED >needed.txt || fail "readelf can't read tolvi"
    for library in libQt5Gui libQt5Network libQt5Script libsqlite3 libxml2 libxslt libcrypto++ \
        libyaml-cpp libminizip libcurl libsybdb; do
        ! grep -qF "[$library." needed.txt || fail "tolvi needs $library: $(cat needed.txt)"
    done
    mv libtolvi-main.so aside.so
    run 0 -help
    expect_line "Usage: tolvi input_command output_command modifiers"
    run 1 -hepl
    expect_line "Error: Unknown option \`-hepl\`. Check help for more info."
    run 1 -self-check
    expect_line "Error: Can't load the program library [$work/libtolvi-main.so]"
    run 1 -help -log
    expect_line "Error: Can't load the program library [$work/libtolvi-main.so]"
    mv aside.so libtolvi-main.so
    # Logging set in the settings takes the whole road, which writes its log; the usage run
    # writes none.
    logs="$HOME/.local/state/Tolvi/log"
    run 0 -help
    [ -z "$(ls -A "$logs" 2>/dev/null)" ] || fail "the usage run wrote $(ls "$logs")"
    printf '[cfg]\nsystem\\enable-file-logging=true\n' >>tolvi.ini
    run 0 -help
    expect_line "Usage: tolvi input_command output_command modifiers"
    grep -qF "Usage: tolvi input_command" "$logs"/*.log || fail "no log of the usage text in $logs"
    ;;
no-archive)
    rm Tolvi.gfs
    for arguments in "-help" "-self-check" "-self-test" "-xslt list.xsl in.xml out.txt" \
        "-import-project $sample -orm doctrine2 -export-image out.png"; do
        # shellcheck disable=SC2086
        run_apart 1 $arguments
        [ "$(cat stderr.txt)" = "Can't find GFS file [Tolvi.gfs] at any know data path; $work/Tolvi.gfs; $work/../Resources/Tolvi.gfs" ] ||
            fail "tolvi $arguments without its archive says [$(cat stderr.txt)]"
    done
    [ ! -e out.png ] || fail "a run without its archive drew out.png"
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
