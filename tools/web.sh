#!/usr/bin/env bash
# The web build: builds it and serves it, tests it, or takes its pictures.
#
#   bash tools/web.sh                 # build, then serve on http://127.0.0.1:8080/ until Ctrl-C
#   bash tools/web.sh --host          # the same, listening on this machine's networks too (a
#                                     # phone on the same network opens the address it prints)
#   bash tools/web.sh --port 9000     # another port
#   bash tools/web.sh build           # build only: the site is build/web/site
#   bash tools/web.sh test            # build, then the server's tests, the browser tests (chromium,
#                                     # then Firefox ESR and WebKitGTK on a virtual X display they
#                                     # start), the browser film, the node autoplay and Lighthouse
#   bash tools/web.sh lighthouse      # build, then Lighthouse's mobile audit, three runs
#   bash tools/web.sh screenshots     # build, then docs/web-*.png at three screen sizes
#
# Installs what is missing first (tools/setup.sh web). SDL2 and Bullet for the web are built once
# per machine from Debian's sources and kept in ${XDG_CACHE_HOME:-~/.cache}/squadfire/web.
set -euo pipefail
cd "$(dirname "$0")/.."

command=serve
case "${1:-}" in
  build | test | lighthouse | screenshots | serve) command=$1; shift ;;
esac

build() {
  bash tools/setup.sh web
  local libs
  libs=$(bash tools/web/libraries.sh | tail -1)
  export SQUADFIRE_WEB_LIBS=$libs
  local jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  [ "$jobs" -gt 8 ] && jobs=8
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$jobs"
  echo "web: the site is build/web/site"
}

# The wasm build under node: the autoplay driver plays three levels on a new profile, twice, and
# both runs' traces must be the same; level 1 must be won.
node_autoplay() {
  local data first second
  first=$(mktemp -d)
  second=$(mktemp -d)
  for data in "$first" "$second"; do
    (cd build/web/program && node --no-experimental-fetch squadfire.js --autoplay --levels 3 \
      --data-dir "$data" --trace "$data/trace.jsonl") >"$data/out.txt"
  done
  cat "$first/out.txt"
  if ! grep -qE '^level 1 .* win ' "$first/out.txt"; then
    echo "web: the node autoplay did not win level 1" >&2
    exit 1
  fi
  if ! cmp -s "$first/trace.jsonl" "$second/trace.jsonl"; then
    echo "web: two node autoplay runs of the same seed wrote different traces" >&2
    diff "$first/trace.jsonl" "$second/trace.jsonl" | head -5 >&2
    exit 1
  fi
  echo "web: the two node runs' traces are the same ($(wc -l <"$first/trace.jsonl") lines)"
  rm -rf "$first" "$second"
}

case "$command" in
  build) build ;;
  test)
    build
    echo "== web: the static server's answers"
    python3 -m unittest discover -s tests/web -p 'serve_test.py'
    echo "== web: browser tests (chromium, SwiftShader)"
    (cd tests/web && node --test page.test.mjs)
    echo "== web: the film (three minutes of menu and level 1, captured picture after picture)"
    (cd tests/web && node --test film.test.mjs)
    # One after the other: each engine's frame rate, which steering depends on, is its own.
    echo "== web: browser tests (Firefox ESR and WebKitGTK, llvmpipe under Xvfb)"
    (cd tests/web && node --test engines.test.mjs)
    echo "== web: autoplay under node, three levels, twice"
    node_autoplay
    # The performance score counts this machine's CPU time: reported here, a gate in 'lighthouse'.
    echo "== web: Lighthouse, mobile profile, three runs"
    (cd tests/lighthouse && node lighthouse.mjs --performance-reported)
    ;;
  lighthouse)
    build
    (cd tests/lighthouse && node lighthouse.mjs "$@")
    ;;
  screenshots)
    build
    (cd tests/web && node screenshots.mjs ../../docs)
    ;;
  serve)
    build
    exec python3 tools/web/serve.py build/web/site "$@"
    ;;
esac
