# What the window tests share (sourced): finding the game's window, and waiting for its
# recording to hold a number of frames. A wait looks every 20 ms and gives up after a minute and
# a half (a stuck game, not a slow one).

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
