#!/usr/bin/env bash
# Load figure for gridora-server: pack requests per second on loopback with 50 concurrent
# clients (wrk). Usage: bench/server/load.sh [build dir] [seconds]   (defaults: build/dev, 10)
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/dev}"
seconds="${2:-10}"
server="$build/app/gridora-server"
command -v wrk >/dev/null || { echo "wrk is not installed (apt-get install wrk)"; exit 1; }
[[ -x "$server" ]] || { echo "no $server; build the gridora-server target first"; exit 1; }

work="$(mktemp -d)"
pid=""
cleanup() {
  if [[ -n "$pid" ]]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Synthetic packs shaped like real ones: 10 x 10 levels with four colours.
python3 - "$work/content" <<'PY'
import os, random, sys
root = sys.argv[1]
random.seed(7)
def level():
    cells = list(range(100)); random.shuffle(cells)
    parts = ['<?xml version="1.0"?>\n<Level>\n']
    parts += ['  <line>3,1</line>\n'] * 10 + ['  <column>2,2</column>\n'] * 10
    for k in range(4):
        chunk = sorted(cells[k * 25:(k + 1) * 25])
        parts.append('  <colors r="0.%d" g="0.5" b="0.25"><slots>%s,</slots></colors>\n' % (k + 1, ",".join(map(str, chunk))))
    parts.append('  <backgroundColor r="1" g="1" b="1"/>\n</Level>\n')
    return "".join(parts)
for folder, name, count in (("week", "3", 9), ("year", "1", 468)):
    os.makedirs(os.path.join(root, "packs", folder), exist_ok=True)
    with open(os.path.join(root, "packs", folder, name + ".txt"), "w") as f:
        f.write("\n" + "".join(level() for _ in range(count)))
PY

"$server" --port 0 --content "$work/content" --access-log off 2>"$work/server.log" &
pid=$!
port=""
for _ in $(seq 50); do
  port="$(sed -n 's/.*on http:\/\/127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/server.log")"
  [[ -n "$port" ]] && break
  sleep 0.1
done
[[ -n "$port" ]] || { cat "$work/server.log"; exit 1; }

echo "week pack: $(stat -c %s "$work/content/packs/week/3.txt") bytes, year pack: $(stat -c %s "$work/content/packs/year/1.txt") bytes"
for target in "/gridora/get_week_painting.php?id=3" "/gridora/get_year_paintings.php?id=1" "/nextDorvel.php"; do
  echo "== $target"
  wrk -t 4 -c 50 -d "${seconds}s" --latency "http://127.0.0.1:$port$target" | grep -E 'Requests/sec|Transfer/sec|Latency|50%|99%|requests in|Non-2xx|Socket errors'
done
