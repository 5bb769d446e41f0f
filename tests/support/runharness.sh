# Sourced by the built-program tests: runs a copy of the program (the executable with its main
# library) and its archive in a private folder with a private home, so runs never share an ini,
# logs or a working folder. The platform is left for the program to choose, as a user's shell
# would.
# Usage: harness_start TOLVI ARCHIVE PREFIX; then run, run_apart, expect_line, expect_count,
# expect_png, expect_no_crash_dump, fail.
harness_start() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/$3-XXXXXX")
    trap 'rm -rf "$work"' EXIT
    mkdir -m 700 "$work/home"
    export HOME="$work/home"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
    export XDG_CACHE_HOME="$HOME/.cache" XDG_STATE_HOME="$HOME/.local/state"
    export XDG_RUNTIME_DIR="$HOME"
    unset QT_QPA_PLATFORM
    export LC_ALL=C.UTF-8 TZ=UTC
    cp "$1" "$work/tolvi"
    cp "$(dirname "$1")/libtolvi-main.so" "$work/"
    cp "$2" "$work/Tolvi.gfs"
    cd "$work" || exit 1
}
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
    # Under the sanitizers a report has an exit code of its own.
    if [ -n "${TOLVI_SANITIZER_EXIT:-}" ] && [ "$rc" -eq "$TOLVI_SANITIZER_EXIT" ]; then
        fail "tolvi $* ended with a sanitizer report (exit code $rc)"
    fi
    [ "$rc" -eq "$expected" ] || fail "tolvi $* ended with $rc instead of $expected"
}
# run_apart EXPECTED_RC ARGS...: as run, with standard output in stdout.txt and standard error
# in stderr.txt as well; $as_user, when set, is the command that runs the program.
run_apart() {
    local expected=$1
    shift
    ${as_user:-} ./tolvi "$@" >stdout.txt 2>stderr.txt
    local rc=$?
    cat stdout.txt stderr.txt >output.txt
    [ "$rc" -eq "$expected" ] || fail "tolvi $* ended with $rc instead of $expected"
}
# expect_count COUNT TEXT FILE: the text is on exactly COUNT lines of the file.
expect_count() {
    local found
    found=$(grep -cF -- "$2" "$3")
    [ "$found" -eq "$1" ] || fail "[$2] is on $found lines of $3, not $1"
}
# expect_no_crash_dump: the run left nothing in the crash-report folder.
expect_no_crash_dump() {
    local folder="$HOME/.local/state/Tolvi/CrashReports"
    [ -z "$(ls -A "$folder" 2>/dev/null)" ] || fail "the run left $(ls -A "$folder") in $folder"
}
expect_line() {
    grep -qF -- "$1" output.txt || fail "no line [$1]"
}
expect_png() {
    [ -s "$1" ] || fail "no image $1"
    [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
        fail "$1 is no PNG file"
}
