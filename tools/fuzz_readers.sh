#!/bin/sh
# Builds the fuzz target of the program's file readers (tests/app/fuzz/readers_fuzz.cpp: project
# file, .ETF, .ZON, .ETR, OLAY.TMP, LIFE.OUT, RESULTS.OUT, number texts) with clang, libFuzzer,
# AddressSanitizer and UBSan into build-fuzz/, and runs it for the given number of seconds (600
# when none is given). Needs clang (apt-get install clang); CI does not.
# Findings (inputs that crash, hang or break a check) are written to build-fuzz/readers-findings/.
# An input's first byte chooses the reader, the second a variant (groups, layer count, items).
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-600}
corpus=build-fuzz/readers-corpus
mkdir -p "$corpus" build-fuzz/readers-findings
clang++ -std=c++20 -O1 -g -I. -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -fsanitize=float-cast-overflow \
  app/textfile*.cpp app/value.cpp app/project_data.cpp app/project_file.cpp app/material_types.cpp \
  app/etf_file.cpp app/engine_outputs.cpp input/climatic_zones.cpp input/temperature_relationship.cpp \
  tests/app/fuzz/readers_fuzz.cpp -o build-fuzz/readers_fuzz

# A first corpus of one good file per reader, so that the fuzzer starts inside each format.
seed() { # name, reader byte (octal), bytes
  [ -e "$corpus/$1" ] || { printf "\\$2\\000"; printf '%b' "$3"; } > "$corpus/$1"
}
[ -e "$corpus/project" ] || { printf '\000\000'; cat tests/data/full_ac.inp; } > "$corpus/project"
seed etf 001 '4 Route 7\r\n68 1.5 450 60 25 12 4.5 8 10\r\n72 2.25 380 55 20 9.5 5 6 12\r\n'
seed zone 002 ' .8  .9  1  1 \r\n .65  .85  1  1 \r\n 1  1  1  1 \r\n 44  58  66  36 \r\n 3  1  4  4 '
seed relationship 003 ' 3 \r\n 512           77.5 \r\n 514           40 \r\n 600          -10.25 \r\n-.0178571428571429            1.85714285714286 \r\nLab\r\n'
seed overlay 004 ' 3.50   0.91234   0.45000   0.00000   0.12345   0.25000\r\n'
seed life 005 ' 2.5  -120.5  1.2E+07\r\n 8.5  -90  3E+06\r\n 2.5  -110  1.5E+07\r\n 8.5  -80  4E+06\r\n 2.5  -100  1.8E+07\r\n 8.5  -70  5E+06\r\n 2.5  -95  2E+07\r\n 8.5  -60  6E+06\r\n'
seed moduli 006 '         0.350E+06   0.457E+05   0.200E+05   \r\n         0.350E+06   0.457E+05   0.200E+05   \r\n         0.350E+06   0.457E+05   0.200E+05   \r\n         0.350E+06   0.457E+05   0.200E+05   \r\n'
seed number 007 '-1.79769313486232E+308'

exec build-fuzz/readers_fuzz -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len=8192 \
  -artifact_prefix="$root/build-fuzz/readers-findings/" "$root/$corpus"
