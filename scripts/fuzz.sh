#!/usr/bin/env bash
# Runs the fuzz targets with libFuzzer (clang, AddressSanitizer, UndefinedBehaviorSanitizer).
#   scripts/fuzz.sh SECONDS [TARGET...]      each target for SECONDS (all targets when none is named)
#   FUZZ_RUNS=1000000 scripts/fuzz.sh 0 ...  each target for that many executions instead
#   FUZZ_JOBS=4                              targets run side by side (default: half the cores)
# Corpora grow in build/fuzz/corpus/<target> (seeded from the target's seeds); crashes, leaks and
# hangs land in build/fuzz/artifacts/<target>; build/fuzz/summary.txt lists executions per target.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
command -v clang++ >/dev/null || { echo "clang++ is needed (apt-get install clang)"; exit 1; }
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORA_FUZZ=ON -DVELMORA_TESTS=OFF ${FUZZ_CMAKE_ARGS:-} >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(cd fuzz/targets && ls fuzz_*.cpp | sed 's/\.cpp$//')
fi
cmake --build build/fuzz --target "${targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
jobs=${FUZZ_JOBS:-$(( ($(nproc) + 1) / 2 ))}
mkdir -p build/fuzz/logs
run_one() {
  local t=$1 corpus=build/fuzz/corpus/$1 art=build/fuzz/artifacts/$1
  mkdir -p "$corpus" "$art"
  # Seed the corpus from the inputs ctest replays.
  while IFS= read -r f; do
    [ -n "$f" ] && [ -f "$f" ] && cp -n "$f" "$corpus/seed-$(sha1sum "$f" | cut -c1-16)" 2>/dev/null || true
  done < "build/fuzz/fuzz/$t.inputs"
  local limit=(-max_total_time="$seconds")
  [ -n "${FUZZ_RUNS:-}" ] && limit=(-runs="$FUZZ_RUNS")
  if "build/fuzz/fuzz/$t" "${limit[@]}" -timeout=20 -rss_limit_mb=4096 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$art/" "$corpus" >"build/fuzz/logs/$t.log" 2>&1; then
    echo "$t ok $(grep -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/logs/$t.log" | grep -o '[0-9]*$')"
  else
    echo "$t FAILED (build/fuzz/logs/$t.log, $art)"
  fi
}
export -f run_one
export seconds
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}' | tee "${FUZZ_SUMMARY:-build/fuzz/summary.txt}"
! grep -q FAILED "${FUZZ_SUMMARY:-build/fuzz/summary.txt}"
