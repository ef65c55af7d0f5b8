#!/usr/bin/env bash
# Plays the same seeded autoplay levels with two builds of the game and compares their traces byte
# for byte: a change that keeps the game's behaviour leaves them identical.
#   bash bench/same_traces.sh BASE_BINARY NEW_BINARY [LEVELS] [SEEDS...]
# e.g. bash bench/same_traces.sh /tmp/base/build/release/app/squadfire build/release/app/squadfire 10 7 11
set -euo pipefail
base=$1
new=$2
levels=${3:-10}
shift $(($# < 3 ? $# : 3))
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(7 11)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for seed in "${seeds[@]}"; do
  for side in base new; do
    binary=$base
    [ "$side" = new ] && binary=$new
    mkdir "$work/$side-$seed"
    "$binary" --autoplay --levels "$levels" --seed "$seed" --data-dir "$work/$side-$seed" \
      --trace "$work/$side-$seed.trace" > /dev/null
  done
  if cmp "$work/base-$seed.trace" "$work/new-$seed.trace"; then
    echo "seed $seed: identical ($(wc -l < "$work/new-$seed.trace") lines, $(wc -c < "$work/new-$seed.trace") bytes)"
  else
    echo "seed $seed: DIFFERENT"
    status=1
  fi
done
exit $status
