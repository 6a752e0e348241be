#!/usr/bin/env bash
# The level workshop in a real window, with real X mouse and key events (xdotool): from the main
# menu into the workshop, a new level built from nothing (a hole dug with a mouse click, the
# gold painted with the arrows and Space, a cell erased with the right button and brought back
# with Ctrl+Z), saved under a name typed on the keyboard, test-played with F5 to a win, and
# found proven in the list of levels. Then: the saved file passes the level check, its proof
# replays to the win, and the window game's own recording replays headless to the same trace.
# Usage: window_workshop_test.sh GRUBDELVE WORKDIR   (run under xvfb-run, a 1280x720 screen)
set -uo pipefail
game=$1 work=$2
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

. "$here/window_lib.sh"
# Each move waits until a frame of the game has taken it, each step until the trace shows it.
press() {  # press X Y [BUTTON]: the button down over (X, Y) in one frame, up in a later one
  local button=${3:-1} pointer=0
  [ "$button" = 3 ] && pointer=999  # the right button is a pointer of its own
  taken "pointer $pointer down" mousemove --window "$wid" "$1" "$2" mousedown "$button"
  taken "pointer $pointer up" mouseup "$button"
}
typed() {  # typed TEXT: typed on the keyboard a letter at a time, each taken by a frame
  local i
  for ((i = 0; i < ${#1}; i++)); do taken "type ${1:i:1}" type --window "$wid" "${1:i:1}"; done
}
edits() { [ "$stuck" = 0 ] && { until_true at_least "$trace" '"ev":"edit"' "$1" || { fail "$2"; stuck=1; }; }; }  # edits N WHAT: N cell edits traced
hold_until() {  # hold_until KEY TEXT WHAT: holds KEY down until the trace shows TEXT
  down "$1" "$1" && seen "$2" "$3" && up "$1" "$1"
}

# Where things are on a 1280 x 720 window (the interface's own size): the main menu's workshop
# button; the list's New; the editor's palette (Blank, Gold), bar (Save) and the new level's
# cells, which a 14 x 8 level shows 66 pixels apart from (353, 146) at the middle of (0, 0).
cell_x() { echo $((353 + 66 * $1)); }
cell_y() { echo $((146 + 66 * $1)); }

# English on screen, so the picture below reads as a player here would see it.
printf '1.5 click MainMenu/LanChanger/UK\n2 quit\n' > lang.txt
"$game" --headless --data-dir data --script lang.txt > /dev/null 2>&1 || fail "the language could not be chosen"

name=workshop trace=window.jsonl recording=session.txt stuck=0
"$game" --data-dir data --size 1280x720 --record "$recording" --trace "$trace" > game.out 2>&1 &
pid=$!
wid=$(window_of $pid)
[ -n "$wid" ] || { echo "FAIL: no window: $(cat game.out)"; kill $pid; exit 1; }
# The menu music starts as the curtain opens up, and the buttons take clicks once it is open: the
# workshop's button is pressed until the curtain closes again (its doors are heard).
seen '"name":"MenuMusic"' "the main menu did not open"
# The workshop's button sits at the menu's foot while no rate button shows beside it.
retried '"name":"Doors"' "the main menu's Level workshop took no click" press 210 666
seen '"name":"Editor"' "the workshop did not open"
press 160 650                          # New
seen '"what":"loaded"' "no new level was opened"
press 75 111                           # the palette's Open (an open cell)
press "$(cell_x 2)" "$(cell_y 1)"      # the hole beside the start
edits 1 "the click dug no hole"
press 214 171                          # the palette's Gold
# The cursor moves from the hole to (3, 1). It steps again while an arrow is held across frames
# a third of a second long (as a loaded machine draws them), so the arrow goes down and up at once.
taken "key Right up" keydown --window "$wid" Right keyup --window "$wid" Right
tap space Space                        # and paints the gold there
edits 2 "Space painted no gold"
press "$(cell_x 6)" "$(cell_y 4)" 3    # the right button erases a cell...
edits 3 "the right button erased nothing"
down ctrl Ctrl; tap z Z; up ctrl Ctrl  # ...and Ctrl+Z brings it back
seen '"what":"undo"' "Ctrl+Z undid nothing"
press 1049 38                          # Save: the level has no name yet, so one is asked for
typed mine
tap Return Enter
seen '"what":"saved"' "the level was not saved"

tap F5 F5                              # test play
seen '"name":"LevelS"' "the test play did not start"
hold_until Right '"ev":"player","col":2,"row":1' "the player did not walk into the hole"
tap space Space                        # dig the gold out
seen '"ev":"cell","col":3,"row":1' "the gold was not dug out"
hold_until Right '"what":"proved"' "the test play did not prove the level"  # and walk into it
# The won menu opens with its sound; its buttons take presses once it has opened, and Escape
# before that does nothing, so it is pressed until the menu has taken it.
seen '"name":"Win"' "the test play did not show its won menu"
retried '"state":"Exit"' "Escape never left the won menu" tap Escape Escape  # back to the editor, the history as it was
seen '"what":"back"' "Escape did not come back to the editor"
tap Escape Escape                      # close the level: the list of levels
next_frames 5                          # drawn a few times
# A picture of the list for whoever looks at the run (with imagemagick's import at hand).
command -v import > /dev/null && import -window root list.png 2> /dev/null
kill -TERM $pid
wait $pid || fail "the window game exited with $?: $(cat game.out)"
xdotool keyup Right ctrl 2>/dev/null  # a key still held after a wait gave up

# What the session did, in the order it did it.
edits=$(grep -c '"ev":"edit"' window.jsonl)
[ "$edits" -eq 4 ] || fail "the trace holds $edits cell edits, not 4 (hole, gold, erase, undo)"
grep -q '"what":"undo"' window.jsonl || fail "Ctrl+Z undid nothing"
expected='X            X
XD GDDDDDDDDDX
XDDDDDDDDDDDDX
XDDDDDDDDDDDDX
XDDDDDDDDDDDDX
XDDDDDDDDDDDDX
XDDDDDDDDDDDDX
XXXXXXXXXXXXXX'
[ "$(cat data/levels/mine.txt 2>/dev/null)" = "$expected" ] || fail "the saved level is not the one built: $(cat data/levels/mine.txt)"
"$game" level check data/levels/mine.txt > check.out || fail "the saved level does not pass the check: $(cat check.out)"
[ -s data/levels/mine.proof.txt ] || fail "no proof beside the level"
grep -q '"what":"proved","file":"levels/mine.proof.txt"' window.jsonl || fail "the proof was not kept at once beside the saved level"

# The proof replays to the win; the session's own recording replays to the same trace.
"$game" --headless --replay data/levels/mine.proof.txt --trace proof.jsonl || fail "the proof does not replay"
grep -q '"state":"Win"' proof.jsonl || fail "the proof's replay does not win"
"$game" --headless --replay session.txt --data-dir replayed --trace headless.jsonl || fail "the session's recording does not replay"
cmp -s window.jsonl headless.jsonl || { fail "the session's replay wrote another trace"; diff window.jsonl headless.jsonl | head -6; }
[ "$(cat replayed/levels/mine.txt 2>/dev/null)" = "$expected" ] || fail "the replay did not save the same level in its own folder"

[ $failures -eq 0 ] && echo "window workshop test: all passed"
exit $failures
