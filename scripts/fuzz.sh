#!/usr/bin/env bash
# Runs the layout fuzzer for a bounded time (default 60 s) from the seed corpus.
# A failing input is left in build/fuzz/crashes/; keep it in tests/fuzz/regressions/.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
fuzzer=build/fuzz/layout_fuzzer
[ -x "$fuzzer" ] || { echo "error: $fuzzer is missing; build with the fuzz preset" >&2; exit 1; }
mkdir -p build/fuzz/corpus build/fuzz/crashes
if "$fuzzer" -max_total_time="${1:-60}" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
    -dict=tests/fuzz/layout.dict -artifact_prefix=build/fuzz/crashes/ \
    build/fuzz/corpus tests/fuzz/corpus tests/fuzz/regressions >build/fuzz/fuzz.log 2>&1; then
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' build/fuzz/fuzz.log)
  echo "layout fuzzer: $runs inputs, each a built window or a clear error"
else
  tail -n 40 build/fuzz/fuzz.log >&2
  echo "layout fuzzer: failed; the input is in build/fuzz/crashes/" >&2
  exit 1
fi
