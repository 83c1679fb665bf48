#!/usr/bin/env bash
# Builds gui_bench and times the windowed program on the generated source pair (offscreen).
# Slow by design and never part of the test suite; it fails only when it could not measure.
# Usage: bench/gui.sh [options]   (see --help); bench/run.sh --gui calls it.
set -u -o pipefail

BENCH_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(dirname "$BENCH_DIR")

BUILD="$ROOT/build-guibench"
LINES=1000000
DATA="$BENCH_DIR/data"
OUT="$BENCH_DIR/out"
REPS=9
RUN_REPS=5
REPEAT=3
JOBS=4
SIZE=1024x768
NO_BUILD=0

usage() {
    cat <<EOF
Usage: bench/gui.sh [options]
  --build DIR        build folder of gui_bench (default build-guibench; configured Release with
                     TOLVANE_BUILD_BENCH=ON)
  --no-build         use the gui_bench already in the build folder
  --jobs N           build jobs (default $JOBS)
  --lines N          lines of the generated source pair (default $LINES)
  --data DIR         generated inputs (default bench/data)
  --out DIR          result files (default bench/out)
  --reps N           repetitions of each interactive operation (default $REPS)
  --run-reps N       windowed and batch comparisons, alternated (default $RUN_REPS)
  --repeat N         whole gui_bench runs; the summary gives the median of their medians
                     (default $REPEAT)
  --size WxH         main window size (default $SIZE)
EOF
}

while [ $# -gt 0 ]; do
    case "$1" in
        --build) BUILD=$2; shift 2 ;;
        --no-build) NO_BUILD=1; shift ;;
        --jobs) JOBS=$2; shift 2 ;;
        --lines) LINES=$2; shift 2 ;;
        --data) DATA=$2; shift 2 ;;
        --out) OUT=$2; shift 2 ;;
        --reps) REPS=$2; shift 2 ;;
        --run-reps) RUN_REPS=$2; shift 2 ;;
        --repeat) REPEAT=$2; shift 2 ;;
        --size) SIZE=$2; shift 2 ;;
        -h|--help) usage; exit 0 ;;
        *) echo "gui.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
    esac
done
case "$BUILD" in /*) ;; *) BUILD="$PWD/$BUILD" ;; esac

die() { echo "gui.sh: $*" >&2; exit 1; }

BIN="$BUILD/gui_bench"
if [ "$NO_BUILD" = 0 ]; then
    # Always through cmake: the figures must be those of the tree as it is now.
    echo "Building $BIN (Release) ..." >&2
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DTOLVANE_BUILD_BENCH=ON \
        -DTOLVANE_BUILD_TESTS=OFF >/dev/null || die "cmake configure failed"
    cmake --build "$BUILD" -j"$JOBS" --target gui_bench >/dev/null || die "build failed"
fi
[ -x "$BIN" ] || die "no $BIN"
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$BUILD/CMakeCache.txt" 2>/dev/null)
[ "$build_type" = Release ] ||
    echo "gui.sh: warning: $BIN is a '${build_type:-unknown}' build; figures need Release" >&2

# Only the source pair is used; data of that size made for run.sh (whatever its dups size) will do.
a="$DATA/source_a.txt" b="$DATA/source_b.txt"
if ! grep -qx "lines $LINES" "$DATA/MANIFEST" 2>/dev/null || [ ! -f "$a" ] || [ ! -f "$b" ]; then
    echo "Generating inputs in $DATA ($LINES lines) ..." >&2
    python3 "$BENCH_DIR/generate.py" --lines "$LINES" --out "$DATA" || die "generate.py failed"
fi

mkdir -p "$OUT" || die "cannot create $OUT"
rm -f "$OUT"/gui.*.tsv
for ((i = 1; i <= REPEAT; i++)); do
    echo "gui_bench run $i of $REPEAT ..." >&2
    "$BIN" --reps "$REPS" --run-reps "$RUN_REPS" --size "$SIZE" --tsv "$OUT/gui.$i.tsv" "$a" "$b" \
        >"$OUT/gui.$i.txt" || die "gui_bench failed (see $OUT/gui.$i.txt)"
done
cat "$OUT/gui.1.txt"
echo

# Other builds share the machine: one run's medians can be off, the median over runs less so.
python3 - "$REPEAT" "$OUT"/gui.*.tsv <<'EOF' | tee "$OUT/gui_table.txt"
import statistics, sys
runs = int(sys.argv[1])
rows = {}
order = []
for path in sys.argv[2:]:
    with open(path) as f:
        next(f)
        for line in f:
            name, reps, mn, med, target, paints, verdict = line.rstrip("\n").split("\t")
            if name not in rows:
                rows[name] = {"min": [], "med": [], "target": float(target)}
                order.append(name)
            if mn != "-":
                rows[name]["min"].append(float(mn))
            rows[name]["med"].append(float(med))
fmt = "%-46s %10s %10s %10s %8s  %s"
print("summary over %d gui_bench runs" % runs)
print(fmt % ("operation", "best min", "median", "worst med", "target", "verdict"))
for name in order:
    r = rows[name]
    median = statistics.median(r["med"])
    target = r["target"]
    if name.startswith("windowed / batch"):
        tgt, verdict, unit = "<=%.2f" % target, ("ok" if median <= target else "SLOW"), "%.3f"
    else:
        tgt = "<%g" % target if target > 0 else "-"
        verdict = "" if target <= 0 else ("ok" if median <= target else "SLOW")
        unit = "%.2f"
    best = unit % min(r["min"]) if r["min"] else "-"
    print(fmt % (name, best, unit % median, unit % max(r["med"]), tgt, verdict))
print("ms, except the windowed / batch ratio; \"median\" is the median of the runs' medians")
EOF
