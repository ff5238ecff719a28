#!/usr/bin/env bash
# Builds the program, then runs its start-up on a virtual X display (Xvfb) to the main window, opens
# the other windows of both unit systems, and keeps pictures of the windows for a person to look at
# (tools/screenshots.cpp; the same pictures on every run): tools/screenshot.sh [folder]
# The pictures go to /tmp/korvex-screenshots unless a folder is given; never into the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-/tmp/korvex-screenshots}")
case "$out/" in
  "$(pwd)"/*) echo "keep the pictures out of the repository: $out" >&2; exit 2 ;;
esac
tools/build.sh release
mkdir -p "$out"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/korvex_screenshots "$out"
ls -1 "$out"/*.png
