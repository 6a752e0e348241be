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
if [ "${1:-}" = "--sanitize" ]; then
  if [ -z "${CXX:-}" ] && command -v clang++ > /dev/null; then export CXX=clang++; fi
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRUBDELVE_SANITIZE=ON \
    -DGRUBDELVE_BENCH=OFF -DGRUBDELVE_FUZZ=OFF
  cmake --build build-sanitize -j"$(nproc)"
  ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"
  exit
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
