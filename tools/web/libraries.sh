#!/usr/bin/env bash
# Builds the libraries of the web build (SDL2, Bullet, FreeType) with emscripten from Debian's own source
# packages, once per machine: each lands in a cache folder of its own, named after its source
# package's version and a hash of its build recipe (flags, compiler, its build step below), so a
# second build takes no time, and a changed recipe builds that library anew beside the old one
# while the others stay. The three are then put together in one prefix to build against (its
# include/ and lib/), whose path is the last line of the output.
#
#   bash tools/web/libraries.sh        # prints e.g. /root/.cache/squadfire/web/libs-3f2a9c0d1e7b
#
# Needs the deb-src entries and the packages that tools/setup.sh web installs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/squadfire/web
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export EM_FROZEN_CACHE=1

# The flags of each library. SDL2 and FreeType are built at -O2, a release build of their own.
# Bullet, most of the game's time on the web, is built as the game is (CMakePresets.json, preset
# "web"): -O3, for link-time optimisation (its archive holds LLVM bitcode, optimised at the link
# together with the game), with the WebAssembly features every browser the game supports has:
# 128-bit vectors, float-to-integer conversions that saturate instead of trapping, bulk memory.
sdl_flags="-O2"
bullet_flags="-O3 -flto -msimd128 -mnontrapping-fptoint -mbulk-memory"
freetype_flags="-O2"
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8

# The version apt-get source would fetch: the .dsc file's name holds it.
source_version() {
  apt-get source --print-uris -qq "$1" 2>/dev/null | awk -v p="$1_" '$2 ~ /\.dsc$/ { sub(p, "", $2); sub(/\.dsc$/, "", $2); print $2; exit }'
}

sdl_version=$(source_version libsdl2)
bullet_version=$(source_version bullet)
freetype_version=$(source_version freetype)
if [ -z "$sdl_version" ] || [ -z "$bullet_version" ] || [ -z "$freetype_version" ]; then
  echo "web libraries: apt-get source cannot see libsdl2, bullet or freetype; run 'bash tools/setup.sh web' first" >&2
  exit 1
fi
# sed reads emcc's whole answer: head would close the pipe early, and emcc fail on it now and then.
compiler=$(emcc --version | sed -n 1p)

# Runs a build step with its output in $work/NAME.log; on failure shows the log's end and stops.
logged() {
  local name=$1
  shift
  "$@" >"$work/$name.log" 2>&1 || {
    tail -30 "$work/$name.log" >&2
    exit 1
  }
}

# Each build_LIBRARY SOURCE PREFIX compiles the library's source folder and installs it in PREFIX.

# SDL2: only what the game uses on the web (video with GL ES, audio, events, timers); the
# subsystems left out would only lengthen the configure step, which runs a compiler per check.
build_sdl() {
  logged sdl-configure emcmake cmake -S "$1" -B "$work/sdl-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$sdl_flags" -DCMAKE_INSTALL_PREFIX="$2" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF \
    -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_LOADSO=OFF -DSDL_CCACHE=OFF \
    -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=ON -DSDL_OFFSCREEN=OFF
  logged sdl-build cmake --build "$work/sdl-build" -j "$jobs"
  cmake --install "$work/sdl-build" >/dev/null
}

# Bullet: its three all-in-one sources are the whole of collision, dynamics and linear maths.
build_bullet() {
  local src=$1/src compiles=() unit pid
  mkdir -p "$2/lib" "$2/include"
  for unit in btLinearMathAll btBulletCollisionAll btBulletDynamicsAll; do
    em++ $bullet_flags -w -I"$src" -c "$src/$unit.cpp" -o "$work/$unit.o" &
    compiles+=($!)
  done
  for pid in "${compiles[@]}"; do
    wait "$pid" || {
      echo "web libraries: a Bullet source did not compile" >&2
      exit 1
    }
  done
  emar rcs "$2/lib/libbullet.a" "$work"/bt*All.o
  (cd "$src" && find LinearMath BulletCollision BulletDynamics btBulletCollisionCommon.h \
    btBulletDynamicsCommon.h -name '*.h' -exec cp --parents {} "$2/include/" \;)
  mkdir -p "$2/include/bullet" && (cd "$2/include" && mv LinearMath BulletCollision BulletDynamics \
    btBulletCollisionCommon.h btBulletDynamicsCommon.h bullet/)
}

# FreeType: the font rasteriser alone, with only the modules that read and draw the game's
# TrueType font (the TrueType driver with its hinting, the SFNT tables, the anti-aliased
# rasteriser), and none of the compression, PNG or shaping libraries it can use. The other
# font formats, the auto-hinter and the other renderers would be a third of the program.
build_freetype() {
  cat >"$1/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
  logged freetype-configure emcmake cmake -S "$1" -B "$work/freetype-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$freetype_flags" -DCMAKE_INSTALL_PREFIX="$2" -DBUILD_SHARED_LIBS=OFF \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
  logged freetype-build cmake --build "$work/freetype-build" -j "$jobs"
  cmake --install "$work/freetype-build" >/dev/null
}

# The flags of one library (sdl, bullet or freetype).
flags_of() {
  local variable=$1_flags
  echo "${!variable}"
}

# The cache folder of one library: LIBRARY-HASH, the hash over its version, its flags, the
# compiler and its build step.
library_folder() {
  local name=$1 version=$2
  echo "$cache/$name-$( { echo "$version $(flags_of "$name") $compiler"; declare -f logged "build_$name"; } |
    sha256sum | cut -c1-12)"
}
sdl_folder=$(library_folder sdl "$sdl_version")
bullet_folder=$(library_folder bullet "$bullet_version")
freetype_folder=$(library_folder freetype "$freetype_version")
prefix=$cache/libs-$(echo "$sdl_folder $bullet_folder $freetype_folder" | sha256sum | cut -c1-12)

# Two builds on one machine (two checkouts, a test run beside a session's build) take turns: the
# second waits for the first's libraries and then finds them cached. Bounded, so a stuck build
# elsewhere cannot hold this one for ever.
mkdir -p "$cache"
exec 9>"$cache/.lock"
flock -w 1800 9 || {
  echo "web libraries: another build has held $cache/.lock for 30 minutes" >&2
  exit 1
}
if [ -f "$prefix/done" ]; then
  echo "web libraries: cached (SDL2 $sdl_version, Bullet $bullet_version, FreeType $freetype_version)" >&2
  echo "$prefix"
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Builds a library unless its folder holds it: LIBRARY PACKAGE VERSION.
library() {
  local name=$1 package=$2 version=$3 folder
  folder=$(library_folder "$name" "$version")
  [ -f "$folder/done" ] && return
  echo "web libraries: building $package $version into $folder" >&2
  (cd "$work" && apt-get source -qq "$package" >/dev/null 2>&1) || {
    echo "web libraries: apt-get source $package failed" >&2
    exit 1
  }
  rm -rf "$folder"
  mkdir -p "$folder"
  "build_$name" "$(find "$work" -maxdepth 1 -type d -name "$package-*" | head -1)" "$folder"
  echo "$package $version, flags $(flags_of "$name")" >"$folder/done"
}
library sdl libsdl2 "$sdl_version"
library bullet bullet "$bullet_version"
library freetype freetype "$freetype_version"

rm -rf "$prefix"
mkdir -p "$prefix"
for folder in "$sdl_folder" "$bullet_folder" "$freetype_folder"; do
  cp -R "$folder/." "$prefix/"
done
rm -f "$prefix/done"
echo "SDL2 $sdl_version ($sdl_flags), Bullet $bullet_version ($bullet_flags), FreeType $freetype_version ($freetype_flags)" >"$prefix/done"
echo "$prefix"
