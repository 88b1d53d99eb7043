#!/usr/bin/env bash
# Makes the game's fonts: Noto Sans CJK SC (regular and bold) cut down to Latin, common
# punctuation and symbols, the 3,755 common hanzi of GB 2312 level 1, and every character used by the
# data tables (assets/data/*.json) and the painting names (assets/levels-src/painting_names.json), so the
# packed fonts stay small and still draw every text. Needs fonts-noto-cjk and python3-fonttools.
# Rerun it after adding texts; the font coverage test fails when a text uses a character left out.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
src_dir="${NOTO_CJK_DIR:-/usr/share/fonts/opentype/noto}"
out_dir="$root/assets/fonts"
py=python3
if ! "$py" -c 'import fontTools' 2>/dev/null && [[ -x /usr/bin/python3 ]]; then py=/usr/bin/python3; fi

chars="$(mktemp)"
trap 'rm -f "$chars"' EXIT
"$py" - "$root/assets/data" "$root/assets/levels-src/painting_names.json" >"$chars" <<'PY'
import json, pathlib, sys
out = set()
ranges = [
    (0x20, 0x7E), (0xA0, 0xFF), (0x100, 0x17F),          # Latin, Latin-1, Latin Extended-A
    (0x2010, 0x2027), (0x2030, 0x203A), (0x20AC, 0x20AC),  # dashes, quotes, ellipsis, euro
    (0x2190, 0x2193), (0x2460, 0x2473), (0x25A0, 0x25CF),  # arrows, circled numbers, shapes
    (0x2605, 0x2606), (0x2661, 0x2665), (0x266A, 0x266B),  # stars, hearts, notes
    (0x3000, 0x303F), (0xFF01, 0xFF5E),                    # CJK punctuation, full-width forms
    (0x00D7, 0x00D7), (0x00B7, 0x00B7),
]
for a, b in ranges:
    out.update(chr(c) for c in range(a, b + 1))
# GB 2312 level-1 hanzi (the 3,755 in most common use): rows 0xB0-0xD7, cells 0xA1-0xFE.
for hi in range(0xB0, 0xD8):
    for lo in range(0xA1, 0xFF):
        try:
            out.add(bytes([hi, lo]).decode("gb2312"))
        except UnicodeDecodeError:
            pass
# Every printable character of the texts, whatever its script (hanzi outside level 1, symbols).
sources = []
for arg in sys.argv[1:]:
    path = pathlib.Path(arg)
    sources += sorted(path.glob("*.json")) if path.is_dir() else [path]
for f in sources:
    try:
        text = f.read_text(encoding="utf-8")
    except (OSError, UnicodeDecodeError) as error:
        sys.exit(f"make-font-subset: cannot read {f}: {error}")
    out.update(ch for ch in text if ord(ch) >= 0x20 and ch not in "\u2028\u2029")
sys.stdout.write("".join(sorted(out)))
PY

subset() {  # subset SRC_TTC OUT
  "$py" -m fontTools.subset "$1" --font-number=2 --text-file="$chars" \
    --layout-features='kern,liga,locl,vert,palt' --no-hinting \
    --name-IDs='*' --name-languages='*' --output-file="$2"
}
subset "$src_dir/NotoSansCJK-Regular.ttc" "$out_dir/NotoSansSC-Regular.otf"
subset "$src_dir/NotoSansCJK-Bold.ttc" "$out_dir/NotoSansSC-Bold.otf"
ls -l "$out_dir"/NotoSansSC-*.otf
