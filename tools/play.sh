#!/usr/bin/env bash
# Sets up, builds and runs the game: a window where there is a display, a headless run where not.
# Extra arguments go to the game (see `squadfire --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target squadfire
exec build/release/app/squadfire "$@"
