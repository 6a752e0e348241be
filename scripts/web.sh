#!/usr/bin/env bash
# Builds the web game (scripts/web-build.sh) and serves it at http://127.0.0.1:8000 until
# Ctrl+C. PORT=... serves on another port.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/web-build.sh"
exec /usr/bin/python3 "$root/web/serve.py" "${BUILD_DIR:-$root/build}/web/site" "${PORT:-8000}"
