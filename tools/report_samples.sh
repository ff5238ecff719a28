#!/usr/bin/env bash
# Builds the report tests and runs them with KORVEX_REPORT_DIR set, so that each fixture's report is
# kept as PDF and as text, turns the PDF pages into pictures and lists the faces each PDF embeds
# (the report face): tools/report_samples.sh [folder]
# The files go to /tmp/korvex-reports unless a folder is given; never into the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-/tmp/korvex-reports}")
case "$out/" in
  "$(pwd)"/*) echo "keep the reports out of the repository: $out" >&2; exit 2 ;;
esac
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target ui_reports_test_single_location_output ui_reports_test_multi_location_output
mkdir -p "$out"
KORVEX_REPORT_DIR="$out" QT_QPA_PLATFORM=offscreen build/bin/ui_reports_test_single_location_output
KORVEX_REPORT_DIR="$out" QT_QPA_PLATFORM=offscreen build/bin/ui_reports_test_multi_location_output aPdfIsOneFile
for pdf in "$out"/*.pdf; do
  pdftoppm -png -r 80 "$pdf" "${pdf%.pdf}"
done
ls -1 "$out"
echo "Faces in the PDF files:"
for pdf in "$out"/*.pdf; do
  echo "  $(basename "$pdf"): $(pdffonts "$pdf" | tail -n +3 | awk '{print $1}' | sort -u | tr '\n' ' ')"
done
