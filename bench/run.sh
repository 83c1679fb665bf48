#!/usr/bin/env bash
# Times tolvane beside GNU diff, diff3 and git on the inputs bench/generate.py makes,
# and checks tolvane's plain output. Slow by design: not part of the test suite.
# Usage: bench/run.sh [options]   (see --help)
set -u -o pipefail

BENCH_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(dirname "$BENCH_DIR")

BIN="$ROOT/build/tolvane"
LINES=1000000
DUPS_LINES=""
RUNS=3
DATA="$BENCH_DIR/data"
OUT="$BENCH_DIR/out"
PAIRS="source distinct dups merge rewrite bigmerge"
BIG_MERGE_LINES=16000000
HYPERFINE=auto
REGENERATE=0
GUI=0
FOLDERS=0

usage() {
    cat <<EOF
Usage: bench/run.sh [options]
  --bin PATH         tolvane binary (default build/tolvane; built in Release if missing)
  --lines N          lines of the generated inputs (default $LINES)
  --dups-lines N     lines of the duplicate-heavy pair (default: same as --lines)
  --big-merge-lines N  lines of the large merge, which shows that a merge takes time in
                     proportion to its input (default $BIG_MERGE_LINES)
  --runs N           timed runs per command, best one reported (default $RUNS)
  --pairs "A B .."   subset of: source distinct dups merge rewrite bigmerge (default: all)
  --data DIR         generated inputs (default bench/data)
  --out DIR          outputs and result files (default bench/out)
  --no-hyperfine     time with /usr/bin/time even if hyperfine is installed
  --regenerate       regenerate the inputs even if they are up to date
  --gui              then build and run the windowed program's benchmark (bench/gui.sh)
  --folders          then time the folder comparison on kernel trees (bench/folders.sh)
EOF
}

while [ $# -gt 0 ]; do
    case "$1" in
        --bin) BIN=$2; shift 2 ;;
        --lines) LINES=$2; shift 2 ;;
        --dups-lines) DUPS_LINES=$2; shift 2 ;;
        --big-merge-lines) BIG_MERGE_LINES=$2; shift 2 ;;
        --runs) RUNS=$2; shift 2 ;;
        --pairs) PAIRS=$2; shift 2 ;;
        --data) DATA=$2; shift 2 ;;
        --out) OUT=$2; shift 2 ;;
        --no-hyperfine) HYPERFINE=no; shift ;;
        --regenerate) REGENERATE=1; shift ;;
        --gui) GUI=1; shift ;;
        --folders) FOLDERS=1; shift ;;
        -h|--help) usage; exit 0 ;;
        *) echo "run.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
    esac
done
[ -n "$DUPS_LINES" ] || DUPS_LINES=$LINES
case "$BIN" in /*) ;; *) BIN="$PWD/$BIN" ;; esac

die() { echo "run.sh: $*" >&2; exit 1; }

# --- tools -------------------------------------------------------------------------------
if [ ! -x /usr/bin/time ]; then
    # Peak memory needs GNU time; the shell keyword cannot report it.
    if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
        echo "Installing GNU time ..." >&2
        apt-get install -y time >/dev/null 2>&1 ||
            { apt-get update >/dev/null 2>&1 && apt-get install -y time >/dev/null 2>&1; } ||
            die "could not install the 'time' package"
    else
        die "/usr/bin/time (package 'time') is needed"
    fi
fi
for tool in diff diff3 git python3; do
    command -v "$tool" >/dev/null || die "$tool is needed"
done
if [ "$HYPERFINE" = auto ]; then
    if command -v hyperfine >/dev/null; then HYPERFINE=yes; else HYPERFINE=no; fi
fi

if [ ! -x "$BIN" ]; then
    [ "$(basename "$BIN")" = tolvane ] || die "no $BIN (only a path ending in /tolvane is built)"
    build_dir=$(dirname "$BIN")
    echo "Building $BIN (Release) ..." >&2
    cmake -S "$ROOT" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTOLVANE_BUILD_TESTS=OFF \
        >/dev/null || die "cmake configure failed"
    cmake --build "$build_dir" -j"$(nproc)" --target tolvane >/dev/null || die "build failed"
    [ -x "$BIN" ] || die "no $BIN after the build"
fi
build_type=unknown
if [ -f "$(dirname "$BIN")/CMakeCache.txt" ]; then
    build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$(dirname "$BIN")/CMakeCache.txt")
fi
[ "$build_type" = Release ] ||
    echo "run.sh: warning: $BIN is a '$build_type' build; figures need Release" >&2

# The user's own settings (line window, work harder) must not change the figures.
mkdir -p "$OUT" || die "cannot create $OUT"
export TOLVANE_INI="$OUT/bench-settings.ini"
rm -f "$TOLVANE_INI"
# The same for git: no user or system configuration (diff.algorithm and the like).
export GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null
export LC_ALL=C

# --- data --------------------------------------------------------------------------------
gen=(python3 "$BENCH_DIR/generate.py" --lines "$LINES" --dups-lines "$DUPS_LINES" --out "$DATA")
expected=$("${gen[@]}" --manifest) || die "generate.py failed"
if [ "$REGENERATE" = 1 ] || [ "$(cat "$DATA/MANIFEST" 2>/dev/null)" != "$expected" ]; then
    echo "Generating inputs in $DATA ($LINES lines, dups $DUPS_LINES) ..." >&2
    "${gen[@]}" || die "generate.py failed"
fi

# --- measuring ---------------------------------------------------------------------------
RESULTS="$OUT/results.tsv"
CHECKS="$OUT/checks.txt"
: >"$RESULTS"
: >"$CHECKS"
printf 'timing: %s, best of %s; tolvane %s (%s); %s cores\n' \
    "$([ "$HYPERFINE" = yes ] && echo hyperfine || echo /usr/bin/time)" "$RUNS" "$BIN" \
    "$build_type" "$(nproc)" >&2

LAST_RC=0
LAST_ERR=""
# measure TOOL PAIR INPUT_BYTES -- COMMAND...
# One run under GNU time for the exit code and peak RSS (it also warms the page cache), then
# the timed runs. Appends a row to results.tsv; LAST_RC and LAST_ERR describe the first run.
measure() {
    local tool=$1 pair=$2 bytes=$3
    shift 4
    local stem="$OUT/${pair}.$(echo "$tool" | tr -c 'a-zA-Z0-9\n' '_')"
    local tfile="$stem.time" efile="$stem.stderr"
    echo "  $tool on $pair ..." >&2
    /usr/bin/time -f '%e %M' -o "$tfile" -- "$@" >/dev/null 2>"$efile"
    LAST_RC=$?
    LAST_ERR=$(head -c 300 "$efile")
    local first_secs rss_kib
    read -r first_secs rss_kib < <(tail -n 1 "$tfile")
    local best=$first_secs
    if [ "$LAST_RC" -ge 128 ]; then
        best="" # a crash: no timing worth repeating
    elif [ "$HYPERFINE" = yes ]; then
        local cmd="" json="$stem.json"
        printf -v cmd '%q ' "$@"
        if hyperfine --runs "$RUNS" --ignore-failure --shell=bash --style none --export-json "$json" \
            "$cmd" >/dev/null 2>&1; then
            best=$(python3 -c 'import json,sys
print("%.3f" % min(json.load(open(sys.argv[1]))["results"][0]["times"]))' "$json")
        fi
    else
        # GNU time only has centiseconds; the shell clock has microseconds.
        local r start end
        best=""
        for ((r = 0; r < RUNS; r++)); do
            start=$EPOCHREALTIME
            "$@" >/dev/null 2>/dev/null
            end=$EPOCHREALTIME
            best=$(awk -v a="$best" -v s="$start" -v e="$end" \
                'BEGIN { t = e - s; if (a != "" && a < t) t = a; printf "%.3f", t }')
        done
    fi
    printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$tool" "$pair" "${best:--}" "$rss_kib" "$LAST_RC" \
        "$bytes" >>"$RESULTS"
}

# Diff tools exit 1 for "differences found"; only these count as failures.
note_rc() {
    local tool=$1 pair=$2 rc=$3 bad=$4
    if [ "$rc" -ge 128 ]; then
        echo "ANOMALY: $tool on $pair died with signal $((rc - 128))" | tee -a "$CHECKS" >&2
    elif [ "$rc" -ge "$bad" ]; then
        echo "ANOMALY: $tool on $pair exited $rc: $LAST_ERR" | tee -a "$CHECKS" >&2
    fi
}

size_of() { local t=0 f; for f in "$@"; do t=$((t + $(stat -c %s "$f"))); done; echo "$t"; }

for pair in $PAIRS; do
    case "$pair" in
        source|distinct|dups)
            a="$DATA/${pair}_a.txt" b="$DATA/${pair}_b.txt" out="$OUT/${pair}.tolvane.out"
            bytes=$(size_of "$a" "$b")
            echo "$pair: $(wc -l <"$a") / $(wc -l <"$b") lines, $bytes bytes" >&2
            measure "tolvane -n" "$pair" "$bytes" -- "$BIN" -n "$a" "$b"
            note_rc "tolvane -n" "$pair" "$LAST_RC" 127
            rm -f "$out"
            measure "tolvane -n -o" "$pair" "$bytes" -- "$BIN" -n -o "$out" "$a" "$b"
            note_rc "tolvane -n -o" "$pair" "$LAST_RC" 127
            # The plain output is the second file's text, so it must equal it byte for byte.
            if [ -f "$out" ] && cmp -s "$out" "$b"; then
                echo "check $pair: OK (tolvane -o output equals the second file)" | tee -a "$CHECKS" >&2
            else
                echo "check $pair: MISMATCH (tolvane -o output differs from the second file)" |
                    tee -a "$CHECKS" >&2
            fi
            measure "diff" "$pair" "$bytes" -- diff "$a" "$b"
            note_rc "diff" "$pair" "$LAST_RC" 2
            measure "git diff" "$pair" "$bytes" -- git --no-pager diff --no-index "$a" "$b"
            note_rc "git diff" "$pair" "$LAST_RC" 2
            ;;
        merge)
            base="$DATA/merge_base.txt" first="$DATA/merge_first.txt"
            second="$DATA/merge_second.txt" out="$OUT/merge.tolvane.out"
            bytes=$(size_of "$base" "$first" "$second")
            echo "merge: $(wc -l <"$base") base lines, $bytes bytes" >&2
            # Three-way merge may not be built yet: an error message or 127 means skip it.
            rm -f "$out"
            /usr/bin/time -f '%e %M' -o "$OUT/merge.probe.time" -- \
                "$BIN" -n "$base" "$first" "$second" -o "$out" >/dev/null 2>"$OUT/merge.probe.stderr"
            probe_rc=$?
            if [ "$probe_rc" = 127 ] || [ -s "$OUT/merge.probe.stderr" ]; then
                msg=$(head -c 200 "$OUT/merge.probe.stderr" | tr '\n' ' ')
                echo "tolvane merge: skipped (exit $probe_rc: ${msg:-no message})" |
                    tee -a "$CHECKS" >&2
                printf 'tolvane merge\tmerge\t-\t-\tskip\t%s\n' "$bytes" >>"$RESULTS"
            else
                measure "tolvane merge" merge "$bytes" -- \
                    "$BIN" -n "$base" "$first" "$second" -o "$out"
                note_rc "tolvane merge" merge "$LAST_RC" 127
            fi
            measure "diff3 -m" merge "$bytes" -- diff3 -m "$first" "$base" "$second"
            note_rc "diff3 -m" merge "$LAST_RC" 2
            # git merge-file exits with the number of conflicts; a negative (255) is an error.
            measure "git merge-file" merge "$bytes" -- git merge-file -p "$first" "$base" "$second"
            note_rc "git merge-file" merge "$LAST_RC" 255
            ;;
        rewrite)
            # One side rewrites every line (re-indents the file), the other makes its scattered
            # edits: one change on one side holding thousands of edits of the other.
            base="$DATA/merge_base.txt" second="$DATA/merge_second.txt"
            first="$OUT/rewrite_first.txt" out="$OUT/rewrite.tolvane.out"
            sed 's/^/\t/' "$base" >"$first" || die "cannot write $first"
            bytes=$(size_of "$base" "$first" "$second")
            echo "rewrite: $(wc -l <"$base") base lines, $bytes bytes" >&2
            measure "tolvane merge" rewrite "$bytes" -- "$BIN" -n "$base" "$first" "$second" -o "$out"
            note_rc "tolvane merge" rewrite "$LAST_RC" 127
            measure "diff3 -m" rewrite "$bytes" -- diff3 -m "$first" "$base" "$second"
            note_rc "diff3 -m" rewrite "$LAST_RC" 2
            rm -f "$first" "$out"
            ;;
        bigmerge)
            # A merge triple of its own size, in a folder of its own, made when missing.
            big="$DATA/bigmerge-$BIG_MERGE_LINES"
            bgen=(python3 "$BENCH_DIR/generate.py" --only merge --lines "$BIG_MERGE_LINES" --out "$big")
            bexpected=$("${bgen[@]}" --manifest) || die "generate.py failed"
            if [ "$REGENERATE" = 1 ] || [ "$(cat "$big/MANIFEST" 2>/dev/null)" != "$bexpected" ]; then
                echo "Generating the large merge in $big ($BIG_MERGE_LINES lines) ..." >&2
                "${bgen[@]}" >/dev/null || die "generate.py failed"
            fi
            base="$big/merge_base.txt" first="$big/merge_first.txt" second="$big/merge_second.txt"
            bytes=$(size_of "$base" "$first" "$second")
            echo "bigmerge: $(wc -l <"$base") base lines, $bytes bytes" >&2
            measure "tolvane merge" bigmerge "$bytes" -- \
                "$BIN" -n "$base" "$first" "$second" -o "$OUT/bigmerge.tolvane.out"
            note_rc "tolvane merge" bigmerge "$LAST_RC" 127
            rm -f "$OUT/bigmerge.tolvane.out"
            measure "diff3 -m" bigmerge "$bytes" -- diff3 -m "$first" "$base" "$second"
            note_rc "diff3 -m" bigmerge "$LAST_RC" 2
            ;;
        *) die "unknown pair $pair" ;;
    esac
done

# --- table -------------------------------------------------------------------------------
# "vs tolvane": the tool's time over tolvane's (-n, or merge) on the same pair; above 1 means
# tolvane was faster. "x input": peak memory over the total size of the inputs.
echo
awk -F '\t' '
    { tool[NR] = $1; pair[NR] = $2; secs[NR] = $3; kib[NR] = $4; rc[NR] = $5; bytes[NR] = $6
      if (($1 == "tolvane -n" || $1 == "tolvane merge") && $3 != "-") ref[$2] = $3 }
    END {
        fmt = "%-15s %-9s %9s %9s %11s %8s %5s\n"
        printf fmt, "tool", "pair", "seconds", "peak MiB", "vs tolvane", "x input", "exit"
        for (i = 1; i <= NR; i++) {
            mib = kib[i] == "-" ? "-" : sprintf("%.1f", kib[i] / 1024)
            ratio = "-"
            if (secs[i] != "-" && (pair[i] in ref) && ref[pair[i]] > 0)
                ratio = sprintf("%.2f", secs[i] / ref[pair[i]])
            mult = kib[i] == "-" ? "-" : sprintf("%.2f", kib[i] * 1024 / bytes[i])
            printf fmt, tool[i], pair[i], secs[i], mib, ratio, mult, rc[i]
        }
    }' "$RESULTS" | tee "$OUT/table.txt"
echo
cat "$CHECKS"
if [ "$GUI" = 1 ]; then
    echo
    "$BENCH_DIR/gui.sh" --lines "$LINES" --data "$DATA" --out "$OUT" ||
        echo "ANOMALY: the windowed program's benchmark could not measure" | tee -a "$CHECKS" >&2
fi
if [ "$FOLDERS" = 1 ]; then
    echo
    "$BENCH_DIR/folders.sh" --bin "$BIN" --runs "$RUNS" --out "$OUT" ||
        echo "ANOMALY: the folder benchmark could not measure" | tee -a "$CHECKS" >&2
fi
# Fail only on a wrong result or a crash, so the script can gate nothing but correctness.
! grep -q -e MISMATCH -e ANOMALY "$CHECKS"
