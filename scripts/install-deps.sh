#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when missing.
set -euo pipefail
PACKAGES=(
  cmake ninja-build g++ pkg-config lld
  qt6-base-dev qt6-translations-l10n libgl-dev libxcb1-dev fonts-wqy-microhei fonts-noto-cjk
  libxlsxwriter-dev libgsf-1-dev libminizip-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-ezdxf python3-xlrd python3-openpyxl unzip
  # The tests of the start, the limits and the keyboard on a real display: an X server and a window
  # manager, and real key presses.
  xvfb openbox xdotool
  # The fuzz targets (libFuzzer): clang 14 and its runtime libraries.
  clang-14 libclang-rt-14-dev
)
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
# The downloaded packages are not needed once installed; a build machine's disk may be small.
$SUDO apt-get clean
