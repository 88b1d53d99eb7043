#!/usr/bin/env bash
# Regenerates every level the game ships and the server serves: extracts the emoji pictures from
# the system's Noto Color Emoji font, writes the manifest and fresco scenes, builds the level
# documents into assets/levels, the painting names beside this script, and checks the result.
# Usage: assets/levels-src/regenerate.sh [path/to/gridora-levels]   (default: build/levels/app/gridora-levels)
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
TOOL="${1:-$ROOT/build/dev/app/gridora-levels}"
PY=/usr/bin/python3  # Debian's python, which has fontTools and PIL
[[ -x "$TOOL" ]] || { echo "gridora-levels not found at $TOOL; build the gridora-levels target first" >&2; exit 2; }
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

"$PY" "$HERE/extract_emoji.py" "$WORK/pictures"
"$PY" "$HERE/make_manifest.py" --pictures "$WORK/pictures" --out "$HERE/manifest.json"
rm -rf "$ROOT/assets/levels"
"$TOOL" build --manifest "$HERE/manifest.json" --pictures "$WORK/pictures" --out "$ROOT/assets/levels" \
  --names "$HERE/painting_names.json"
"$TOOL" pack --levels "$ROOT/assets/levels"
"$TOOL" check "$ROOT/assets/levels"
rm -rf "$ROOT/server-content/packs"
"$TOOL" packs --levels "$ROOT/assets/levels" --out "$ROOT/server-content"
# The packed fonts carry every character the painting names use.
"$ROOT/tools/fonts/make-font-subset.sh"
