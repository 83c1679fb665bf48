#!/usr/bin/env bash
# Installs what is missing, builds Tolvane with its tests twice (Release, and with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test in both builds. A third
# build, with ThreadSanitizer, runs the engine, document and folder tests: those libraries run
# parts of a comparison, and a folder's files, on threads of their own.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs="$(nproc)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTOLVANE_BUILD_TESTS=ON >/dev/null
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_BUILD_TESTS=ON \
  -DTOLVANE_SANITIZE=ON >/dev/null
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_BUILD_TESTS=ON \
  -DTOLVANE_BUILD_GUI=OFF -DTOLVANE_TSAN=ON >/dev/null
cmake --build build -j"$jobs"
cmake --build build-asan -j"$jobs"
cmake --build build-tsan -j"$jobs" --target engine_tests engine_differential_tests document_tests folder_tests

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build --output-on-failure -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs"
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  ctest --test-dir build-tsan --output-on-failure -j"$jobs" -L '^(engine|document|folder)$'

# The two Debian packages, built with the hardening flags and checked.
scripts/package.sh
