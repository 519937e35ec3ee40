#!/usr/bin/env bash
# Builds the test programs of the tools that work on several threads with ThreadSanitizer and runs
# their tests; any data race fails the run.
#   scripts/tsan.sh                 the parallel tools' tests (a few minutes)
#   scripts/tsan.sh -R <regex>      other ctest tests (ctest's selection)
# Qt itself is not built with ThreadSanitizer: what its own threads do inside its libraries is not
# seen, and the few reports that stem from that alone are suppressed in scripts/tsan.supp, each with
# its reason. Our code is never suppressed.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_WERROR=ON -DVELMORA_TSAN=ON \
  -DVELMORA_TESTS=ON -DVELMORA_BENCH=OFF >/dev/null
programs=(test_platform test_fieldcalc test_transform test_geodesy test_coordinates test_alignment
          test_rtksections test_rtkcheck test_crosssection test_profile test_largesection)
cmake --build build/tsan --target "${programs[@]}"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan.supp"
export QT_QPA_PLATFORM=offscreen
cd build/tsan
if [ $# -gt 0 ]; then
  ctest --output-on-failure -j"$(nproc)" --timeout 1800 "$@"
else
  # The suites that run work on worker threads: pools, streams, pipelines and every tool built on them.
  ctest --output-on-failure -j"$(nproc)" --timeout 1800 \
    -R 'OrderedRun|OrderedLanes|WorkAheadRun|SectionStream|WorkerLifetime|SectionWorkers|TextLayoutWorkers|LevelSections|PointBatches|ConversionWorkers|PointRows|RtkOneStep|RtkCodeList|ProfileFromSections|SingleProfile|GsRun|LargeSection|CrossSection|TextWriter|ReplacingFile'
fi
