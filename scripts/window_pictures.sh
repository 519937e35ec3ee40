#!/bin/sh
# Renders every window of the program to a PNG, as it opens in the maximised main window on each
# laptop screen the window test knows (1280x720, 1366x768, 1920x1080 at 125 % and at 150 %):
# one <folder>/<font>/<screen>/<window name>.png per window (offscreen: with each Chinese font the
# window test tries; on X11: <folder>/<screen>/, with the fonts of the machine). The window test does the rendering and lists
# every window that does not fit; the build folder is build/test unless BUILD_DIR says otherwise,
# and test_shell is built there first.
#
#   scripts/window_pictures.sh /tmp/windows          offscreen, no display needed
#   scripts/window_pictures.sh --x11 /tmp/windows    on a real X server: Xvfb with the openbox
#                                                    window manager (installed when missing), so the
#                                                    window system's own fonts and frames are seen
set -eu
x11=0
if [ "${1:-}" = "--x11" ]; then
  x11=1
  shift
fi
if [ $# -ne 1 ]; then
  echo "usage: $0 [--x11] <folder for the pictures>" >&2
  exit 2
fi
out=$1
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/test}
cmake --build "$build" -j"${JOBS:-2}" --target test_shell
mkdir -p "$out"
out=$(cd "$out" && pwd)
# The sanitizer build must not stop on a leak report at exit; the run itself lists every window
# that does not fit, but the pictures are wanted either way.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" VELMORA_SOURCE_DIR="$root" VELMORA_WINDOW_PICTURES="$out"

if [ "$x11" -eq 0 ]; then
  QT_QPA_PLATFORM=offscreen "$build/tests/test_shell" --gtest_filter='WindowFit.OnLaptopScreens' || true
else
  missing=""
  command -v Xvfb >/dev/null 2>&1 || missing="$missing xvfb"
  command -v openbox >/dev/null 2>&1 || missing="$missing openbox"
  if [ -n "$missing" ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    echo "Installing:$missing"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    # shellcheck disable=SC2086
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
  fi
  # One X server per screen: the screen of a running program cannot change. Each run gets a free
  # display number and ends its own server and window manager.
  for screen in 1280x720:1 1366x768:1 1920x1080:1.25 1920x1080:1.5; do
    size=${screen%%:*}
    scale=${screen#*:}
    # The screen less a task bar's 40 pixels (scaled); openbox draws the main window's title bar.
    width=${size%x*}
    height=$(awk -v h="${size#*x}" -v s="$scale" 'BEGIN { printf "%d", h - 40 * s + 0.5 }')
    number=99
    while [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number + 1)); done
    Xvfb ":$number" -screen 0 "${width}x${height}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    tries=0
    until [ -e "/tmp/.X11-unix/X$number" ] || [ $tries -ge 50 ]; do sleep 0.1; tries=$((tries + 1)); done
    DISPLAY=":$number" openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
    echo "== $size at $scale"
    DISPLAY=":$number" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" \
      "$build/tests/test_shell" --gtest_filter='LaptopScreen.*' || true
    kill "$wm" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  done
fi
count=$(find "$out" -name '*.png' | wc -l)
echo "$count pictures in $out"
[ "$count" -gt 0 ]
