#!/usr/bin/env bash
# Packs assets/ for the browser: gridora-start.data (the list in first-pack.txt, loaded before
# the title) and gridora-more.data (the rest, fetched once the title shows), each with the
# loader script emscripten's file packager writes. Usage: pack-assets.sh ASSETS_DIR OUT_DIR
set -euo pipefail
assets="$(cd "$1" && pwd)"
out="$2"
here="$(cd "$(dirname "$0")" && pwd)"
packager="$(dirname "$(readlink -f "$(command -v emcc)")")/tools/file_packager.py"
[[ -f "$packager" ]] || packager=/usr/share/emscripten/tools/file_packager.py
stage="$out/pack-stage"
rm -rf "$stage" && mkdir -p "$stage/start" "$stage/more"

mapfile -t first < <(grep -v '^\s*#' "$here/first-pack.txt" | sed '/^\s*$/d')
in_first() {
  local f="$1" p
  for p in "${first[@]}"; do
    if [[ "$f" == "$p" || "$f" == "$p"/* ]]; then return 0; fi
  done
  return 1
}
while IFS= read -r -d '' file; do
  rel="${file#"$assets"/}"
  case "$rel" in levels/web/* | levels-src/* | *.md) continue ;; esac
  pack=more
  if in_first "$rel"; then pack=start; fi
  mkdir -p "$stage/$pack/$(dirname "$rel")"
  ln "$file" "$stage/$pack/$rel" 2>/dev/null || cp "$file" "$stage/$pack/$rel"
done < <(find "$assets" -type f -print0)

for pack in start more; do
  # The packager's reminder about FORCE_FILESYSTEM is answered in app/web.cmake.
  (cd "$stage" && python3 "$packager" "$out/gridora-$pack.data" --preload "$pack@/assets" \
    --js-output="$out/gridora-$pack.js" 2>&1 >/dev/null | { grep -v FORCE_FILESYSTEM || true; } >&2)
done
rm -rf "$stage"
