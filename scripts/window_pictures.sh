#!/bin/sh
# Renders every window of the program to a PNG, as it opens in the maximised main window on a
# 1366x768 screen (offscreen, no display needed): one <window name>.png per window in the folder
# given. The window test does the rendering; the build folder is build/test unless BUILD_DIR says
# otherwise, and test_shell is built there first.
#
#   scripts/window_pictures.sh /tmp/windows
set -eu
if [ $# -ne 1 ]; then
  echo "usage: $0 <folder for the pictures>" >&2
  exit 2
fi
out=$1
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/test}
cmake --build "$build" -j3 --target test_shell
mkdir -p "$out"
out=$(cd "$out" && pwd)
# The sanitizer build must not stop on a leak report at exit; the run itself lists every window
# that does not fit, but the pictures are wanted either way.
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} VELMORA_SOURCE_DIR="$root" \
  VELMORA_WINDOW_PICTURES="$out" "$build/tests/test_shell" --gtest_filter='WindowFit.OnALaptopScreen' || true
count=$(find "$out" -maxdepth 1 -name '*.png' | wc -l)
echo "$count pictures in $out"
[ "$count" -gt 0 ]
