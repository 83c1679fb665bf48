#!/usr/bin/env bash
# Times tolvane's unified diff (-ou) beside GNU diff -u on the pairs bench/generate.py makes,
# the two runs alternated so that the machine's drift falls on both alike, and checks that GNU
# patch and git apply turn each first file into its second with tolvane's patch. Slow by
# design: not part of the test suite. Usage: bench/patch.sh [options]   (see --help)
set -u -o pipefail

BENCH_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(dirname "$BENCH_DIR")

BIN="$ROOT/build/tolvane"
LINES=1000000
RUNS=7
PAIRS="source distinct dups"
DATA="$BENCH_DIR/data"
OUT="$BENCH_DIR/out"
CHECK=1
GOAL=0.5

usage() {
    cat <<EOF
Usage: bench/patch.sh [options]
  --bin PATH         tolvane binary (default build/tolvane; built in Release if missing)
  --lines N          lines of the generated pairs (default $LINES)
  --runs N           timed pairs of runs per input (default $RUNS)
  --pairs "A B .."   subset of: source distinct dups (default: all)
  --data DIR         generated inputs (default bench/data)
  --out DIR          outputs and result files (default bench/out)
  --no-check         do not apply the patches with patch and git apply
EOF
}

while [ $# -gt 0 ]; do
    case "$1" in
        --bin) BIN=$2; shift 2 ;;
        --lines) LINES=$2; shift 2 ;;
        --runs) RUNS=$2; shift 2 ;;
        --pairs) PAIRS=$2; shift 2 ;;
        --data) DATA=$2; shift 2 ;;
        --out) OUT=$2; shift 2 ;;
        --no-check) CHECK=0; shift ;;
        -h|--help) usage; exit 0 ;;
        *) echo "patch.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
    esac
done
case "$BIN" in /*) ;; *) BIN="$PWD/$BIN" ;; esac

die() { echo "patch.sh: $*" >&2; exit 1; }

for tool in diff patch git python3; do
    command -v "$tool" >/dev/null || die "$tool is needed"
done
if [ ! -x "$BIN" ]; then
    [ "$(basename "$BIN")" = tolvane ] || die "no $BIN (only a path ending in /tolvane is built)"
    build_dir=$(dirname "$BIN")
    echo "Building $BIN (Release) ..." >&2
    cmake -S "$ROOT" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTOLVANE_BUILD_TESTS=OFF \
        >/dev/null || die "cmake configure failed"
    cmake --build "$build_dir" -j"$(nproc)" --target tolvane >/dev/null || die "build failed"
fi

mkdir -p "$OUT" || die "cannot create $OUT"
export TOLVANE_INI="$OUT/patch-settings.ini"
rm -f "$TOLVANE_INI"
export GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null LC_ALL=C

# The same data as bench/run.sh: made again only when missing or made with other parameters.
gen=(python3 "$BENCH_DIR/generate.py" --lines "$LINES" --dups-lines "$LINES" --out "$DATA")
expected=$("${gen[@]}" --manifest) || die "generate.py failed"
if [ "$(cat "$DATA/MANIFEST" 2>/dev/null)" != "$expected" ]; then
    echo "Generating inputs in $DATA ($LINES lines) ..." >&2
    "${gen[@]}" >/dev/null || die "generate.py failed"
fi

CHECKS="$OUT/patch-checks.txt"
TABLE="$OUT/patch-table.txt"
: >"$CHECKS"
WORK="$OUT/patch-work"

# seconds COMMAND...: the wall time of one run, standard output to $OUT/patch.stdout.
seconds() {
    local start end
    start=$EPOCHREALTIME
    "$@" >"$OUT/patch.stdout" 2>/dev/null
    end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }'
}

# Both tools named a/x and b/x from the folder above, as patch -p1 and git apply -p1 want.
run_pair() {
    local pair=$1
    rm -rf "$WORK" && mkdir -p "$WORK/a" "$WORK/b" || die "cannot create $WORK"
    cp "$DATA/${pair}_a.txt" "$WORK/a/x" && cp "$DATA/${pair}_b.txt" "$WORK/b/x" ||
        die "cannot copy the $pair pair"
    cd "$WORK" || die "cannot enter $WORK"
    /usr/bin/time -f '%M' -o "$OUT/patch.rss" "$BIN" -n -ou "$OUT/$pair.patch" a/x b/x \
        >/dev/null 2>"$OUT/patch.stderr"
    local rc=$?
    local rss
    rss=$(tail -n 1 "$OUT/patch.rss")
    if [ "$rc" -ge 127 ]; then
        echo "ANOMALY: tolvane -ou on $pair exited $rc: $(head -c 200 "$OUT/patch.stderr")" |
            tee -a "$CHECKS" >&2
    fi
    local ratios=() ours=() theirs=() r t d
    for ((r = 0; r < RUNS; r++)); do
        t=$(seconds "$BIN" -n -ou "$OUT/$pair.patch" a/x b/x)
        d=$(seconds diff -u a/x b/x)
        ours+=("$t")
        theirs+=("$d")
        ratios+=("$(awk -v t="$t" -v d="$d" 'BEGIN { printf "%.4f", t / d }')")
    done
    local median best_ours best_theirs
    median=$(printf '%s\n' "${ratios[@]}" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
    best_ours=$(printf '%s\n' "${ours[@]}" | sort -g | head -n 1)
    best_theirs=$(printf '%s\n' "${theirs[@]}" | sort -g | head -n 1)
    printf '%-9s %10s %10s %10s %10s %9.1f\n' "$pair" "$best_ours" "$best_theirs" "$median" \
        "$(awk -v t="$best_ours" -v d="$best_theirs" 'BEGIN { printf "%.3f", t / d }')" \
        "$(awk -v k="$rss" 'BEGIN { print k / 1024 }')" >>"$TABLE"
    if [ "$CHECK" = 1 ]; then
        local tool
        for tool in patch git; do
            rm -rf "$WORK/check" && mkdir "$WORK/check" && cp a/x "$WORK/check/x"
            if [ "$tool" = patch ]; then
                (cd "$WORK/check" && patch -p1 --batch --quiet -i "$OUT/$pair.patch") >/dev/null 2>&1
            else
                (cd "$WORK/check" && git apply -p1 "$OUT/$pair.patch") >/dev/null 2>&1
            fi
            if cmp -s "$WORK/check/x" b/x; then
                echo "check $pair: OK ($tool turns the first file into the second)" >>"$CHECKS"
            else
                echo "check $pair: MISMATCH ($tool does not make the second file)" >>"$CHECKS"
            fi
        done
    fi
    cd "$ROOT" || die "cannot return to $ROOT"
}

printf '%-9s %10s %10s %10s %10s %9s\n' pair "tolvane s" "diff -u s" "median x" "best x" \
    "peak MiB" >"$TABLE"
for pair in $PAIRS; do
    case "$pair" in
        source|distinct|dups) echo "$pair ..." >&2; run_pair "$pair" ;;
        *) die "unknown pair $pair" ;;
    esac
done
rm -rf "$WORK"

echo
cat "$TABLE"
echo "(x: tolvane -ou over diff -u; median of $RUNS alternated pairs of runs; goal at most $GOAL)"
echo
cat "$CHECKS"
! grep -q -e MISMATCH -e ANOMALY "$CHECKS"
