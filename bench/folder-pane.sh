#!/usr/bin/env bash
# Times the folder pane (folder_pane_bench, offscreen) on the trees of bench/folders.sh beside the
# batch listing, diff -rq and diff -r: the time to the first rows, to the whole tree, and the
# longest the window's event loop waited meanwhile; also the folder of 100,000 files with every
# row shown. Warm cache. Slow by design: not a test; it fails only when it could not measure.
# Usage: bench/folder-pane.sh [--build DIR] [--runs N] [--data DIR]
set -u -o pipefail

BENCH_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(dirname "$BENCH_DIR")
BUILD="$ROOT/build"
RUNS=5
DATA="$BENCH_DIR/data/folders"

while [ $# -gt 0 ]; do
    case "$1" in
        --build) BUILD=$2; shift 2 ;;
        --runs) RUNS=$2; shift 2 ;;
        --data) DATA=$2; shift 2 ;;
        -h|--help) sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "folder-pane.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
die() { echo "folder-pane.sh: $*" >&2; exit 1; }
PANE="$BUILD/folder_pane_bench"
BIN="$BUILD/tolvane"
[ -x "$PANE" ] || die "no $PANE: configure $BUILD with -DTOLVANE_BUILD_BENCH=ON and build folder_pane_bench"
[ -x "$BIN" ] || die "no $BIN: build tolvane first"
[ -d "$DATA/first" ] && [ -d "$DATA/wide1" ] || die "no trees in $DATA: run bench/folders.sh once to make them"
export TOLVANE_INI="$DATA/../folder-pane-settings.ini" LC_ALL=C
rm -f "$TOLVANE_INI"

# best NAME COMMAND...: the best wall time of RUNS runs after a warm-up run, in milliseconds.
best() {
    local name=$1
    shift
    "$@" >/dev/null 2>&1
    local r start end ms bestms=""
    for ((r = 0; r < RUNS; r++)); do
        start=$EPOCHREALTIME
        "$@" >/dev/null 2>&1
        end=$EPOCHREALTIME
        ms=$(python3 -c "print('%.1f' % (($end - $start) * 1000))")
        if [ -z "$bestms" ] || python3 -c "import sys; sys.exit(not $ms < $bestms)"; then bestms=$ms; fi
    done
    printf '  %-26s %9s\n' "$name" "$bestms"
    BEST=$bestms
}

cd "$DATA" || die "no $DATA"
printf 'load average %s on %s cores\n' "$(cut -d' ' -f1-3 /proc/loadavg)" "$(nproc)"
for pair in "first second" "wide1 wide2"; do
    set -- $pair
    echo "== $1 $2: the folder pane"
    "$PANE" --runs "$RUNS" "$1" "$2" | tee "$DATA/../folder-pane.out" || die "folder_pane_bench failed"
    whole=$(awk '/whole tree/ {print $3}' "$DATA/../folder-pane.out")
    echo "== $1 $2: beside it (best of $RUNS, ms)"
    best "tolvane -n" "$BIN" -n "$1" "$2"
    batch=$BEST
    best "diff -rq" diff -rq "$1" "$2"
    best "diff -r" diff -r "$1" "$2"
    printf '  pane whole tree / tolvane -n: %s\n' "$(python3 -c "print('%.2f' % ($whole / $batch))")"
done
echo "== wide1 wide2 with every row shown"
"$PANE" --runs "$RUNS" --show-same wide1 wide2 || die "folder_pane_bench failed"
rm -f "$DATA/../folder-pane.out" "$TOLVANE_INI"
