#!/usr/bin/env bash
# Lists every clip of the clip table (id, name, file, length) and, with --play, plays each in
# id order through sox's `play` (the menu music last, first 8 s).
set -euo pipefail
cd "$(dirname "$0")/../../assets"
play_them=0
[[ "${1:-}" == "--play" ]] && play_them=1
python3 - <<'PY' | while IFS=$'\t' read -r id name file; do
import json
t = json.load(open("data/sounds.json"))
for e in t["soundElements"]:
    print(f'{e["soundId"]}\t{e["Name"]}\t{e["audioClip"]}')
print(f'music\tMENU_MUSIC\t{t["musicMenuClip"]}')
PY
  printf '%-6s %-20s %-30s %6.2fs\n' "$id" "$name" "$file" "$(soxi -D "$file")"
  if ((play_them)); then
    if [[ "$id" == music ]]; then play -q "$file" trim 0 8; else play -q "$file"; sleep 0.3; fi
  fi
done
