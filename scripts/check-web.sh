#!/usr/bin/env bash
# Compiles the engine core and tweens with emscripten (Debian's package) so that code which would
# not build for the browser shows up early. Installs emscripten on first use: it is large, so it
# is not part of install-deps.sh. Usage: scripts/check-web.sh
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v em++ >/dev/null 2>&1; then
  echo "Installing emscripten (Debian package, several hundred MB)..."
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get install -y -q --no-install-recommends emscripten || {
    $SUDO apt-get update -q
    $SUDO apt-get install -y -q --no-install-recommends emscripten
  }
fi

# The optimiser of Debian's emscripten finds acorn through NODE_PATH.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

folders=(engine/core engine/tween)
failed=0
count=0
for folder in "${folders[@]}"; do
  for src in "$folder"/*.cpp; do
    count=$((count + 1))
    obj="$out/$(echo "$src" | tr '/' '_').o"
    # Its library keeps the coroutine header under experimental/, which this clang flags.
    if ! em++ -std=c++20 -Wall -Wextra -Werror -Wno-deprecated-experimental-coroutine -O1 -I. -c "$src" -o "$obj"; then
      echo "check-web: $src does not compile for the web" >&2
      failed=1
    fi
  done
done

if ((failed)); then
  exit 1
fi
echo "check-web: ${count} files of ${folders[*]} compile with emscripten $(em++ --version | head -n 1 | grep -o '[0-9]*\.[0-9]*\.[0-9]*' | head -n 1)"
