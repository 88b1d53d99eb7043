#!/usr/bin/env bash
# Builds and runs every test. Usage: scripts/test.sh [preset]   (dev by default, asan for sanitizers)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
./scripts/build.sh "$preset"
ctest --preset "$preset" -j "$(nproc)"
