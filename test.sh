#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and sanitizers, runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DVELMORA_WERROR=ON -DVELMORA_SANITIZE=ON -DVELMORA_TESTS=ON -DVELMORA_BENCH=ON
cmake --build build/test
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
cd build/test
ctest --output-on-failure -j"$(nproc)" --timeout 600
cd ../..
# The fuzz targets built with clang and each run from its seeds for a second or two (72 targets, two
# at a time: about a minute and a half), so that a change that breaks their build or a target that
# crashes on its own seeds is seen the day it happens.
FUZZ_JOBS=2 FUZZ_SUMMARY=build/fuzz/smoke-summary.txt scripts/fuzz.sh 1
