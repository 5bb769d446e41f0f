#!/usr/bin/env bash
# Runs two builds of the program on the same applications and compares what each import gave:
# the exit code, the messages (standard output and error), the project document the import
# wrote and the PNG. A change that should leave the import's results as they are is checked
# against a build of the branch it comes from.
#
# Usage: compare-import.sh BASE_BUILD NEW_BUILD [FOLDER:ORM[:MVC]...]
# Without applications it takes the sample, every import fixture and generated applications
# of every importer (500 entities; TOLVI_COMPARE_SIZES="500 2000" for others).
# Prints one line a case and exits 1 when any case differs; TOLVI_COMPARE_KEEP=1 keeps the
# runs' folders (in TMPDIR) to look at. TOLVI_COMPARE_PIXELS=1 compares the PNGs' pixels rather
# than their bytes, for a change to the PNG writer.
set -u
base=$(cd "$1" && pwd)
new=$(cd "$2" && pwd)
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/tolvi-compare-XXXXXX")
[ -n "${TOLVI_COMPARE_KEEP:-}" ] || trap 'rm -rf "$work"' EXIT
cc -shared -fPIC -O2 -o "$work/capture.so" "$root/scripts/capture-project.c" -ldl || exit 1

cases=("$@")
if [ ${#cases[@]} -eq 0 ]; then
    cases+=("$root/samples/acme-shop:doctrine2:symfony2")
    for fixture in "$root"/tests/data/import/*/; do
        name=$(basename "$fixture")
        case "$name" in
        cakephp*) cases+=("$fixture:cakephp") ;;
        doctrine1*) cases+=("$fixture:doctrine") ;;
        propel) cases+=("${fixture}shop:propel" "${fixture}broken:propel") ;;
        propel*) cases+=("$fixture:propel") ;;
        *) cases+=("$fixture:doctrine2:symfony2") ;;
        esac
    done
    for size in ${TOLVI_COMPARE_SIZES:-500}; do
        "$new/tools/tolvi-benchgen" "$size" "$work/gen-d2-$size" >/dev/null || exit 1
        cases+=("$work/gen-d2-$size/app:doctrine2:symfony2")
        for orm in doctrine propel cakephp; do
            python3 "$root/tools/ormgen.py" "$orm" "$size" "$work/gen-$orm-$size" >/dev/null || exit 1
            cases+=("$work/gen-$orm-$size:$orm")
        done
    done
fi

# run BUILD OUT FOLDER ORM MVC: one import and export in a private folder with a private home.
run() {
    local build=$1 out=$2 folder=$3 orm=$4 mvc=$5
    mkdir -p "$out/capture" "$out/tmp"
    mkdir -m 700 "$out/home"
    cp "$build/tolvi" "$build/libtolvi-main.so" "$build/Tolvi.gfs" "$out/"
    (
        cd "$out" || exit 1
        export HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_DATA_HOME="$out/home/.d"
        export XDG_CACHE_HOME="$out/home/.c" XDG_STATE_HOME="$out/home/.s" XDG_RUNTIME_DIR="$out/home"
        export TMPDIR="$out/tmp" LC_ALL=C.UTF-8 TZ=UTC QT_QPA_PLATFORM=offscreen
        export TOLVI_CAPTURE_DIR="$out/capture" LD_PRELOAD="$work/capture.so"
        # shellcheck disable=SC2046
        ./tolvi -import-project "$folder" -orm "$orm" $([ -n "$mvc" ] && echo -mvc "$mvc") \
            -export-image "$out/out.png" >"$out/stdout.txt" 2>"$out/stderr.txt"
        echo $? >"$out/rc"
    )
    rm -f "$out/tolvi" "$out/libtolvi-main.so" "$out/Tolvi.gfs"
}

status=0
n=0
for entry in "${cases[@]}"; do
    IFS=: read -r folder orm mvc <<<"$entry"
    folder=$(realpath "$folder")
    n=$((n + 1))
    run "$base" "$work/$n/base" "$folder" "$orm" "${mvc:-}"
    run "$new" "$work/$n/new" "$folder" "$orm" "${mvc:-}"
    differs=""
    for part in rc stdout.txt stderr.txt; do
        cmp -s "$work/$n/base/$part" "$work/$n/new/$part" || differs="$differs $part"
    done
    diff -r -q "$work/$n/base/capture" "$work/$n/new/capture" >/dev/null || differs="$differs project"
    if [ -e "$work/$n/base/out.png" ] || [ -e "$work/$n/new/out.png" ]; then
        if [ -n "${TOLVI_COMPARE_PIXELS:-}" ]; then
            python3 "$root/scripts/png-pixels.py" "$work/$n/base/out.png" "$work/$n/new/out.png" ||
                differs="$differs pixels"
        else
            cmp -s "$work/$n/base/out.png" "$work/$n/new/out.png" || differs="$differs png"
        fi
    fi
    projects=$(find "$work/$n/base/capture" -type f | wc -l)
    if [ -n "$differs" ]; then
        echo "DIFFERS ($differs ): $entry"
        for part in stdout.txt stderr.txt; do
            diff "$work/$n/base/$part" "$work/$n/new/$part" | head -10
        done
        status=1
    else
        echo "same (rc $(cat "$work/$n/base/rc"), $projects project file(s)): $entry"
    fi
    [ -n "${TOLVI_COMPARE_KEEP:-}" ] || rm -rf "${work:?}/$n"
done
exit $status
