#!/usr/bin/env bash
# Builds everything and runs every test (unit tests, headless whole-game scenarios, the fuzz
# targets briefly, and the screenshot tests under a virtual X server).
#
#   scripts/test.sh              the RelWithDebInfo build in build/ (the default compiler, GCC)
#   scripts/test.sh --sanitize   the whole suite again under AddressSanitizer and UBSan, in
#                                build-sanitize/ (what CI runs second), built with clang when
#                                it is there: so CI builds the game with both compilers, and
#                                clang's checks (float-cast-overflow among them) run on it all.
#                                CXX=g++ scripts/test.sh --sanitize uses GCC instead.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
. scripts/generator.sh
if [ "${1:-}" = "--sanitize" ]; then
  if [ -z "${CXX:-}" ] && command -v clang++ > /dev/null; then export CXX=clang++; fi
  use_generator build-sanitize
  cmake -S . -B build-sanitize "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRUBDELVE_SANITIZE=ON \
    -DGRUBDELVE_BENCH=OFF -DGRUBDELVE_FUZZ=OFF -DGRUBDELVE_PCH=OFF
  cmake --build build-sanitize -j"$(nproc)"
  ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"
  exit
fi
use_generator build
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
