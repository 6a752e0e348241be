#!/usr/bin/env bash
# Puts the browser tests beside their npm modules: copies web/tests (SRC) into DIR and installs
# the locked modules there from the npm registry (puppeteer-core and what it needs; no browser
# of its own), once for each lock file.
#   prepare_node.sh SRC DIR
set -euo pipefail
src="$1"
dir="$2"
mkdir -p "$dir"
cp "$src"/*.mjs "$src/package.json" "$src/package-lock.json" "$dir/"
if [ -d "$dir/node_modules" ] && cmp -s "$src/package-lock.json" "$dir/node_modules/.installed-lock"; then
  exit 0
fi
cd "$dir"
npm ci --no-audit --no-fund --loglevel=error
cp package-lock.json node_modules/.installed-lock
