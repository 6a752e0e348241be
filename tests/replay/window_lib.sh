# What the window tests share (sourced): finding the game's window, and waiting on the game
# itself before each move. Its trace (a line as each event happens) tells what happened, its
# recording (a frame's line is written as a frame that took input begins) tells that a frame has
# taken a key or a button. Nothing waits a guessed time. A wait looks every 20 ms and gives up
# after a minute and a half (a stuck game, not a slow one).
#
# The moves below read the game's state from globals the test sets for each game: name (for the
# messages), trace, recording, wid (its window) and stuck (0; a wait that gave up sets it, and
# the rest of that game's moves are not tried). The test defines fail MESSAGE.

patience=4500  # looks, 20 ms apart
until_true() {  # until_true COMMAND...: runs it until it succeeds; false when it never did
  for _ in $(seq $patience); do "$@" && return 0; sleep 0.02; done
  return 1
}
window_of() {  # the game's window id, once it is up
  local id
  for _ in $(seq $patience); do
    id=$(xdotool search --onlyvisible --pid "$1" --name '^Grubdelve$' 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return; }
    kill -0 "$1" 2>/dev/null || return  # it has ended without one
    sleep 0.02
  done
}
count() { local n; n=$(grep -c -- "$2" "$1" 2>/dev/null); echo "${n:-0}"; }  # count FILE TEXT: lines with TEXT
more_than() { [ "$(count "$1" "$2")" -gt "$3" ]; }
at_least() { [ "$(count "$1" "$2")" -ge "$3" ]; }
frames_played() { until_true at_least "$1" '^frame' "$2"; }  # frames_played RECORDING N: waits until N frames are recorded
# next_frames N: waits until N frames more have begun (a frame without input is written within
# a second), so that the frame before has run to its end
next_frames() { [ "$stuck" = 0 ] && frames_played "$recording" $(($(count "$recording" '^frame') + $1)); }
trace_end() { echo "  the trace ends:"; grep -v '"ev":"sound"' "$trace" 2>/dev/null | tail -4 | sed 's/^/    /'; }
in_trace() { grep -q -- "$1" "$trace" 2>/dev/null; }
seen() {  # seen TEXT [WHAT]: waits until a line of the trace holds TEXT; WHAT failed when none did
  [ "$stuck" = 0 ] && until_true in_trace "$1" && return
  [ "$stuck" = 0 ] && { fail "$name: ${2:-the trace never showed $1}${2:+ (no $1 in the trace)}"; trace_end; }
  stuck=1
  return 1
}
taken() {  # taken LINE XDOTOOL-ARGS...: sends an X event; waits until a frame has taken it
  local line=$1 before
  shift
  [ "$stuck" = 0 ] || return 1
  before=$(count "$recording" " $line")
  xdotool "$@"
  until_true more_than "$recording" " $line" "$before" && return
  fail "$name: no frame took $line"
  stuck=1
  return 1
}
down() { taken "key $2 down" keydown --window "$wid" "$1"; }  # down XKEY KEY (its recorded name)
up() { taken "key $2 up" keyup --window "$wid" "$1"; }
tap() { down "$1" "$2"; up "$1" "$2"; }  # down in one frame, up in a later one
# retried TEXT WHAT MOVE...: the move, again after each frame that ran it while the trace shows
# no more lines with TEXT than before (a menu still opening takes nothing); WHAT failed at last
retried() {
  local text=$1 what=$2 before
  shift 2
  before=$(count "$trace" "$text")
  for _ in $(seq 30); do
    "$@" && next_frames 1 || return 1
    more_than "$trace" "$text" "$before" && return 0
  done
  fail "$name: $what"
  stuck=1
  return 1
}
