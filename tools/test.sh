#!/usr/bin/env bash
# Sets up, builds and runs every test: the release build and the address+undefined sanitizer
# build, the stage checker over every stage file, a headless run of the game, three levels played
# by the autoplay driver, the formatting check, each fuzz target for a bounded time (tools/fuzz.sh:
# under a minute on 2 cores), and the web build (tools/web.sh test: the page in headless chromium
# and three levels of the wasm build's autoplay under node). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)
export CTEST_PARALLEL_LEVEL=$jobs
export CTEST_OUTPUT_ON_FAILURE=1

echo "== formatting"
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null || find engine game app tests bench tools -name '*.cpp' -o -name '*.h')
if [ -n "$files" ]; then
  clang-format --dry-run -Werror $files
fi

for preset in release sanitize; do
  echo "== build ($preset)"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== tests ($preset)"
  ctest --preset "$preset" -j "$jobs"
done

echo "== stage check"
data=$(mktemp -d)
build/release/app/squadfire --check-stages --data-dir "$data"
rm -rf "$data"

echo "== headless run"
data=$(mktemp -d)
build/release/app/squadfire --headless --frames 300 --data-dir "$data" --trace "$data/trace.jsonl"
rm -rf "$data"

echo "== autoplay: three levels on a new profile"
data=$(mktemp -d)
build/release/app/squadfire --autoplay --levels 3 --data-dir "$data"
rm -rf "$data"

echo "== fuzz targets (bounded time)"
bash tools/fuzz.sh --seconds 12 --jobs 2

echo "== web build"
bash tools/web.sh test
echo "== all tests passed"
