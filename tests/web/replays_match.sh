#!/usr/bin/env bash
# The same game on the web: every shipped level's replay, run by the desktop game's headless
# driver and by the same driver compiled for the web (run by Node.js), writes the same trace,
# byte for byte.
#   replays_match.sh DESKTOP_GAME WEB_GAME_JS ASSETS OUT_DIR
set -euo pipefail
desktop="$1"
web="$2"
assets="$3"
out="$4"
rm -rf "$out"
mkdir -p "$out"
status=0
passed=0
failed=0
for script in "$assets"/replays/*.txt; do
  n=$(basename "$script" .txt)
  "$desktop" --headless --assets "$assets/levels" --level "$n" --script "$script" --data-dir "$out/desktop-$n" \
    --trace "$out/desktop-$n.jsonl" >/dev/null
  # (Node's own fetch would take the program's file name for an address.)
  node --no-experimental-fetch "$web" --headless --assets "$assets/levels" --level "$n" --script "$script" --data-dir "$out/web-$n" \
    --trace "$out/web-$n.jsonl" >/dev/null
  if cmp -s "$out/desktop-$n.jsonl" "$out/web-$n.jsonl"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    status=1
    echo "level $n: the web build's trace differs from the desktop's:"
    diff "$out/desktop-$n.jsonl" "$out/web-$n.jsonl" | head -6
  fi
done
echo "$passed passed, $failed failed"
exit $status
