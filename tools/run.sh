#!/usr/bin/env bash
# Sets up, builds and starts KORVEX 2000.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh release
exec build/bin/KORVEX2000 "$@"
