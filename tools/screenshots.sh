#!/usr/bin/env bash
# Renders the README's pictures into docs/ from the scenario scripts in tools/scenarios/ (menu,
# fight, win, newhat, shop), off-screen, each with a new profile, at four screens: 1080x1920
# (9:16), 1080x2340 (9:19.5), 1080x2520 (9:21) and 1536x2048 (3:4), as docs/<shot>_<w>x<h>.png.
# The new-hat shot starts from a profile with four wins, so its level is the fifth. Each picture
# is drawn at full size, then halved and cut to 256 colours (netpbm, pngquant; tools/setup.sh
# installs them) to stay small. Needs the release build.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/release/app/squadfire
sizes=(1080x1920 1080x2340 1080x2520 1536x2048)
shots=(menu fight win newhat shop)
mkdir -p docs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in "${sizes[@]}"; do
  width=${size%x*}
  height=${size#*x}
  for shot in "${shots[@]}"; do
    data="$work/data-$shot-$size"
    mkdir -p "$data"
    if [ "$shot" = newhat ]; then
      cat >"$data/prefs.json" <<'PREFS'
{"float": {}, "int": {}, "version": 1, "string": {"_data": "{\"sound\":true,\"vibrate\":true,\"BGM\":true,\"tutorial\":false,\"skinUsed\":0,\"skinUsedColor\":0,\"totalSkin\":0,\"totalSkinColor\":0,\"treasureSkin\":0,\"level\":1,\"winLevel\":4,\"money\":100,\"upgradeAlly\":1,\"upgradeHP\":1,\"upgradeCoin\":1}"}}
PREFS
    fi
    full="$work/$shot-$size.png"
    if ! "$game" --script "tools/scenarios/$shot.txt" --screenshot "$full" --data-dir "$data" \
      --set "screen.width=$width" --set "screen.height=$height" >"$work/log" 2>&1; then
      cat "$work/log" >&2
      exit 1
    fi
    out="docs/${shot}_${size}.png"
    pngtopam "$full" | pamscale 0.5 | pnmtopng >"$work/half.png" 2>/dev/null
    pngquant --force --quality 60-95 --speed 1 --output "$out" 256 "$work/half.png"
    echo "screenshots: $out ($(($(stat -c %s "$out") / 1024)) KB)"
  done
done
