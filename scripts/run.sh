#!/usr/bin/env bash
# Installs what is missing, builds Tolvane (Release) and runs its main job on the samples.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTOLVANE_BUILD_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"

# A batch comparison of the two sample files, annotated, on the terminal; the exit code is the
# number of differences.
set +e
build/tolvane -n -oa /dev/stdout samples/greeting-old.c samples/greeting-new.c
status=$?
set -e
[ "$status" -lt 127 ] || exit "$status"
echo "tolvane: $status difference(s)"
