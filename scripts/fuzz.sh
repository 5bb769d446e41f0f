#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang-14 (ASan and UBSan) in build-fuzz and runs them,
# each on its own corpus seeded from the fixtures under tests/data.
#
#   scripts/fuzz.sh TARGET SECONDS    run one target (names: scripts/fuzz.sh list)
#   scripts/fuzz.sh all SECONDS       run every target, FUZZ_PARALLEL (default 1) at a time;
#                                     FUZZ_TARGETS="a b ..." runs those alone the same way
#
# FUZZ_JOBS sets the build's parallel jobs. Findings land in build-fuzz/artifacts/TARGET/; the
# run fails on any crash, sanitizer report, leak, timeout (FUZZ_TIMEOUT seconds an input, 10 by
# default; more on a machine that others load) or memory use above 2 GB.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=build-fuzz

targets=(stringdata yaml xml gfs zip csv json commandline quotedprintable version filepath
         php_scanner java_scanner annotations_docblock
         configuration
         attribute_loader
         projectupdater
         project
         remote_http
         remote_stream
         tcp_framing
         annotations_detector
         doctrine2_xml doctrine2_yaml doctrine2_annotations
         doctrine2_config_yaml doctrine2_config_xml doctrine2_config_php
         doctrine1 propel cakephp cakephp_schema cakephp_bootstrap
         folder_scan
         crash_report
         update_verifier
         settings_ini
         xslt)

usage() {
    echo "usage: $0 TARGET|all SECONDS | $0 list" >&2
    exit 2
}

# Fixtures of tests/data that a target starts from, beside its own seeds in tests/data/fuzz/TARGET.
seed_files() {
    local pattern
    case "$1" in
        yaml) pattern='.*\.(yml|yaml)' ;;
        xml) pattern='.*\.(xml|xsd|xsl|xslt)' ;;
        gfs) pattern='.*\.gfs' ;;
        zip) pattern='.*\.zip' ;;
        csv) pattern='.*\.csv' ;;
        json) pattern='.*\.json' ;;
        php_scanner|annotations_docblock) pattern='.*\.php' ;;
        java_scanner) pattern='.*\.java' ;;
        configuration) pattern='.*\.tbla2\.cfg\.xml' ;;
        projectupdater|project) pattern='.*\.(tabula|tabula2|module\.xml)' ;;
        annotations_detector) pattern='.*/import/doctrine2-annotations/.*\.php' ;;
        doctrine2_xml) pattern='.*\.(orm|dcm)\.xml' ;;
        doctrine2_yaml) pattern='.*\.(orm|dcm)\.yml' ;;
        doctrine1) pattern='.*/import/doctrine1/.*\.yml' ;;
        propel) pattern='.*/import/propel/.*schema\.xml' ;;
        cakephp) pattern='.*/import/cakephp1?/app/.*\.php' ;;
        doctrine2_annotations) pattern='.*/import/doctrine2-[^/]*/.*/Entity/[^/]*\.php' ;;
        doctrine2_config_yaml) pattern='.*/import/doctrine2-[^/]*/.*/doctrine\.ya?ml' ;;
        doctrine2_config_xml) pattern='.*/import/doctrine2-[^/]*/(.*/)?doctrine\.xml' ;;
        doctrine2_config_php) pattern='.*/import/doctrine2-[^/]*/(.*/)?doctrine\.php' ;;
        cakephp_schema) pattern='.*/import/cakephp[^/]*/.*/[Ss]chema/schema\.php' ;;
        cakephp_bootstrap) pattern='.*/import/cakephp[^/]*/.*/[Cc]onfig/bootstrap\.php' ;;
        settings_ini) pattern='.*\.ini' ;;
        *) pattern='' ;;
    esac
    if [ -n "$pattern" ]; then
        find tests/data -type f -regextype posix-extended -regex "$pattern" -size -64k
    fi
    if [ -d "tests/data/fuzz/$1" ]; then
        find "tests/data/fuzz/$1" -type f
    fi
    # The application data archive the build packs is enciphered as the program ships it.
    if [ "$1" = gfs ] && [ -f "$build/Tolvi.gfs" ]; then
        echo "$build/Tolvi.gfs"
    fi
}

ensure_clang() {
    if command -v clang++-14 >/dev/null && [ -n "$(find /usr/lib/llvm-14 -name 'libclang_rt.fuzzer-x86_64.a' 2>/dev/null)" ]; then
        return
    fi
    echo "Installing clang-14"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends clang-14 libclang-rt-14-dev 2>/dev/null \
        || $sudo apt-get install -y -qq --no-install-recommends clang-14
}

# build_targets NAME...: builds the archive and the targets named.
build_targets() {
    bash scripts/install-deps.sh
    ensure_clang
    local flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
    # No coverage feedback from the storage code; see the list for why.
    flags+=" -fsanitize-coverage-ignorelist=$root/fuzz/coverage-ignorelist.txt"
    # clang warns where g++ does not; a warning never stops the fuzz build.
    cmake -S fuzz -B "$build" -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
        -DTOLVI_USE_PCH=OFF -DTOLVI_WARNINGS_AS_ERRORS=OFF \
        -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
    # The build runs the archive tool; its exit-time leaks are not the fuzzers' business.
    ASAN_OPTIONS=detect_leaks=0 cmake --build "$build" -j"${FUZZ_JOBS:-$(nproc)}" \
        --target tolvi-gfs $(printf '%s_fuzzer ' "$@")
}

# Options of one target beyond the shared ones.
target_options() {
    case "$1" in
        # Nesting depth and file size faults of the scanner need inputs far above the 4 KB
        # that libFuzzer would otherwise derive from the seeds.
        php_scanner) echo "-max_len=1048576" ;;
        # Every input of the import road keeps its project in the model database, so libFuzzer
        # would run each input twice and scan the heap after it for its first 1000 inputs; the
        # leak check at exit covers the run. The entropic schedule's bookkeeping over the
        # road's 40,000 to 70,000 features took two fifths of an input's time.
        doctrine2_*|doctrine1|propel|cakephp|cakephp_schema|cakephp_bootstrap|folder_scan)
            echo "-detect_leaks=0 -entropic=0" ;;
        *) echo "" ;;
    esac
}

# Sanitizer options of one target beyond the shared ones.
sanitizer_options() {
    case "$1" in
        # Each input of the import road runs its scripts in a new engine, whose compiled code
        # lies elsewhere each time: the allocation stacks through it never repeat, and at the
        # default depth of 30 their store grew the process by 0.2 MB an input, past the 2 GB
        # limit after some 8,000 inputs, while its heap stayed at 31 MB. Ten frames still reach
        # our code.
        doctrine2_*|doctrine1|propel|cakephp|cakephp_schema|cakephp_bootstrap|folder_scan)
            echo ":malloc_context_size=10" ;;
    esac
}

# run_target NAME SECONDS: fuzzes one target; its exit status is the finding's.
run_target() {
    local name=$1 seconds=$2
    local corpus="$build/corpus/$name" artifacts="$build/artifacts/$name/"
    mkdir -p "$corpus" "$artifacts"
    while IFS= read -r seed; do
        cp -n "$seed" "$corpus/seed-$(basename "$seed")" 2>/dev/null || true
    done < <(seed_files "$name")
    # The targets that hand their input over as files make them in a folder of the run's own,
    # in memory where the machine has a tmpfs: an import writes its documents there too.
    local scratch
    if [ -d /dev/shm ] && [ -w /dev/shm ]; then
        scratch=$(mktemp -d "/dev/shm/tolvi-fuzz-$name-XXXXXX")
    else
        scratch="$root/$build/tmp/$name"
        rm -rf "$scratch"
        mkdir -p "$scratch"
    fi
    local status=0
    # Each target fuzzes on one core: the import's workers would otherwise start a thread for
    # each processor on every input, a quarter of an import input's time.
    TOLVI_PROCESSORS=1 \
    TMPDIR="$scratch" \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ASAN_OPTIONS="detect_leaks=1$(sanitizer_options "$name")" \
    LSAN_OPTIONS="suppressions=$root/scripts/sanitize-suppressions.txt:print_suppressions=0" \
        "$build/${name}_fuzzer" -max_total_time="$seconds" -timeout="${FUZZ_TIMEOUT:-10}" -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$artifacts" $(target_options "$name") "$corpus" \
        || status=$?
    rm -rf "$scratch"
    return $status
}

[ $# -ge 1 ] || usage
if [ "$1" = list ]; then
    printf '%s\n' "${targets[@]}"
    exit 0
fi
[ $# -eq 2 ] || usage
what=$1
seconds=$2
[[ "$seconds" =~ ^[0-9]+$ ]] || usage
if [ "$what" != all ] && [[ ! " ${targets[*]} " =~ " $what " ]]; then
    echo "unknown target [$what]; known: ${targets[*]}" >&2
    exit 2
fi

if [ "$what" != all ]; then
    build_targets "$what"
    run_target "$what" "$seconds"
    exit $?
fi

read -r -a selected <<<"${FUZZ_TARGETS:-${targets[*]}}"
for name in "${selected[@]}"; do
    if [[ ! " ${targets[*]} " =~ " $name " ]]; then
        echo "unknown target [$name] in FUZZ_TARGETS; known: ${targets[*]}" >&2
        exit 2
    fi
done
build_targets "${selected[@]}"
mkdir -p "$build/logs"
parallel=${FUZZ_PARALLEL:-1}
for name in "${selected[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
        wait -n || true
    done
    echo "fuzzing $name for $seconds s (log: $build/logs/$name.log)"
    rm -f "$build/logs/$name.status"
    (
        status=0
        run_target "$name" "$seconds" >"$build/logs/$name.log" 2>&1 || status=$?
        echo "$status" >"$build/logs/$name.status"
    ) &
done
wait
failed=0
printf '\n%-22s %14s  %s\n' target executions result
for name in "${selected[@]}"; do
    if [ "$(cat "$build/logs/$name.status" 2>/dev/null)" = 0 ]; then
        result=clean
    else
        result="FINDING (see $build/logs/$name.log)"
        failed=1
    fi
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/logs/$name.log" | awk '{print $2}' | tail -1)
    printf '%-22s %14s  %s\n' "$name" "${runs:-?}" "$result"
done
exit $failed
