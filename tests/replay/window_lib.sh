# What the window tests share (sourced): finding the game's window, and waiting for its
# recording to hold a number of frames.

window_of() {  # the game's window id, once it is up
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --pid "$1" --name Grubdelve 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.1
  done
}
frames_played() {  # frames_played RECORDING N: waits (up to a minute) until N frames are recorded
  local n
  for _ in $(seq 600); do
    n=$(grep -c '^frame' "$1" 2>/dev/null)
    [ "${n:-0}" -ge "$2" ] && return
    sleep 0.1
  done
}
