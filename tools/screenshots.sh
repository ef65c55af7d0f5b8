#!/usr/bin/env bash
# Renders the README's pictures (docs/menu.png, docs/fight.png, docs/win.png) from the scenario
# scripts in tools/scenarios/, off-screen, with a new profile each. Needs the release build.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/release/app/squadfire
for shot in menu fight win; do
  data=$(mktemp -d)
  "$game" --script "tools/scenarios/$shot.txt" --screenshot "docs/$shot.png" --data-dir "$data" >/dev/null
  rm -rf "$data"
  echo "screenshots: docs/$shot.png"
done
