#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, SDL2_image, freetype, SDL2_ttf, Box2D) to
# WebAssembly from Debian's own source packages, into one install prefix.
# Emscripten's ports download code at build time, which this machine cannot do, hence this.
# Usage: build-deps.sh SOURCE_DIR PREFIX   (SOURCE_DIR holds the unpacked source trees)
set -euo pipefail
src="$1"
prefix="$2"
jobs="${OF_WEB_JOBS:-4}"
work="$prefix.build"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"

tree() { # the unpacked source tree whose folder starts with $1
  local d
  d="$(find "$src" -mindepth 1 -maxdepth 1 -type d -name "$1-[0-9]*" | sort | tail -n1)"
  [ -n "$d" ] || { echo "build-deps: no source tree $1-* in $src" >&2; exit 1; }
  echo "$d"
}

cm() { # cm NAME SOURCE_TREE [cmake options...]: configure, build and install one library
  local name="$1" tree="$2"
  shift 2
  echo "== $name"
  emcmake cmake -S "$tree" -B "$work/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.configure.log" 2>&1 ||
    { tail -n 40 "$work/$name.configure.log"; exit 1; }
  cmake --build "$work/$name" -j "$jobs" >"$work/$name.build.log" 2>&1 || { tail -n 40 "$work/$name.build.log"; exit 1; }
  cmake --install "$work/$name" >/dev/null
}

cm sdl2 "$(tree libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF

# Pictures: PNG only, through stb, so neither libpng nor zlib is needed.
img_off=()
for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do img_off+=("-DSDL2IMAGE_$f=OFF"); done
cm sdl2_image "$(tree libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF "${img_off[@]}"

cm freetype "$(tree freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

cm sdl2_ttf "$(tree libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF

# Sound: the game synthesises its clips and mixes them itself on SDL's device; no sound library.

cm box2d "$(tree box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

rm -rf "$work"
echo "build-deps: libraries in $prefix"
