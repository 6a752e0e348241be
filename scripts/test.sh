#!/usr/bin/env bash
# Builds everything and runs every test (unit tests, headless whole-game scenarios, and the
# screenshot tests under a virtual X server).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
