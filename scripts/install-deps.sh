#!/usr/bin/env bash
# Installs every Debian package Gridora needs to build, run and test. Safe to run again:
# packages already present are skipped, so a second run does nothing and needs no network.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev
  # libraries
  libsdl2-dev libstb-dev libpugixml-dev nlohmann-json3-dev libcurl4-openssl-dev
  libcpp-httplib-dev libssl-dev libbox2d-dev libtweeny-dev libvorbis-dev zlib1g-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev cadical wrk
  # the browser build and its test: compiler and browser
  emscripten chromium
  # content tools: fonts, picture and sound rendering
  fonts-noto-cjk fonts-noto-color-emoji librsvg2-bin sox libsox-fmt-all python3 python3-fonttools python3-pil imagemagick
)

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

# The browser test's driver comes from npm; a machine whose nodejs brings npm needs no package.
command -v npm >/dev/null 2>&1 || missing+=(npm)

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
