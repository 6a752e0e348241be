#!/usr/bin/env bash
# Installs the build into a temporary prefix and plays the installed game headless on a level
# that exists only in the installed level folder, run from outside the source tree: the game
# finds its levels from its prefix. Then checks that every installed file is in its place.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

id=org.grubdelve.grubdelve
fail() { echo "install test: $*" >&2; exit 1; }
for f in bin/grubdelve share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/man/man6/grubdelve.6 share/grubdelve/levels/1.txt; do
  [ -s "$prefix/$f" ] || fail "missing $f"
done
for size in 16 24 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -s "$icon" ] || fail "missing the ${size}x${size} icon"
  # The PNG's header holds its width and height (big-endian, bytes 16 to 23).
  dims=$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')
  read -r w1 w2 w3 w4 h1 h2 h3 h4 <<<"$dims"
  w=$(( (w1 << 24) | (w2 << 16) | (w3 << 8) | w4 )); h=$(( (h1 << 24) | (h2 << 16) | (h3 << 8) | h4 ))
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the ${size}x${size} icon is ${w}x${h}"
done

# A level only the installed folder has.
cp "$prefix/share/grubdelve/levels/1.txt" "$prefix/share/grubdelve/levels/77.txt"
trace="$prefix/trace.jsonl"
(cd / && "$prefix/bin/grubdelve" --headless --level 77 --frames 10 --data-dir "$prefix/data" --trace "$trace") ||
  fail "the installed game could not play level 77 (exit status $?)"
grep -q '"ev":"scene","name":"LevelS"' "$trace" || fail "the installed game did not start the level"
grep -q '"ev":"gold","need":[1-9]' "$trace" || fail "the installed game did not place level 77's gold"
if grep -q 'cannot read the level file' "$trace"; then fail "the installed game did not find its levels"; fi
"$prefix/bin/grubdelve" level check "$prefix/share/grubdelve/levels/1.txt" | grep -q '1 file ok' ||
  fail "the installed level check failed"
echo "install test: ok"
