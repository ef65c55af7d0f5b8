#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# As root it calls apt-get directly; otherwise through sudo. It says what it installs.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libglm-dev libbullet-dev nlohmann-json3-dev
  libsdl2-dev libglew-dev libegl-dev libgl-dev libstb-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # An off-screen GL context with no display and no GPU (screenshots, picture tests): SDL's
  # offscreen driver over Mesa's EGL with the llvmpipe software rasteriser.
  libegl-mesa0 libgl1-mesa-dri libgbm1 libglapi-mesa
  # The plot of the balance report (tools/balance.py); its table needs nothing but Python.
  python3-matplotlib
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all build packages are present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1; then
  run=(sudo)
else
  echo "setup: not root and no sudo; please install: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -qq
"${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
echo "setup: done"
