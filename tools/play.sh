#!/usr/bin/env bash
# Sets up, builds and runs the game: a window where there is a display; where there is none, the
# autoplay driver plays three levels headless and prints what happened. Extra arguments go to the
# game instead (see `squadfire --help`). Saved data lives in ./data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target squadfire
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play: no display; the autoplay driver plays three levels headless"
  set -- --headless --autoplay --levels 3
fi
exec build/release/app/squadfire "$@"
