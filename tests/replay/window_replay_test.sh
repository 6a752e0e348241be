#!/usr/bin/env bash
# Window games played with real X events (xdotool) under a virtual X server are recorded, and
# their recordings replayed headless (and one in a window) give the same trace, byte for byte,
# and the same save file: a won level, and a level lost, revived through the house's rewarded
# advert and won. The recordings folder keeps the newest twenty; bad recordings are refused.
# Usage: window_replay_test.sh GRUBDELVE LEVELS WORKDIR   (run under xvfb-run)
set -uo pipefail
game=$1 levels=$2 work=$3
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
same() {  # same A B WHAT: the files are equal, or the first differing lines are shown
  cmp -s "$1" "$2" && return
  fail "$3"
  diff "$1" "$2" | head -6
}

. "$here/window_lib.sh"
# nudge XKEY KEY: the key down in one frame and up in the next, however long the frames: sent a
# moment apart, and again longer apart while one frame took both (which then does nothing).
nudge() {
  local gap before
  for gap in 0.005 0.01 0.02 0.04 0.08 0.16 0.32; do
    [ "$stuck" = 0 ] || return 1
    before=$(count "$recording" " key $2 up")
    xdotool keydown --window "$wid" "$1" sleep "$gap" keyup --window "$wid" "$1"
    until_true more_than "$recording" " key $2 up" "$before" || { fail "$name: no frame took $2"; stuck=1; return 1; }
    # Two frames took them when the times of the last down and up lines differ.
    [ "$(grep -- " key $2 " "$recording" | tail -2 | cut -d' ' -f1 | uniq | wc -l)" -eq 2 ] && return 0
  done
  fail "$name: one frame took every $2 down and up"
  stuck=1
}
# frames N: waits until N frames more have begun, each taking N (next level), which does nothing
# while no level menu shows its button.
frames() { for _ in $(seq "$1"); do tap n N; done; }

# play NAME LEVEL CHAR MOVES...: a recorded window game; MOVES is a function played in it.
play() {
  name=$1 trace=$1-window.jsonl recording=$1.txt stuck=0
  local level=$2 char=$3 moves=$4 pid
  "$game" --level "$level" --char "$char" --assets "$levels" --data-dir "$name-data" --size 640x360 \
    --record "$recording" --trace "$trace" > "$name.out" 2>&1 &
  pid=$!
  wid=$(window_of $pid)
  [ -n "$wid" ] || { fail "$name: no window: $(cat "$name.out")"; kill $pid; return; }
  seen '"ev":"music"'  # the level's first frame has run
  # The first frame is slow (its drawing is set up as it goes), and the next one steps that
  # long a time: the moves begin after it.
  frames 2
  $moves
  kill -TERM $pid  # as the desktop closes the window
  wait $pid || fail "$name: the window game exited with $?: $(cat "$name.out")"
  # A key still held would reach the next window to open (xdotool sends keys to the window with
  # the focus through the X server).
  xdotool keyup Right Left 2>/dev/null
}

# replay NAME: headless, then the trace and the save must be those of the window game.
replay() {
  local name=$1
  "$game" --headless --replay "$name.txt" --assets "$levels" --data-dir "$name-replay" \
    --trace "$name-headless.jsonl" || fail "$name: the headless replay exited with $?"
  same "$name-window.jsonl" "$name-headless.jsonl" "$name: the headless replay's trace differs"
  same "$name-data/maps/countmap.gd" "$name-replay/maps/countmap.gd" "$name: the save files differ"
  grep -q '"state":"Win"' "$name-window.jsonl" || fail "$name: the level was not won: $(grep -v '^frame' "$name.txt" | tail -n +10)"
}

# Level 1: the arrow held from the start, into the gold cell beside the player and, once it is
# dug out with Space (a screenshot taken with F12 first), into the gold until the level is won
# and saved; then a drag on the joystick with the mouse.
win_moves() {
  down Right Right  # against the gold cell beside the player, which stops it
  tap F12 F12
  tap space Space
  seen '"ev":"cell","col":2,"row":0,"kind":"G"'
  seen '"state":"Win"'
  seen '"ev":"save","OpenLevels":2'
  up Right Right
  taken "pointer 0 down" mousemove --window "$wid" 160 180 mousedown 1
  taken "pointer 0 drag" mousemove --window "$wid" 220 180
  taken "pointer 0 up" mouseup 1
}
play win 1 0 win_moves
replay win
# The screenshot is the player's, not the game's: the file is written and the terminal says
# where, while the game's trace (which its replay must write again) has no word of it.
shots=$(ls win-data/screenshots/*.png 2>/dev/null | wc -l)
[ "$shots" -eq 1 ] || fail "F12 wrote $shots screenshots, not one"
grep -q "^grubdelve: screenshot saved to .*win-data/screenshots/grubdelve-.*\.png$" win.out \
  || fail "the terminal does not say where the screenshot went: $(cat win.out)"
grep -qi "screenshot" win-window.jsonl && fail "the screenshot is in the game's trace: $(grep -i screenshot win-window.jsonl)"

# The same recording in a window, sped up with Tab: the same trace again.
"$game" --replay win.txt --assets "$levels" --data-dir win-watch --trace win-watch.jsonl > watch.out 2>&1 &
pid=$!
wid=$(window_of $pid)
trace=win-watch.jsonl
[ -n "$wid" ] && { until_true in_trace '"ev":"scene"'; xdotool key --window "$wid" Tab; }
wait $pid || fail "the window replay exited with $?"
same win-window.jsonl win-watch.jsonl "the window replay's trace differs"
grep -q "playing at 2x" watch.out || fail "Tab did not speed the window replay up: $(cat watch.out)"

# Level 2 with the military miner: face right, drop the dynamite and die; once the lost level's
# menu is up, revive with V through the rewarded house advert watched to its end; walk into the
# gold the blast opened until the level is won and saved.
raised() {  # V, then a frame after V's: did V raise?
  tap v V
  frames 1
  in_trace '"state":"Raise"'
}
revive_moves() {
  nudge Right Right  # a frame's turn faces it right, short of the next cell
  tap b B
  seen '"what":"placed"'
  seen '"name":"Defeat"'  # the frame after the loss, when its menu shows
  [ "$stuck" = 0 ] && { until_true raised || { fail "revive: V never raised the player"; stuck=1; }; }
  seen '"what":"earned"'
  seen '"what":"closed"'
  down Right Right
  seen '"state":"Win"'
  seen '"ev":"save","OpenLevels":2'
  up Right Right
}
play revive 2 1 revive_moves
replay revive
for what in '"ev":"die"' '"state":"Raise"' '"what":"earned"'; do
  grep -q "$what" revive-window.jsonl || fail "revive: no $what in the window game's trace"
done

# Without --record a game goes to DATA/replays, which keeps the newest twenty.
mkdir -p folder/replays
for i in $(seq -w 1 25); do echo old > "folder/replays/grubdelve-20200101-1200$i-level-1.txt"; done
"$game" --level 1 --assets "$levels" --data-dir folder --size 320x200 --seconds 1 > folder.out 2>&1 \
  || fail "the unrecorded-name game exited with $?"
count=$(ls folder/replays | wc -l)
[ "$count" -eq 20 ] || fail "the recordings folder holds $count files, not 20"
newest=$(ls folder/replays | sort | tail -1)
case "$newest" in grubdelve-20200101-*) fail "no new recording in the folder";; esac
head -1 "folder/replays/$newest" | grep -q "^grubdelve-recording 1 " || fail "the new recording has no version line"
[ -e folder/replays/grubdelve-20200101-120005-level-1.txt ] && fail "the oldest recordings were kept"
"$game" --headless --replay "folder/replays/$newest" --assets "$levels" > /dev/null || fail "the folder's recording does not replay"

# A damaged recording names its line; one of another version is refused.
sed '12s/.*/0.5 key Nope/' win.txt > damaged.txt
"$game" --headless --replay damaged.txt --assets "$levels" 2> damaged.err && fail "a damaged recording replayed"
grep -q "damaged.txt:12: expected key NAME" damaged.err || fail "the damaged line is not named: $(cat damaged.err)"
sed '1s/.*/grubdelve-recording 1 0.0.0-other/' win.txt > other.txt
"$game" --headless --replay other.txt --assets "$levels" 2> other.err && fail "another version's recording replayed"
grep -q "recorded by grubdelve 0.0.0-other" other.err || fail "the other version is not said: $(cat other.err)"

[ $failures -eq 0 ] && echo "all window recordings replay exactly"
exit $((failures > 0))
