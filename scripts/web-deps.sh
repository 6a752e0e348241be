#!/usr/bin/env bash
# Builds the C and C++ libraries of the web build with Emscripten, from Debian's own source
# packages (apt-get source; scripts/setup.sh adds the deb-src entries): SDL2, SDL2_mixer,
# SDL2_ttf with FreeType, Bullet's collision library (with LinearMath), libpng with zlib, and
# the GLM and nlohmann-json headers.
# Emscripten's own downloaded "ports" are never used.
#
#   scripts/web-deps.sh [DIR]     DIR defaults to build/web-deps
#
# DIR/src holds the unpacked sources, DIR/prefix what was built (include/, lib/, lib/pkgconfig/),
# DIR/prefix/versions.txt the Debian version of each source package. A second run with the
# same script and the same sources returns at once.
#
# Everything is built for threads (-pthread), as the game makes its sound clips on worker
# threads, and with the single-precision Bullet that Debian's desktop package has, so the
# collision world computes as on the desktop.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "${1:-$root/build/web-deps}" && cd "${1:-$root/build/web-deps}" && pwd)"
src="$out/src"
prefix="$out/prefix"
jobs="${WEB_JOBS:-$(nproc)}"
packages=(libsdl2 libsdl2-mixer libsdl2-ttf freetype bullet glm zlib libpng1.6 nlohmann-json3)

# The libraries are built again when this script changes.
stamp="$(sha256sum "$0" | cut -c1-16)"
if [ -f "$prefix/.built" ] && [ "$(cat "$prefix/.built")" = "$stamp" ]; then
  exit 0
fi

if ! command -v emcmake >/dev/null; then
  echo "web-deps: emcmake not found; scripts/setup.sh installs Debian's emscripten" >&2
  exit 2
fi

# Emscripten's JavaScript tools need acorn, which Debian keeps in its Node.js module folder.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
flags="-O2 -pthread"
rm -rf "$prefix" "$out/obj"
mkdir -p "$src" "$prefix"

# The sources, unpacked once with Debian's patches applied.
cd "$src"
for p in "${packages[@]}"; do
  if ! ls -d "$src/$p"-[0-9]* >/dev/null 2>&1 && ! ls -d "$src/${p#lib}"-[0-9]* >/dev/null 2>&1; then
    echo "web-deps: fetching Debian's source package $p"
    # apt's download user must be able to write here.
    chmod 755 "$src"
    # The newest version first; should the archive not have its files (a mirror a step behind
    # its index), the versions before it.
    fetched=""
    for version in "" $(apt-cache showsrc "$p" | sed -n 's/^Version: //p' | sort -ruV); do
      if apt-get source -qq "$p${version:+=$version}" >/dev/null 2>&1; then
        fetched=yes
        break
      fi
      rm -rf "$src/$p"_* "$src/$p"-[0-9]*
    done
    if [ -z "$fetched" ]; then
      echo "web-deps: cannot fetch Debian's source package $p" >&2
      exit 1
    fi
  fi
done
dir_of() { ls -d "$src/$1"-[0-9]* | head -1; }
: >"$prefix/versions.txt"
for p in "${packages[@]}"; do
  dsc=$(ls "$src/$p"_*.dsc 2>/dev/null | head -1)
  version=$(sed -n 's/^Version: //p' "$dsc")
  echo "$p $version" >>"$prefix/versions.txt"
done

# One CMake project built and installed into the prefix.
cmake_build() {
  local name="$1" dir="$2"
  shift 2
  echo "web-deps: building $name"
  emcmake cmake -S "$dir" -B "$out/obj/$name" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$out/obj-$name.log" 2>&1 ||
    { tail -30 "$out/obj-$name.log"; exit 1; }
  cmake --build "$out/obj/$name" -j"$jobs" >>"$out/obj-$name.log" 2>&1 ||
    { tail -30 "$out/obj-$name.log"; exit 1; }
  cmake --install "$out/obj/$name" >>"$out/obj-$name.log" 2>&1 ||
    { tail -30 "$out/obj-$name.log"; exit 1; }
}

cmake_build SDL2 "$(dir_of libsdl2)" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=ON -DSDL_PTHREADS=ON

# zlib is compiled file by file: its CMake build wants the Windows resource file that Debian's
# source leaves out.
zlib="$(dir_of zlib)"
echo "web-deps: building zlib"
mkdir -p "$out/obj/zlib"
cp "$zlib/zconf.h.in" "$out/obj/zlib/zconf.h"  # as zlib's configure leaves it on a Unix system
for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
  emcc $flags -DHAVE_UNISTD_H -DHAVE_STDARG_H -I"$out/obj/zlib" -c "$zlib/$f.c" -o "$out/obj/zlib/$f.o"
done
emar rcs "$prefix/lib/libz.a" "$out/obj/zlib"/*.o
cp "$zlib/zlib.h" "$out/obj/zlib/zconf.h" "$prefix/include/"
cat >"$prefix/lib/pkgconfig/zlib.pc" <<PC
prefix=$prefix
Name: zlib
Description: zlib compression library, built for the web
Version: $(sed -n 's/^zlib [0-9]*:*\([0-9.]*[0-9]\).*/\1/p' "$prefix/versions.txt")
Cflags: -I\${prefix}/include
Libs: -L\${prefix}/lib -lz
PC
# FreeType reads compressed fonts through the same zlib (its own copy would clash with it).
cmake_build freetype "$(dir_of freetype)" \
  -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

cmake_build SDL2_ttf "$(dir_of libsdl2-ttf)" \
  -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"

# The game makes its clips in memory: no decoder is needed.
cmake_build SDL2_mixer "$(dir_of libsdl2-mixer)" \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"

# Their CMake builds install no pkg-config files on this platform; the game's build reads them.
for lib in SDL2_ttf:freetype2 SDL2_mixer:; do
  name=${lib%%:*}
  needs=${lib#*:}
  cat >"$prefix/lib/pkgconfig/$name.pc" <<PC
prefix=$prefix
Name: $name
Description: $name, built for the web
Version: $(sed -n "s/^libsdl2-${name#SDL2_} \([0-9.]*\).*/\1/p" "$prefix/versions.txt")
Requires: sdl2 $needs
Cflags: -I\${prefix}/include/SDL2
Libs: -L\${prefix}/lib -l$name
PC
done

# Bullet: only the collision library and the maths under it.
bullet="$(dir_of bullet)"
echo "web-deps: building Bullet's collision library"
emcmake cmake -S "$bullet" -B "$out/obj/bullet" -G Ninja -Wno-dev \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DBUILD_SHARED_LIBS=OFF \
  -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
  -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=OFF >"$out/obj-bullet.log" 2>&1 ||
  { tail -30 "$out/obj-bullet.log"; exit 1; }
cmake --build "$out/obj/bullet" -j"$jobs" --target BulletCollision LinearMath >>"$out/obj-bullet.log" 2>&1 ||
  { tail -30 "$out/obj-bullet.log"; exit 1; }
mkdir -p "$prefix/include/bullet" "$prefix/lib/pkgconfig"
(cd "$bullet/src" && find . -name '*.h' \( -path './LinearMath/*' -o -path './BulletCollision/*' -o -name 'btBulletCollisionCommon.h' \) \
  -exec install -D -m 644 {} "$prefix/include/bullet/{}" \;)
find "$out/obj/bullet" \( -name 'libBulletCollision.a' -o -name 'libLinearMath.a' \) -exec cp {} "$prefix/lib/" \;
cat >"$prefix/lib/pkgconfig/bullet.pc" <<PC
prefix=$prefix
Name: bullet
Description: Bullet's collision library and LinearMath, built for the web
Version: $(sed -n 's/^bullet \([0-9.]*\).*/\1/p' "$prefix/versions.txt")
Cflags: -I\${prefix}/include/bullet
Libs: -L\${prefix}/lib -lBulletCollision -lLinearMath
PC

# PNG files: libpng on zlib.
cmake_build libpng "$(dir_of libpng1.6)" \
  -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF \
  -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DSKIP_INSTALL_PROGRAMS=ON
# Static libraries: whoever links libpng links zlib too.
for pc in "$prefix"/lib/pkgconfig/libpng*.pc; do
  [ -L "$pc" ] || sed -i 's/^Libs: \(.*\)$/Libs: \1 -lz/' "$pc"
done

# nlohmann-json is headers only; its CMake files tell find_package where they are.
cmake_build nlohmann-json "$(dir_of nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON

# GLM is headers only.
glm="$(dir_of glm)"
mkdir -p "$prefix/include"
cp -r "$glm/glm" "$prefix/include/"
find "$prefix/include/glm" \( -name '*.txt' -o -name 'CMakeLists*' \) -delete
cat >"$prefix/lib/pkgconfig/glm.pc" <<PC
prefix=$prefix
Name: GLM
Description: OpenGL Mathematics, headers only
Version: $(sed -n 's/^glm \([0-9.]*\).*/\1/p' "$prefix/versions.txt")
Cflags: -I\${prefix}/include
PC

echo "$stamp" >"$prefix/.built"
echo "web-deps: built into $prefix:"
sed 's/^/  /' "$prefix/versions.txt"
