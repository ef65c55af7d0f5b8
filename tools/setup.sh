#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# As root it calls apt-get directly; otherwise through sudo. It says what it installs.
#
#   bash tools/setup.sh        # the desktop build and its tests
#   bash tools/setup.sh web    # also the web build and its browser tests: emscripten, chromium,
#                              # node, the deb-src entries for SDL2's, Bullet's and FreeType's sources, and the
#                              # tests' npm packages (tests/web and Lighthouse's tests/lighthouse, each
#                              # pinned by its package-lock.json)
set -euo pipefail
cd "$(dirname "$0")/.."
web=false
[ "${1:-}" = "web" ] && web=true

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libglm-dev libbullet-dev nlohmann-json3-dev
  libsdl2-dev libglew-dev libegl-dev libgl-dev libstb-dev libcli11-dev libfreetype-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # An off-screen GL context with no display and no GPU (screenshots, picture tests): SDL's
  # offscreen driver over Mesa's EGL with the llvmpipe software rasteriser.
  libegl-mesa0 libgl1-mesa-dri libgbm1 libglapi-mesa
  # The README's screenshots (tools/screenshots.sh): scaled down and cut to few colours.
  netpbm pngquant
  # The plot of the balance report (tools/balance.py); its table needs nothing but Python.
  python3-matplotlib
  # The music's encoder (tools/make_sfx.py writes Ogg Vorbis); the font's cutter and its source
  # (tools/make_font.py).
  vorbis-tools python3-fonttools fonts-dejavu-core
)
if $web; then
  # emscripten for the web build; dpkg-dev for apt-get source; chromium for the browser tests;
  # python3 for the static server; gzip and brotli write the compressed copies it sends; binaryen's
  # wasm-opt shrinks the program. The other two engines of the browser tests: Firefox ESR and
  # WebKitGTK (its WebDriver), each with software WebGL2 under a virtual X display (xvfb); a null
  # sound server (pulseaudio) lets Firefox start its audio.
  packages+=(emscripten dpkg-dev chromium python3 gzip brotli binaryen firefox-esr webkit2gtk-driver xvfb pulseaudio)
fi

if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1; then
  run=(sudo)
else
  run=(false)
fi
export DEBIAN_FRONTEND=noninteractive
updated=false
apt_update() {
  if ! $updated; then
    "${run[@]}" apt-get update -qq
    updated=true
  fi
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# node and npm may come from another packaging of node than Debian's; either will do.
if $web && ! { command -v node >/dev/null && command -v npm >/dev/null; }; then
  missing+=(nodejs npm)
fi

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all build packages are present"
else
  echo "setup: installing ${missing[*]}"
  if [ "${run[0]:-}" = false ]; then
    echo "setup: not root and no sudo; please install: ${missing[*]}" >&2
    exit 1
  fi
  apt_update
  "${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
  echo "setup: done"
fi

if $web; then
  # Source packages: deb-src entries beside every deb entry of Debian's own archives.
  if ! apt-get source --print-uris -qq libsdl2 2>/dev/null | grep -q '\.dsc'; then
    list=/etc/apt/sources.list.d/squadfire-deb-src.sources
    echo "setup: adding deb-src entries ($list) for the web libraries' sources"
    {
      for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && [ "$f" != "$list" ] || continue
        grep -q 'debian' "$f" || continue
        sed -e 's/^Types:.*/Types: deb-src/' "$f"
        echo
      done
      if [ -f /etc/apt/sources.list ]; then
        grep -E '^deb [^#]*debian' /etc/apt/sources.list | sed -e 's/^deb /deb-src /' |
          while read -r _ uri suite comps; do
            printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n\n' "$uri" "$suite" "$comps"
          done
      fi
    } | "${run[@]}" tee "$list" >/dev/null
    updated=false
    apt_update
  fi
  # The browser tests' npm packages, as pinned.
  # A copy of the lock file beside them says which lock they were installed from.
  if ! cmp -s tests/web/package-lock.json tests/web/node_modules/.installed-from-lock.json 2>/dev/null; then
    echo "setup: installing the browser tests' npm packages (tests/web)"
    (cd tests/web && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error) </dev/null
    cp tests/web/package-lock.json tests/web/node_modules/.installed-from-lock.json
  fi
  # Lighthouse (tests/lighthouse), as pinned, the same way.
  if ! cmp -s tests/lighthouse/package-lock.json tests/lighthouse/node_modules/.installed-from-lock.json 2>/dev/null; then
    echo "setup: installing Lighthouse (tests/lighthouse)"
    (cd tests/lighthouse && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error) </dev/null
    cp tests/lighthouse/package-lock.json tests/lighthouse/node_modules/.installed-from-lock.json
  fi
fi
