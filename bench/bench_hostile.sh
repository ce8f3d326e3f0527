#!/usr/bin/env bash
# Time and peak memory of each hostile input the red team sent, one process each (not in CI):
#   bench/bench_hostile.sh
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target bench_hostile >/dev/null
for c in "nested-span 300000" "nested-div 200000" "nested-div 1000000" "long-title 200000" "long-title 10000000" \
         "many-albums 250000"; do
  /usr/bin/time -f "  wall %e s, peak %M KB" build/bin/bench_hostile $c
done
