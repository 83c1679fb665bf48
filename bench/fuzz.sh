#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz in a clang build of their own and runs each for a
# given time, a few targets side by side, then prints per target the executions, CPU time and
# findings. Corpora grow in bench/out/fuzz/<target>/corpus (seeded from tests/fuzz/seeds/<target>),
# findings land in bench/out/fuzz/<target>/artifacts. Not part of the test suite: CTest only
# replays the seeds.
# Usage: bench/fuzz.sh [options] [TARGET...]   (see --help)
set -u -o pipefail

BENCH_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(dirname "$BENCH_DIR")

ALL_TARGETS="loader engine merge output settings commandline undo markers"
SECONDS_EACH=60
PARALLEL=2
JOBS=""
WORKERS=""
KEEP_GOING=0
BUILD="$ROOT/build-fuzz"
OUT="$BENCH_DIR/out/fuzz"
BUILD_ONLY=0

usage() {
    cat <<EOF
Usage: bench/fuzz.sh [options] [TARGET...]
  -t, --time SECONDS  run each target this long (-max_total_time; default $SECONDS_EACH)
  -p, --parallel N    targets run side by side (default $PARALLEL)
  --jobs N            libFuzzer -jobs for each target (default: one process)
  --workers N         libFuzzer -workers for each target (with --jobs)
  -k, --keep-going    fork mode: go on after a crash or timeout (-fork=1 -ignore_crashes=1 ...)
  --build DIR         clang build folder (default build-fuzz)
  --out DIR           corpora, artifacts and logs (default bench/out/fuzz)
  --build-only        configure and build, run nothing
Targets: $ALL_TARGETS (default: all)
Environment: CC and CXX (default clang-14 and clang++-14).
Replay one finding: <build>/tests/fuzz/<target>_fuzz FILE (or <target>_replay FILE in any build).
EOF
}

TARGETS=""
while [ $# -gt 0 ]; do
    case "$1" in
        -t|--time) SECONDS_EACH=$2; shift 2 ;;
        -p|--parallel) PARALLEL=$2; shift 2 ;;
        --jobs) JOBS=$2; shift 2 ;;
        --workers) WORKERS=$2; shift 2 ;;
        -k|--keep-going) KEEP_GOING=1; shift ;;
        --build) BUILD=$2; shift 2 ;;
        --out) OUT=$2; shift 2 ;;
        --build-only) BUILD_ONLY=1; shift ;;
        -h|--help) usage; exit 0 ;;
        -*) echo "unknown option: $1" >&2; usage >&2; exit 2 ;;
        *) TARGETS="$TARGETS $1"; shift ;;
    esac
done
TARGETS=${TARGETS:-$ALL_TARGETS}
for t in $TARGETS; do
    case " $ALL_TARGETS " in *" $t "*) ;; *) echo "unknown target: $t" >&2; exit 2 ;; esac
done

export CC=${CC:-clang-14}
export CXX=${CXX:-clang++-14}
command -v "$CXX" >/dev/null || { echo "$CXX not found (apt-get install clang-14 libclang-rt-14-dev)" >&2; exit 1; }

mkdir -p "$BUILD"
echo "== configuring $BUILD with $CXX"
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_FUZZ=ON \
    -DTOLVANE_BUILD_GUI=OFF -DTOLVANE_BUILD_TESTS=ON >"$BUILD/fuzz-configure.log" 2>&1 \
    || { cat "$BUILD/fuzz-configure.log" >&2; exit 1; }
build_targets=""
for t in $TARGETS; do build_targets="$build_targets ${t}_fuzz ${t}_replay"; done
echo "== building:$build_targets"
# shellcheck disable=SC2086
cmake --build "$BUILD" -j"$(nproc)" --target $build_targets >"$BUILD/fuzz-build.log" 2>&1 \
    || { tail -50 "$BUILD/fuzz-build.log" >&2; exit 1; }
[ "$BUILD_ONLY" = 1 ] && exit 0

# Longest input per target: the loader gets room for lines that span the store's 32 KiB chunks.
max_len() {
    case "$1" in
        loader) echo 70000 ;;
        output) echo 8192 ;;
        *) echo 4096 ;;
    esac
}

run_target() {
    local t=$1 dir="$OUT/$1"
    mkdir -p "$dir/corpus" "$dir/artifacts"
    rm -f "$dir"/fuzz-*.log "$dir/log" "$dir/cpu"
    touch "$dir/started"
    local -a args=("-max_total_time=$SECONDS_EACH" "-max_len=$(max_len "$t")" "-timeout=20"
                   "-rss_limit_mb=2048" "-print_final_stats=1" "-artifact_prefix=$dir/artifacts/")
    if [ "$KEEP_GOING" = 1 ]; then
        args+=("-fork=${JOBS:-1}" "-ignore_crashes=1" "-ignore_timeouts=1" "-ignore_ooms=1")
    elif [ -n "$JOBS" ]; then
        args+=("-jobs=$JOBS")
        [ -n "$WORKERS" ] && args+=("-workers=$WORKERS")
    fi
    # The seeds are read as a second corpus; new inputs go to the first only.
    local TIMEFORMAT='%U %S'
    (
        cd "$dir" || exit 1
        { time "$BUILD/tests/fuzz/${t}_fuzz" "${args[@]}" corpus "$ROOT/tests/fuzz/seeds/$t" \
              >"$dir/log" 2>&1; } 2>"$dir/cpu"
    )
}

# The targets' scratch files, in memory where possible; crashed runs leave theirs, so the whole
# folder goes at the end.
scratch_base=/dev/shm
[ -d "$scratch_base" ] && [ -w "$scratch_base" ] || scratch_base=${TMPDIR:-/tmp}
export TOLVANE_FUZZ_SCRATCH
TOLVANE_FUZZ_SCRATCH=$(mktemp -d "$scratch_base/tolvane-fuzz-run-XXXXXX")
trap 'rm -rf "$TOLVANE_FUZZ_SCRATCH"' EXIT

# Runs every target, at most PARALLEL at a time.
for t in $TARGETS; do
    while [ "$(jobs -rp | wc -l)" -ge "$PARALLEL" ]; do wait -n; done
    echo "== fuzzing $t for ${SECONDS_EACH}s"
    run_target "$t" &
done
wait

echo
printf '%-12s %14s %10s %9s %8s  %s\n' target executions cpu_s corpus findings files
status=0
for t in $TARGETS; do
    dir="$OUT/$t"
    logs=("$dir/log")
    compgen -G "$dir/fuzz-*.log" >/dev/null && logs+=("$dir"/fuzz-*.log)
    # Executions: the final stats of each process, or in fork mode the last progress line.
    execs=$(cat "${logs[@]}" 2>/dev/null | sed -n 's/^stat::number_of_executed_units: *//p' |
            awk '{s += $1} END {print s + 0}')
    if [ "$execs" = 0 ]; then
        execs=$(grep -ao '^#[0-9]*' "$dir/log" 2>/dev/null | tail -1 | tr -d '#')
    fi
    cpu=$(awk '{printf "%.0f", $1 + $2}' "$dir/cpu" 2>/dev/null)
    corpus=$(find "$dir/corpus" -type f | wc -l)
    # This run's findings only: older ones stay in the folder until removed.
    findings=$(find "$dir/artifacts" -type f -newer "$dir/started" \( -name 'crash-*' -o -name 'leak-*' \
               -o -name 'timeout-*' -o -name 'oom-*' \) 2>/dev/null | sort)
    count=$(printf '%s' "$findings" | grep -c . || true)
    printf '%-12s %14s %10s %9s %8s  %s\n' "$t" "${execs:-?}" "${cpu:-?}" "$corpus" "$count" \
        "$(echo "$findings" | xargs -r -n1 basename | tr '\n' ' ')"
    if [ "$count" -gt 0 ]; then
        status=1
        # Fork mode keeps the children's reports to itself: replay a few findings to say what broke.
        for f in $(echo "$findings" | head -3); do
            echo "    $(basename "$f"): $("$BUILD/tests/fuzz/${t}_replay" "$f" 2>&1 |
                grep -a -m1 -E 'fuzz check failed|SUMMARY: |ERROR: ' | cut -c1-160)"
        done
    fi
done
echo
echo "logs, corpora and findings: $OUT/<target>/"
exit $status
