#!/usr/bin/env bash
# Builds the game, starts the content server on loopback and opens the game window.
# Extra arguments go to the game (for example --headless --frames 60).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh dev
bin=build/dev/app
port="${GRIDORA_SERVER_PORT:-8787}"
# The game reads the server address and the spreadsheet password from these; a password made
# for this run lets the local server hand out the spreadsheet rows.
export GRIDORA_SERVER_URL="${GRIDORA_SERVER_URL:-http://127.0.0.1:$port}"
export GRIDORA_SHEET_PASSWORD="${GRIDORA_SHEET_PASSWORD:-$(head -c 12 /dev/urandom | base64 | tr -d '/+=')}"
server_pid=""
if [[ -x "$bin/gridora-server" ]]; then
  "$bin/gridora-server" --port "$port" --content server-content &
  server_pid=$!
  trap 'kill "$server_pid" 2>/dev/null || true' EXIT
fi
"$bin/gridora" --assets assets "$@"
