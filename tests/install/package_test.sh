#!/usr/bin/env bash
# Builds the Debian package into a temporary folder and looks inside: the game, its levels,
# the menu entry, the icon, the manual page, and the libraries it depends on.
set -euo pipefail
build="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
deb=$(ls "$out"/grubdelve_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || fail "no .deb was made"
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/grubdelve ./usr/share/grubdelve/levels/1.txt \
         ./usr/share/applications/org.grubdelve.grubdelve.desktop \
         ./usr/share/icons/hicolor/256x256/apps/org.grubdelve.grubdelve.png \
         ./usr/share/metainfo/org.grubdelve.grubdelve.metainfo.xml ./usr/share/man/man6/grubdelve.6; do
  grep -q " $f\$" <<<"$contents" || fail "the package lacks $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libepoxy0 libpng16-16 fonts-wqy-microhei; do
  grep -q "$d" <<<"$depends" || fail "the package does not depend on $d ($depends)"
done
echo "package test: ok ($(basename "$deb"))"
