#!/usr/bin/env bash
# Times tolvane's unified diff (-ou) beside GNU diff -u on the pairs bench/generate.py makes,
# and the patch of two folders beside diff -ruN on the kernel trees bench/folders.sh makes, the
# two runs alternated so that the machine's drift falls on both alike; checks that GNU patch and
# git apply turn each first file, and the first tree, into the second with tolvane's patch.
# Slow by design: not part of the test suite. Usage: bench/patch.sh [options]   (see --help)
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
TREES="$BENCH_DIR/data/folders"

usage() {
    cat <<EOF
Usage: bench/patch.sh [options]
  --bin PATH         tolvane binary (default build/tolvane; built in Release if missing)
  --lines N          lines of the generated pairs (default $LINES)
  --runs N           timed pairs of runs per input (default $RUNS)
  --pairs "A B .."   subset of: source distinct dups (default: all)
  --data DIR         generated inputs (default bench/data)
  --out DIR          outputs and result files (default bench/out)
  --trees DIR        the folder that holds the trees first/ and second/ (default
                     bench/data/folders, which bench/folders.sh makes); "" skips them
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
        --trees) TREES=$2; shift 2 ;;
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

# compare NAME COMMAND_A... -- COMMAND_B...: one run of A under GNU time for its exit code and
# peak memory, then RUNS rounds of A and B, one after the other; appends the table's line: the
# best times, the median of the rounds' ratios A / B and the ratio of the best times.
compare() {
    local name=$1
    shift
    local a=() b=()
    while [ "$1" != -- ]; do a+=("$1"); shift; done
    shift
    b=("$@")
    /usr/bin/time -f '%M' -o "$OUT/patch.rss" "${a[@]}" >/dev/null 2>"$OUT/patch.stderr"
    local rc=$?
    if [ "$rc" -ge 127 ]; then
        echo "ANOMALY: tolvane on $name exited $rc: $(head -c 200 "$OUT/patch.stderr")" |
            tee -a "$CHECKS" >&2
    fi
    local ratios=() ours=() theirs=() r t d
    for ((r = 0; r < RUNS; r++)); do
        t=$(seconds "${a[@]}")
        d=$(seconds "${b[@]}")
        ours+=("$t")
        theirs+=("$d")
        ratios+=("$(awk -v t="$t" -v d="$d" 'BEGIN { printf "%.4f", t / d }')")
    done
    local median best_ours best_theirs
    median=$(printf '%s\n' "${ratios[@]}" | sort -g |
        awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
    best_ours=$(printf '%s\n' "${ours[@]}" | sort -g | head -n 1)
    best_theirs=$(printf '%s\n' "${theirs[@]}" | sort -g | head -n 1)
    printf '%-9s %10s %10s %10s %10s %9.1f\n' "$name" "$best_ours" "$best_theirs" "$median" \
        "$(awk -v t="$best_ours" -v d="$best_theirs" 'BEGIN { printf "%.3f", t / d }')" \
        "$(awk -v k="$(tail -n 1 "$OUT/patch.rss")" 'BEGIN { print k / 1024 }')" >>"$TABLE"
}

# apply TOOL PATCH FOLDER: applies the patch in the folder as a user would, stripping one
# component of its names. git is kept from the repository the out folder may stand in: inside
# one it would take the names from the repository's top.
apply() {
    if [ "$1" = patch ]; then
        (cd "$3" && patch -p1 --batch --quiet -i "$2") >/dev/null 2>&1
    else
        (cd "$3" && GIT_CEILING_DIRECTORIES=$(dirname "$3") git apply -p1 "$2") >/dev/null 2>&1
    fi
}

# unsettled TREE SECOND: the lines of diff -r between the trees that a patch could have
# settled: not binary files, changes of kind, or folders without a file in them (no patch makes
# or keeps an empty folder).
unsettled() {
    diff -r "$1" "$2" | grep -v -e '^Binary files ' -e '^File ' | while IFS= read -r line; do
        case "$line" in
            "Only in "*": "*)
                local where=${line#Only in }
                local path="${where%%: *}/${where#*: }"
                [ -d "$path" ] && [ -z "$(find "$path" -type f -print -quit)" ] && continue
                ;;
        esac
        echo "$line"
    done | wc -l
}

# Both tools named a/x and b/x from the folder above, as patch -p1 and git apply -p1 want.
run_pair() {
    local pair=$1
    rm -rf "$WORK" && mkdir -p "$WORK/a" "$WORK/b" || die "cannot create $WORK"
    cp "$DATA/${pair}_a.txt" "$WORK/a/x" && cp "$DATA/${pair}_b.txt" "$WORK/b/x" ||
        die "cannot copy the $pair pair"
    cd "$WORK" || die "cannot enter $WORK"
    compare "$pair" "$BIN" -n -ou "$OUT/$pair.patch" a/x b/x -- diff -u a/x b/x
    if [ "$CHECK" = 1 ]; then
        local tool
        for tool in patch git; do
            rm -rf "$WORK/check" && mkdir "$WORK/check" && cp a/x "$WORK/check/x"
            apply "$tool" "$OUT/$pair.patch" "$WORK/check"
            if cmp -s "$WORK/check/x" b/x; then
                echo "check $pair: OK ($tool turns the first file into the second)" >>"$CHECKS"
            else
                echo "check $pair: MISMATCH ($tool does not make the second file)" >>"$CHECKS"
            fi
        done
    fi
    cd "$ROOT" || die "cannot return to $ROOT"
}

# The kernel trees, named first and second from the folder that holds them. Applied in a copy of
# the first tree, the patch must leave only what no patch carries (see unsettled).
run_trees() {
    cd "$TREES" || die "cannot enter $TREES"
    compare trees "$BIN" -n first second -ou "$OUT/trees.patch" -- diff -ruN first second
    if [ "$CHECK" = 1 ]; then
        local tool left
        for tool in patch git; do
            rm -rf "$WORK" && mkdir -p "$WORK" && cp -a first "$WORK/tree" ||
                die "cannot copy the first tree"
            apply "$tool" "$OUT/trees.patch" "$WORK/tree"
            left=$(unsettled "$WORK/tree" second)
            if [ "$left" = 0 ]; then
                echo "check trees: OK ($tool makes the first tree the second)" >>"$CHECKS"
            else
                echo "check trees: MISMATCH ($tool leaves $left lines of diff -r)" >>"$CHECKS"
            fi
        done
    fi
    cd "$ROOT" || die "cannot return to $ROOT"
}

printf '%-9s %10s %10s %10s %10s %9s\n' input "tolvane s" "diff s" "median x" "best x" \
    "peak MiB" >"$TABLE"
for pair in $PAIRS; do
    case "$pair" in
        source|distinct|dups) echo "$pair ..." >&2; run_pair "$pair" ;;
        *) die "unknown pair $pair" ;;
    esac
done
if [ -n "$TREES" ]; then
    if [ -d "$TREES/first" ] && [ -d "$TREES/second" ]; then
        echo "trees ..." >&2
        run_trees
    else
        echo "trees: skipped (no $TREES/first and second: run bench/folders.sh once)" >>"$CHECKS"
    fi
fi
rm -rf "$WORK"

echo
cat "$TABLE"
echo "(x: tolvane -ou over diff -u, for the trees over diff -ruN; median of $RUNS alternated"
echo " rounds; goal at most $GOAL)"
echo
cat "$CHECKS"
! grep -q -e MISMATCH -e ANOMALY "$CHECKS"
