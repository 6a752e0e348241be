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
traced() {  # traced TRACE TEXT: waits (up to half a minute) until the trace holds TEXT
  for _ in $(seq 300); do
    grep -q "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
click() { xdotool mousemove --window "$wid" "$1" "$2" click "${3:-1}"; sleep 0.25; }
hold_until() {  # hold_until KEY TEXT: holds KEY down until the trace holds TEXT (however slow the frames)
  xdotool keydown --window "$wid" "$1"; traced window.jsonl "$2"; local found=$?
  xdotool keyup --window "$wid" "$1"; sleep 0.2; return $found
}
key() { xdotool key --window "$wid" "$@"; sleep 0.25; }

# Where things are on a 1280 x 720 window (the interface's own size): the main menu's workshop
# button; the list's New; the editor's palette (Blank, Gold), bar (Save) and the new level's
# cells, which a 14 x 8 level shows 66 pixels apart from (353, 146) at the middle of (0, 0).
cell_x() { echo $((353 + 66 * $1)); }
cell_y() { echo $((146 + 66 * $1)); }

# English on screen, so the picture below reads as a player here would see it.
printf '1.5 click MainMenu/LanChanger/UK\n2 quit\n' > lang.txt
"$game" --headless --data-dir data --script lang.txt > /dev/null 2>&1 || fail "the language could not be chosen"

"$game" --data-dir data --size 1280x720 --record session.txt --trace window.jsonl > game.out 2>&1 &
pid=$!
wid=$(window_of $pid)
[ -n "$wid" ] || { echo "FAIL: no window: $(cat game.out)"; kill $pid; exit 1; }
frames_played session.txt 30
sleep 1.5

click 210 666                          # the main menu's Level workshop, at the foot (no rate button yet)
traced window.jsonl '"name":"Editor"' || fail "the workshop did not open: $(tail -3 window.jsonl)"
sleep 1
click 160 650                          # New
traced window.jsonl '"what":"loaded"' || fail "no new level was opened"
sleep 0.5
click 75 111                           # the palette's Open (an open cell)
click "$(cell_x 2)" "$(cell_y 1)"      # the hole beside the start
click 214 171                          # the palette's Gold
key Right                              # the cursor moves from the hole to (3, 1)
key space                              # and paints the gold there
click "$(cell_x 6)" "$(cell_y 4)" 3    # the right button erases a cell...
key ctrl+z                             # ...and Ctrl+Z brings it back
click 1049 38                          # Save: the level has no name yet, so one is asked for
xdotool type --delay 120 --window "$wid" "mine"; sleep 0.3
key Return
traced window.jsonl '"what":"saved"' || fail "the level was not saved: $(grep '"editor"' window.jsonl | tail -3)"

key F5                                 # test play
traced window.jsonl '"name":"LevelS"' || fail "the test play did not start: $(grep '"editor"' window.jsonl | tail -3)"
sleep 2
hold_until Right '"ev":"player","col":2,"row":1' || fail "the player did not walk into the hole"
key space                              # dig the gold out
traced window.jsonl '"ev":"cell","col":3,"row":1' || fail "the gold was not dug out"
hold_until Right '"what":"proved"' ||  # and walk into it
  fail "the test play did not prove the level: $(grep -v '"sound"' window.jsonl | tail -8)"
sleep 1
key Escape                             # back to the editor, the history as it was
traced window.jsonl '"what":"back"' || fail "Escape did not come back to the editor"
sleep 1
key Escape                             # close the level: the list of levels
sleep 1.5
# A picture of the list for whoever looks at the run (with imagemagick's import at hand).
command -v import > /dev/null && import -window root list.png 2> /dev/null
kill -TERM $pid
wait $pid || fail "the window game exited with $?: $(cat game.out)"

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
