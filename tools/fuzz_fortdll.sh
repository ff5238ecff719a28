#!/bin/sh
# Builds the structured fuzz target of whole engine calls (tests/engine/fuzz/fortdll_fuzz.cpp)
# with clang, libFuzzer, AddressSanitizer and UBSan into build-fuzz/, and runs it for the given
# number of seconds (600 when none is given). Needs clang (apt-get install clang); CI does not.
# It starts from the PAVE.DAT files of the engine tests (build-fuzz/seeds/, made afresh each
# run) and from what earlier runs kept (build-fuzz/corpus/, where new inputs go).
# Findings (inputs that crash, hang or break a check) are written to build-fuzz/findings/.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-600}
mkdir -p build-fuzz/corpus build-fuzz/findings
rm -rf build-fuzz/seeds
mkdir -p build-fuzz/seeds
# A seed is a blank, which makes the target take the rest of the input as PAVE.DAT as it is,
# followed by the file; it is named after the test case's folder.
find tests/data/engine -name PAVE.DAT | while read -r file; do
  name=$(dirname "${file#tests/data/engine/}" | tr / -)
  { printf ' '; cat "$file"; } >"build-fuzz/seeds/$name"
done
clang++ -std=c++20 -O1 -g -I. -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -fsanitize=float-cast-overflow \
  engine/*.cpp tests/engine/fuzz/fortdll_fuzz.cpp -o build-fuzz/fortdll_fuzz
exec build-fuzz/fortdll_fuzz -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 -max_len=4096 \
  -artifact_prefix="$root/build-fuzz/findings/" "$root/build-fuzz/corpus" "$root/build-fuzz/seeds"
