#!/usr/bin/env bash
# Times tolvane -n, with and without work harder, beside GNU diff on pairs built against the
# common-line search (bench/generate.py --only adversarial). Slow by design: not a test.
# Usage: bench/adversarial.sh [options]   (see --help)
set -u -o pipefail

BENCH_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(dirname "$BENCH_DIR")

BIN="$ROOT/build/tolvane"
SIZES="100000 1000000"
RUNS=3
LIMIT=300
DATA="$BENCH_DIR/data"
OUT="$BENCH_DIR/out"
SHAPES=""
HARDER=1

usage() {
    cat <<EOF
Usage: bench/adversarial.sh [options]
  --bin PATH         tolvane binary (default build/tolvane; built in Release if missing)
  --sizes "N .."     --lines of each generated set (default "$SIZES")
  --runs N           timed runs per command, best one reported (default $RUNS)
  --limit S          seconds a run may take before it is stopped and shown as >S (default $LIMIT)
  --shapes "A B .."  a subset of the shapes (default: all; see bench/generate.py)
  --no-work-harder   skip the work-harder runs
  --data DIR         generated inputs go to DIR/adversarial-N (default bench/data)
  --out DIR          results (default bench/out)
EOF
}

while [ $# -gt 0 ]; do
    case "$1" in
        --bin) BIN=$2; shift 2 ;;
        --sizes) SIZES=$2; shift 2 ;;
        --runs) RUNS=$2; shift 2 ;;
        --limit) LIMIT=$2; shift 2 ;;
        --shapes) SHAPES=$2; shift 2 ;;
        --no-work-harder) HARDER=0; shift ;;
        --data) DATA=$2; shift 2 ;;
        --out) OUT=$2; shift 2 ;;
        -h|--help) usage; exit 0 ;;
        *) echo "adversarial.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
    esac
done
case "$BIN" in /*) ;; *) BIN="$PWD/$BIN" ;; esac

die() { echo "adversarial.sh: $*" >&2; exit 1; }

command -v /usr/bin/time >/dev/null || die "/usr/bin/time (package 'time') is needed; bench/run.sh installs it"
for tool in diff python3 timeout; do
    command -v "$tool" >/dev/null || die "$tool is needed"
done
if [ ! -x "$BIN" ]; then
    [ "$(basename "$BIN")" = tolvane ] || die "no $BIN (only a path ending in /tolvane is built)"
    echo "Building $BIN (Release) ..." >&2
    cmake -S "$ROOT" -B "$(dirname "$BIN")" -DCMAKE_BUILD_TYPE=Release -DTOLVANE_BUILD_TESTS=OFF \
        >/dev/null || die "cmake configure failed"
    cmake --build "$(dirname "$BIN")" -j"$(nproc)" --target tolvane >/dev/null || die "build failed"
fi

mkdir -p "$OUT" || die "cannot create $OUT"
PLAIN_INI="$OUT/adversarial-plain.ini"
HARDER_INI="$OUT/adversarial-harder.ini"
: >"$PLAIN_INI"
printf '[Diff]\nWorkHarder=true\n' >"$HARDER_INI"
export LC_ALL=C

# best SECONDS_LIMIT -- COMMAND...: prints "seconds peak-KiB exit" for the best of RUNS runs; a
# run stopped at the limit shows as ">LIMIT" and is not repeated.
best() {
    local tfile="$OUT/adversarial.time" rc secs kib r start end
    /usr/bin/time -f '%e %M' -o "$tfile" -- timeout "$LIMIT" "$@" >/dev/null 2>&1
    rc=$?
    read -r secs kib < <(tail -n 1 "$tfile")
    if [ "$rc" = 124 ]; then
        echo ">$LIMIT - $rc"
        return
    fi
    # The run above warmed the page cache; GNU time has only centiseconds, the shell's clock more.
    secs=""
    for ((r = 0; r < RUNS; r++)); do
        start=$EPOCHREALTIME
        "$@" >/dev/null 2>&1
        end=$EPOCHREALTIME
        secs=$(awk -v a="$secs" -v s="$start" -v e="$end" \
            'BEGIN { t = e - s; if (a != "" && a < t) t = a; printf "%.3f", t }')
    done
    echo "$secs $kib $rc"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || a ~ /^>/ || b + 0 <= 0) print "-"; else printf "%.2f", a / b }'; }

RESULTS="$OUT/adversarial.tsv"
: >"$RESULTS"
printf 'adversarial pairs: tolvane %s, best of %s, limit %s s, %s cores\n' "$BIN" "$RUNS" "$LIMIT" \
    "$(nproc)" >&2
for size in $SIZES; do
    dir="$DATA/adversarial-$size"
    gen=(python3 "$BENCH_DIR/generate.py" --only adversarial --lines "$size" --out "$dir")
    expected=$("${gen[@]}" --manifest) || die "generate.py failed"
    if [ "$(cat "$dir/MANIFEST" 2>/dev/null)" != "$expected" ]; then
        echo "Generating $dir ..." >&2
        "${gen[@]}" || die "generate.py failed"
    fi
    shapes=$SHAPES
    [ -n "$shapes" ] || shapes=$(ls "$dir" | sed -n 's/^adv_\(.*\)_a\.txt$/\1/p')
    for shape in $shapes; do
        a="$dir/adv_${shape}_a.txt" b="$dir/adv_${shape}_b.txt"
        [ -f "$a" ] && [ -f "$b" ] || die "no pair $shape in $dir"
        echo "  $shape ($size) ..." >&2
        read -r plain plainKib plainRc < <(TOLVANE_INI="$PLAIN_INI" best "$BIN" -n "$a" "$b")
        harder="-" harderKib="-" harderRc="-" minimal="-"
        if [ "$HARDER" = 1 ]; then
            read -r harder harderKib harderRc < <(TOLVANE_INI="$HARDER_INI" best "$BIN" -n "$a" "$b")
            # Work harder's peer: GNU diff's own search for the smallest set of changes.
            read -r minimal _ _ < <(best diff --minimal "$a" "$b")
        fi
        read -r peer _ peerRc < <(best diff "$a" "$b")
        inputKib=$((($(stat -c %s "$a") + $(stat -c %s "$b")) / 1024))
        printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$shape" "$size" \
            "$(wc -l <"$a")/$(wc -l <"$b")" "$plain" "$plainKib" "$plainRc" "$harder" "$harderKib" \
            "$harderRc" "$peer" "$peerRc" "$minimal" "$inputKib" >>"$RESULTS"
    done
done

# "x diff": the time over GNU diff's on the same pair; at most 10 is the goal. "x min": work
# harder's time over that of diff --minimal. "x in": peak memory over the inputs' size.
echo
{
    fmt="%-21s %-15s %9s %6s %7s %6s %9s %6s %7s %8s %9s\n"
    printf "$fmt" shape lines tolvane "x diff" MiB "x in" harder "x min" MiB diff "diff -d"
    while IFS=$'\t' read -r shape size lines plain plainKib plainRc harder harderKib harderRc peer _ \
        minimal inputKib; do
        mib() { [ "$1" = - ] && echo - || awk -v k="$1" 'BEGIN { printf "%.0f", k / 1024 }'; }
        printf "$fmt" "$shape" "$lines" "$plain" "$(ratio "$plain" "$peer")" "$(mib "$plainKib")" \
            "$(ratio "$plainKib" "$inputKib")" "$harder" "$(ratio "$harder" "$minimal")" \
            "$(mib "$harderKib")" "$peer" "$minimal"
        for rc in $plainRc $harderRc; do
            if [ "$rc" != - ] && [ "$rc" != 124 ] && [ "$rc" -ge 127 ]; then
                echo "ANOMALY: tolvane on $shape ($size) exited $rc"
            fi
        done
    done <"$RESULTS"
} | tee "$OUT/adversarial.txt"
! grep -q ANOMALY "$OUT/adversarial.txt"
