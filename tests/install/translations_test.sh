#!/usr/bin/env bash
# The menu entry and the software-centre description speak the game's eight languages: each of
# the seven beside English has its translated Name, GenericName, Comment and Keywords in the
# menu entry, and its summary, description paragraph and list items in the metainfo.
set -euo pipefail
desktop="$1"
metainfo="$2"
fail() { echo "translations test: $*" >&2; exit 1; }
items=$(grep -c '^      <li>' "$metainfo")
for lang in ru fr de it zh_CN es pt_BR; do
  for key in Name GenericName Comment Keywords; do
    grep -q "^$key\[$lang\]=." "$desktop" || fail "the menu entry has no $key[$lang]"
  done
  grep -q "<summary xml:lang=\"$lang\">." "$metainfo" || fail "the metainfo has no summary in $lang"
  grep -q "<p xml:lang=\"$lang\">" "$metainfo" || fail "the metainfo has no description in $lang"
  [ "$(grep -c "<li xml:lang=\"$lang\">" "$metainfo")" = "$items" ] || fail "the metainfo lacks list items in $lang"
done
echo "translations test: ok"
