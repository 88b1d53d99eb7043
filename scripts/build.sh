#!/usr/bin/env bash
# Installs what is missing, then configures and builds one preset (default: dev).
# The web preset first builds its libraries (scripts/build-web-deps.sh, cached) and compiles
# through Debian's emscripten with ccache behind it.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
./scripts/install-deps.sh
if [[ "$preset" == web ]]; then
  # Debian's emscripten wants the system python first and finds acorn through NODE_PATH.
  export PATH="/usr/bin:/bin:$PATH"
  export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
  if command -v ccache >/dev/null 2>&1; then export EM_COMPILER_WRAPPER=ccache; fi
  GRIDORA_WEB_PREFIX="$(./scripts/build-web-deps.sh | tail -n 1)"
  export GRIDORA_WEB_PREFIX
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
