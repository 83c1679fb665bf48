#!/usr/bin/env bash
# Installs what is missing, builds Tolvane (Release) and runs its main job on the samples.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTOLVANE_BUILD_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"

# With a display: the window, on a merge of the three sample files.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/tolvane samples/merge-base.c samples/merge-first.c samples/merge-second.c
fi

# Without one: a batch comparison of the two sample files, annotated, on the terminal; the exit
# code is the number of differences.
set +e
build/tolvane -n -oa /dev/stdout samples/greeting-old.c samples/greeting-new.c
status=$?
set -e
[ "$status" -lt 127 ] || exit "$status"
echo "tolvane: $status difference(s)"
