#!/usr/bin/env bash
# Builds the game for web browsers into build/web/site (index.html, grubdelve.js, .wasm,
# .data, .worker.js): the libraries from Debian's sources first (scripts/web-deps.sh, cached
# in build/web-deps), then the game's own code with Emscripten, in build/web.
#
#   scripts/web-build.sh          BUILD_DIR=... puts both folders elsewhere
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
jobs="${WEB_JOBS:-$(nproc)}"
# Emscripten's JavaScript tools need acorn, which Debian keeps in its Node.js module folder.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

"$root/scripts/web-deps.sh" "$build/web-deps"

# The font, cut down to the characters the game's texts use.
font="$build/web/grubdelve-font.ttf"
mkdir -p "$build/web"
if [ ! -f "$font" ] || [ -n "$(find "$root/game" "$root/content" "$root/engine" "$root/app" "$root/web/subset-font.py" \
      -newer "$font" \( -name '*.cpp' -o -name '*.h' -o -name '*.py' \) -print -quit)" ]; then
  /usr/bin/python3 "$root/web/subset-font.py" "$root" /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$font" \
    2>&1 | grep -v "FFTM NOT subset" || true
fi

if [ ! -f "$build/web/CMakeCache.txt" ]; then
  emcmake cmake -S "$root" -B "$build/web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DGRUBDELVE_WEB_DEPS="$build/web-deps/prefix" -DGRUBDELVE_WEB_FONT="$font" >/dev/null
fi
cmake --build "$build/web" -j"$jobs"
cp "$root/web/index.html" "$build/web/site/index.html"
echo "web-build: $build/web/site"
