#!/usr/bin/env bash
# Re-sync of a gallery of 2,000 albums (one photo each) at 20 ms a request: a first download, then
# an --update after 5 albums were added, then --update --recheck. Requests (counted by the sample
# gallery) and wall time of each. Not in CI.   Usage: bench/bench_resync.sh [ALBUMS [ADDED]]
set -euo pipefail
cd "$(dirname "$0")/.."
albums=${1:-2000}
added=${2:-5}
source bench/common.sh

serve() { # PHOTOS: starts the gallery with PHOTOS albums of one photo
  ./build/bin/sample-gallery --port 0 --bulk "$1" --bulk-per-album 1 --latency 20 >"$work/server.log" 2>&1 &
  server=$!
  for _ in $(seq 200); do grep -q 'listening on' "$work/server.log" && break; sleep 0.05; done
  export http_proxy=$(sed -n 's/^sample-gallery listening on //p' "$work/server.log")
}
stop() { kill -INT "$server"; wait "$server" || true; server=; sed -n 's/^sample-gallery served //p' "$work/server.log"; }
run() { # LABEL ARGS...: one download, timed, with the requests it made
  local label=$1; shift
  local start end
  start=$(date +%s.%N)
  "$cli" download http://www.yupoo.com/photos/bulk/albums/ --to "$work/to" --naming 2 "$@" >/dev/null 2>"$work/cli.log" || true
  end=$(date +%s.%N)
  printf '%-24s %6.1f s   ' "$label" "$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')"
}

serve "$albums"
run "first download"
stop
serve $((albums + added))
run "update, $added added" --update
stop
serve $((albums + added))
run "update --recheck" --update --recheck
stop
