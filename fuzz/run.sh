#!/usr/bin/env bash
# Runs one fuzz target for a while on a scratch corpus grown from the seed folders given, with
# the target's dictionary. Inputs that crash it are written to ARTIFACTS (default: the current
# folder), so a failure can be replayed: `FUZZER ARTIFACTS/crash-...`.
#
#   fuzz/run.sh FUZZER SECONDS DICTIONARY SEED_FOLDER...
#
# Seed folders that do not exist are skipped.
set -euo pipefail
fuzzer=$1
seconds=$2
dict=$3
shift 3
artifacts=${ARTIFACTS:-.}
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus"
seeds=()
for d in "$@"; do
  if [ -d "$d" ]; then seeds+=("$d"); fi
done
# Not exec'd: the shell stays to remove the scratch corpus when the fuzzer ends.
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -dict="$dict" -artifact_prefix="$artifacts/" "$work/corpus" "${seeds[@]}"
