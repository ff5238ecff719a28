#!/usr/bin/env bash
# Sets up, builds and runs every test: the release build with all tests,
# then the Qt-free libraries' tests under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
tools/build.sh release
(cd build && ctest --output-on-failure -j "$jobs" --timeout 600)
tools/build.sh asan
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
   ctest --output-on-failure -j "$jobs" --timeout 900)
