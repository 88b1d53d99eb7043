#!/usr/bin/env bash
# Runs one libFuzzer program outside CI. Usage: scripts/fuzz.sh TARGET [libFuzzer flags...]
#   TARGET: level_document web_pack save_file online_shop sheet_rows audio_clip
# Builds build/fuzz with clang once (GRIDORA_FUZZ), then fuzzes with a working corpus made of
# the kept cases (tests/fuzz/corpus/TARGET) and the files the game ships. New findings land in
# build/fuzz/work/TARGET; copy the ones worth keeping into tests/fuzz/corpus/TARGET.
# Each program carries its own maximum input size; -max_len=N overrides it.
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:?usage: scripts/fuzz.sh TARGET [libFuzzer flags...]}"
shift
./scripts/install-deps.sh
if [[ ! -f build/fuzz/build.ninja ]]; then
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRIDORA_FUZZ=ON \
    -DGRIDORA_BUILD_BENCH=OFF >/dev/null
fi
cmake --build build/fuzz --target "fuzz_${target}"

work="build/fuzz/work/${target}"
seeds="build/fuzz/seeds/${target}"
mkdir -p "$work" "$seeds"
# Shipped files, in the form each target reads (some take a selector byte first).
with_byte() {  # with_byte BYTE FILE OUT
  { printf "\\$(printf '%03o' "$1")"; cat "$2"; } >"$3"
}
case "$target" in
  level_document) for f in assets/levels/level_1*.xml assets/levels/Years/*_1.xml; do with_byte 0 "$f" "$seeds/$(basename "$f")"; done ;;
  web_pack) cp server-content/packs/year/1.txt "$seeds/year1"; cp server-content/packs/fresco/1.txt "$seeds/fresco1"
    cp server-content/packs/week/1.txt "$seeds/week1"; cp server-content/packs/gallery/1.txt "$seeds/gallery1" ;;
  online_shop) with_byte 100 server-content/shop/online_shop.xml "$seeds/shop" ;;
  sheet_rows) cp server-content/sheets/*.json "$seeds/" ;;
  audio_clip) cp assets/sounds/*.ogg "$seeds/" ;;
  save_file) ;;  # the kept cases hold whole saves and single records
  *) echo "unknown fuzz target: $target" >&2; exit 2 ;;
esac
# Crashing, leaking or slow inputs land in build/fuzz/found/, never in the source tree.
mkdir -p build/fuzz/found
exec "build/fuzz/tests/fuzz/fuzz_${target}" -artifact_prefix="build/fuzz/found/${target}-" "$work" \
  "tests/fuzz/corpus/${target}" "$seeds" "$@"
