#!/usr/bin/env bash
# Builds and runs every test. Usage: scripts/test.sh [preset]   (dev by default, asan for sanitizers)
# With the dev preset it also builds the browser build (scripts/build.sh web) and installs the
# browser test's driver (playwright-core, from tests/web/package-lock.json), so the suite's
# WebEndToEnd test plays it in Chromium. GRIDORA_SKIP_WEB=1 leaves the browser build out (the
# test then reports itself skipped). Its libraries take long to build the first time (measured:
# 24 min on two busy cores, then cached), so a machine with fewer than four cores builds the
# browser part only once they are cached, or with GRIDORA_WEB=1.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
./scripts/build.sh "$preset"
web_cache="${GRIDORA_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/gridora/web-deps}"
if [[ "$preset" == dev && "${GRIDORA_SKIP_WEB:-0}" != 1 && "${GRIDORA_WEB:-0}" != 1 ]] && (($(nproc) < 4)) &&
  ! compgen -G "$web_cache/emscripten-*/stamps/openssl-*" >/dev/null; then
  echo "test.sh: browser build left out: its libraries are not cached and this machine has $(nproc) cores (GRIDORA_WEB=1 builds them)"
  GRIDORA_SKIP_WEB=1
fi
if [[ "$preset" == dev && "${GRIDORA_SKIP_WEB:-0}" != 1 ]]; then
  start=$SECONDS
  ./scripts/build.sh web
  if [[ ! -d tests/web/node_modules/playwright-core || tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]]; then
    # playwright-core never downloads a browser; the test drives Debian's chromium.
    (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --prefer-offline >/dev/null)
  fi
  echo "test.sh: browser build ready in $((SECONDS - start)) s"
fi
ctest --preset "$preset" -j "$(nproc)"
