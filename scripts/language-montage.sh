#!/usr/bin/env bash
# Renders the game's screens in each of its eight languages and lays them out as one picture,
# a row per language, to read every text at a glance: the main menu, the character choice, the
# settings, a level with its key hints, the pause, win and loss menus and the notice of a level
# that cannot be played; the language chooser once at the end. A scripted run shows neither the
# house adverts nor the unwritable-data banner: the render tests draw those in every language
# (LanguageRenderTest), and their pictures join the montage when the render tests have run.
#
#   scripts/language-montage.sh [BUILD_DIR] [OUT.png]
#
# Needs xvfb-run and ImageMagick's montage; each screen is a `grubdelve --screenshot` run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
out="${2:-$PWD/language-montage.png}"
game="$build/bin/grubdelve"
loop="$root/tests/fixtures/levels/loop"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
size=640x360

shot() {  # shot NAME DATA SECONDS SCRIPT [OPTIONS...]
  local name="$1" data="$2" seconds="$3" script="$4"
  shift 4
  printf '%b' "$script" >"$work/$name.txt"
  xvfb-run -a -s "-screen 0 1280x720x24" "$game" --screenshot "$work/$name.png" --data-dir "$data" \
    --script "$work/$name.txt" --frames "$((seconds * 60))" --size "$size" "$@" >/dev/null 2>&1
}

language() {  # every screen of one language, in order
  local l="$1" d="$work/data-$1"
  shot "$l-1-menu" "$d" 3 "1.50 click MainMenu/LanChanger/$l\n"
  shot "$l-2-chars" "$d" 3 "1.50 click MainMenu/CharButton\n"
  shot "$l-3-settings" "$d" 3 "1.50 click MainMenu/SetButton\n"
  shot "$l-4-level" "$d" 2 "" --level 2
  shot "$l-5-pause" "$d" 3 "1.00 key Escape\n" --level 2
  shot "$l-6-win" "$d" 5 "0.20 axis Horizontal 1\n0.25 axis Horizontal 0\n0.50 click Canvas/PlayButtoms/Kopai\n1.50 axis Horizontal 1\n2.50 axis Horizontal 0\n" \
    --level 1 --assets "$loop"
  local lose="0.10 advert rewarded loaded\n0.20 axis Horizontal 1\n0.25 axis Horizontal 0\n0.55 click Canvas/PlayButtoms/BombButton\n"
  shot "$l-7-lose" "$d" 8 "$lose" --level 2 --char 1 --assets "$loop"
  shot "$l-8-notice" "$d" 2 "" --level 77
}

languages=(Russia UK France Germany Italy China Spain Brazil)
for l in "${languages[@]}"; do language "$l" & done
wait
shot "chooser" "$work/data-first" 3 ""

files=()
for l in "${languages[@]}"; do files+=("$work/$l"-*.png); done
montage "${files[@]}" -tile 8x -geometry 320x180+2+2 -background '#222' "$work/rows.png"
parts=("$work/rows.png" "$work/chooser.png")
kept="$build/render-test-output"
for what in advert banner; do
  pictures=()
  for l in "${languages[@]}"; do [ -s "$kept/language-$l-$what.png" ] && pictures+=("$kept/language-$l-$what.png"); done
  if [ "${#pictures[@]}" -gt 0 ]; then
    montage "${pictures[@]}" -tile 8x -geometry 320x180+2+2 -background '#222' "$work/$what.png"
    parts+=("$work/$what.png")
  fi
done
montage "${parts[@]}" -tile 1x -geometry +0+4 -background '#222' "$out"
echo "language montage: $out"
