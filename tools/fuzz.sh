#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/, clang with the address and undefined-behaviour sanitizers,
# in build/fuzz, out of the presets' way) and runs each for a bounded time. Exits 1 when any
# target finds a crash, a sanitizer report or a leak; the input that did it is kept in
# build/fuzz/findings/TARGET/.
#
#   bash tools/fuzz.sh                    # every target, 12 s each, two at a time (under a minute)
#   bash tools/fuzz.sh --seconds 180 Font # one target for three minutes
#   bash tools/fuzz.sh --jobs 1 --seconds 30 Prefab Scenario
#
# Seeds: fuzz/corpus/TARGET/ (committed, small) plus the shipped assets of that kind (the font
# file, the screens' prefabs, the controllers, the sounds, the scenario scripts, the stages). What a run learns is kept in
# build/fuzz/corpus/TARGET/ and used again by the next run on this machine.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=12
jobs=2
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    -h|--help) sed -n '2,14p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
all=(PrefsFile ProfileRecord Prefab AnimatorController Wav Font Scenario Notifications Stage)
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DSQUADFIRE_FUZZ=ON -DSQUADFIRE_TESTS=OFF -DSQUADFIRE_BENCH=OFF -DSQUADFIRE_WERROR=OFF >/dev/null
cmake --build "$build" -j "${SQUADFIRE_JOBS:-4}" --target $(printf 'fuzz_%s ' "${targets[@]}")

# The shipped assets each target starts from, besides its committed seeds.
seeds_of() {
  case "$1" in
    Font) echo assets/Fonts ;;
    Prefab) echo assets/Prefabs/UI ;;
    AnimatorController) echo assets/Animations ;;
    Wav) echo assets/Audio/SFX ;;
    Scenario) echo tools/scenarios ;;
    Stage) echo assets/Prefabs/Stages ;;
  esac
}

run_one() {
  local target="$1"
  local corpus="$build/corpus/$target" findings="$build/findings/$target"
  mkdir -p "$corpus" "$findings"
  local seeds=()
  [ -d "fuzz/corpus/$target" ] && seeds+=("fuzz/corpus/$target")
  local extra
  extra=$(seeds_of "$target")
  [ -n "$extra" ] && seeds+=("$extra")
  # -rss_limit_mb and -timeout turn runaway memory and hangs into findings too.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=1048576 \
    -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" "${seeds[@]}" \
    >"$build/fuzz-$target.log" 2>&1
}

failed=()
running=()
names=()
for target in "${targets[@]}"; do
  run_one "$target" &
  running+=($!)
  names+=("$target")
  if [ ${#running[@]} -ge "$jobs" ]; then
    if ! wait "${running[0]}"; then failed+=("${names[0]}"); fi
    running=("${running[@]:1}")
    names=("${names[@]:1}")
  fi
done
for i in "${!running[@]}"; do
  if ! wait "${running[$i]}"; then failed+=("${names[$i]}"); fi
done

for target in "${targets[@]}"; do
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz-$target.log" | grep -o '[0-9]*$' || echo "?")
  echo "fuzz: $target: $runs runs in ${seconds} s"
done
if [ ${#failed[@]} -gt 0 ]; then
  for target in "${failed[@]}"; do
    echo "fuzz: $target FAILED; its log is $build/fuzz-$target.log, the input in $build/findings/$target/" >&2
    grep -m 5 -E "ERROR|runtime error|SUMMARY" "$build/fuzz-$target.log" >&2 || true
  done
  exit 1
fi
echo "fuzz: every target ran clean"
