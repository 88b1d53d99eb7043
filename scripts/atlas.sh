#!/usr/bin/env bash
# The screen atlas: builds the game, draws every screen, popup and play state in both languages
# at 540x960, 1080x2400 and 1536x2048 with the layout check's findings, then lays the pictures
# out on one contact sheet per size (a row per state: Chinese, then English).
# Usage: scripts/atlas.sh [OUT_DIR] [more gridora --atlas-* options]
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/atlas}"
shift || true
./scripts/build.sh dev >/dev/null
rm -rf "$out"
build/dev/app/gridora --atlas "$out" --assets assets "$@" || echo "atlas: some states were not reached (see $out/findings.txt)"
for size in $(ls "$out"/*.png | sed -E 's/.*\.([0-9]+x[0-9]+)\.png$/\1/' | sort -u); do
  files=()
  while IFS=$'\t' read -r state _; do
    for lang in zh en; do
      f="$out/$state.$lang.$size.png"
      # Read at thumbnail size: the full pictures of a whole size overflow ImageMagick's cache.
      [[ -f "$f" ]] && files+=("$f[216x384]")
    done
  done < "$out/states.txt"
  ((${#files[@]})) || continue
  montage -label '%t' -font DejaVu-Sans -pointsize 11 "${files[@]}" -tile 8x -geometry 216x384+6+6 -background '#dddddd' \
    "$out/contact-sheet-$size.png"
  echo "contact sheet: $out/contact-sheet-$size.png"
done
n=$(wc -l < "$out/findings.txt")
echo "layout findings: $n (one a line in $out/findings.txt)"
