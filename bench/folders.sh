#!/usr/bin/env bash
# Times the batch folder comparison beside GNU diff -rq and diff -r on two trees of real source:
# the Linux kernel's sources as Debian ships them (package linux-source), less three large
# folders (about 65,000 files, 780 MB), against a copy of it in which a known share of files is
# changed, deleted or added. Then a folder of 100,000 files, for the time to the first line.
# Warm cache: every command runs once before it is timed. Slow by design: not a test.
# Usage: bench/folders.sh [--bin PATH] [--runs N] [--data DIR] [--out DIR]
set -u -o pipefail

BENCH_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(dirname "$BENCH_DIR")
BIN="$ROOT/build/tolvane"
RUNS=3
DATA="$BENCH_DIR/data/folders"
OUT="$BENCH_DIR/out"

while [ $# -gt 0 ]; do
    case "$1" in
        --bin) BIN=$2; shift 2 ;;
        --runs) RUNS=$2; shift 2 ;;
        --data) DATA=$2; shift 2 ;;
        --out) OUT=$2; shift 2 ;;
        -h|--help) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "folders.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
case "$BIN" in /*) ;; *) BIN="$PWD/$BIN" ;; esac
die() { echo "folders.sh: $*" >&2; exit 1; }

install_package() {
    [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null || die "the Debian package $1 is needed"
    echo "Installing $1 ..." >&2
    apt-get install -y "$1" >/dev/null 2>&1 ||
        { apt-get update >/dev/null 2>&1 && apt-get install -y "$1" >/dev/null 2>&1; } ||
        die "could not install $1"
}
[ -x /usr/bin/time ] || install_package time
command -v python3 >/dev/null || die "python3 is needed"
[ -x "$BIN" ] || die "no $BIN: build tolvane (Release) first"
tarball=$(ls /usr/src/linux-source-*.tar.xz 2>/dev/null | sort -V | tail -n 1)
if [ -z "$tarball" ]; then
    install_package linux-source
    tarball=$(ls /usr/src/linux-source-*.tar.xz 2>/dev/null | sort -V | tail -n 1)
    [ -n "$tarball" ] || die "linux-source brought no tarball"
fi

mkdir -p "$DATA" "$OUT" || die "cannot create $DATA or $OUT"
export TOLVANE_INI="$OUT/folders-settings.ini" LC_ALL=C
rm -f "$TOLVANE_INI"

# --- the trees ---------------------------------------------------------------------------
# first: the kernel less drivers/gpu/drm/amd, Documentation and sound. second: a copy in which
# every 97th file (in byte order of paths) has a character changed in place, every 89th a line
# added, every 331st is deleted, every 401st gets a new file beside it, and two folders go.
manifest="$(basename "$tarball") v1"
if [ "$(cat "$DATA/MANIFEST" 2>/dev/null)" != "$manifest" ]; then
    echo "Making the trees in $DATA from $tarball ..." >&2
    rm -rf "$DATA/first" "$DATA/second" "$DATA/wide1" "$DATA/wide2" "$DATA/MANIFEST"
    mkdir -p "$DATA/first" || die "cannot create $DATA/first"
    tar -xJf "$tarball" -C "$DATA/first" --strip-components=1 || die "cannot unpack $tarball"
    rm -rf "$DATA/first/drivers/gpu/drm/amd" "$DATA/first/Documentation" "$DATA/first/sound"
    cp -a "$DATA/first" "$DATA/second" || die "cannot copy the tree"
    python3 - "$DATA/second" <<'PY' || die "cannot change the second tree"
import os, sys, shutil
root = sys.argv[1]
files = sorted(os.path.relpath(os.path.join(d, f), root)
               for d, _, names in os.walk(root) for f in names
               if os.path.isfile(os.path.join(d, f)) and not os.path.islink(os.path.join(d, f)))
for i, rel in enumerate(files):
    path = os.path.join(root, rel)
    if i % 331 == 0:
        os.remove(path)
        continue
    if i % 97 == 0:
        with open(path, "r+b") as f:
            data = f.read()
            if data:
                f.seek(len(data) // 2)
                f.write(b"#" if data[len(data) // 2:len(data) // 2 + 1] != b"#" else b"@")
    if i % 89 == 0:
        with open(path, "ab") as f:
            f.write(b"/* changed */\n")
    if i % 401 == 0:
        with open(path + ".new", "wb") as f:
            f.write(b"new\n")
shutil.rmtree(os.path.join(root, "samples"))
shutil.rmtree(os.path.join(root, "net/bluetooth"))
PY
    # A folder of 100,000 small files, one in a hundred changed on the second side.
    python3 - "$DATA/wide1" "$DATA/wide2" <<'PY' || die "cannot make the wide folders"
import os, sys
for side, root in enumerate(sys.argv[1:]):
    os.makedirs(root)
    for i in range(100000):
        text = "entry %d\n" % i
        if side == 1 and i % 100 == 7:
            text += "changed\n"
        with open(os.path.join(root, "f%06d.txt" % i), "w") as f:
            f.write(text)
PY
    echo "$manifest" >"$DATA/MANIFEST"
fi
count() { find "$1" -type f | wc -l; }
megabytes() { du -sm --apparent-size "$1" | cut -f1; }
printf 'trees: first %s files, %s MB; second %s files, %s MB; %s cores\n' \
    "$(count "$DATA/first")" "$(megabytes "$DATA/first")" \
    "$(count "$DATA/second")" "$(megabytes "$DATA/second")" "$(nproc)"

# --- measuring ---------------------------------------------------------------------------
# measure NAME COMMAND...: a warm-up run under GNU time (peak memory), then RUNS timed runs;
# prints the best time and the peak memory, and sets BEST (seconds) and LINES (output lines).
measure() {
    local name=$1
    shift
    local stem="$OUT/folders.$name"
    /usr/bin/time -f '%M' -o "$stem.time" -- "$@" >"$stem.out" 2>"$stem.err"
    local rc=$?
    LINES=$(wc -l <"$stem.out")
    local rss_kib
    rss_kib=$(tail -n 1 "$stem.time")
    BEST=""
    local r start end secs
    for ((r = 0; r < RUNS; r++)); do
        start=$EPOCHREALTIME
        "$@" >/dev/null 2>&1
        end=$EPOCHREALTIME
        secs=$(python3 -c "print('%.3f' % ($end - $start))")
        if [ -z "$BEST" ] || python3 -c "import sys; sys.exit(not $secs < $BEST)"; then BEST=$secs; fi
    done
    printf '  %-22s %7ss  %6s MiB  exit %3s  %6s lines\n' "$name" "$BEST" \
        "$((rss_kib / 1024))" "$rc" "$LINES"
}
ratio() { python3 -c "print('%.2f' % ($1 / $2))"; }

cd "$DATA" || die "no $DATA"
echo "kernel trees (best of $RUNS):"
measure "tolvane -n" "$BIN" -n first second
ours=$BEST ours_lines=$LINES
measure "diff -rq" diff -rq first second
brief=$BEST brief_lines=$LINES
measure "diff -r" diff -r first second
full=$BEST
printf '  tolvane / diff -rq: %sx   tolvane / diff -r: %sx\n' "$(ratio "$ours" "$brief")" \
    "$(ratio "$ours" "$full")"
[ "$ours_lines" = "$brief_lines" ] ||
    echo "  note: tolvane listed $ours_lines entries, diff -rq $brief_lines" >&2

echo "a folder of 100,000 files (best of $RUNS):"
measure "tolvane -n" "$BIN" -n wide1 wide2
measure "diff -rq" diff -rq wide1 wide2
python3 - "$BIN" <<'PY'
import subprocess, sys, time
best_first, best_all = None, None
for _ in range(3):
    start = time.monotonic()
    child = subprocess.Popen([sys.argv[1], "-n", "wide1", "wide2"], stdout=subprocess.PIPE)
    child.stdout.readline()
    first = time.monotonic() - start
    child.stdout.read()
    child.wait()
    whole = time.monotonic() - start
    best_first = first if best_first is None else min(best_first, first)
    best_all = whole if best_all is None else min(best_all, whole)
print("  tolvane first line after %.3fs, all %.3fs" % (best_first, best_all))
PY
