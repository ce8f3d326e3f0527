#!/usr/bin/env bash
# A soak run: the command line downloads a gallery of 2,000 photos from a sample gallery that
# fails on every kind of request (resets, 503s and stalls on pages and photos alike), and the same
# gallery from a server without faults. The two trees must be identical byte for byte; the run
# reports both times and both peak memories.
# Usage: bench/bench_soak.sh [PHOTOS]   (builds into build/ first)
set -euo pipefail
cd "$(dirname "$0")/.."
photos=${1:-2000}
bash scripts/deps
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target albumdownload-cli sample-gallery >/dev/null
cli=$PWD/build/bin/albumdownload-cli
work=$(mktemp -d)
servers=()
cleanup() { for s in "${servers[@]}"; do kill "$s" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT

start_server() { # name, options...
  local name=$1; shift
  ./build/bin/sample-gallery --port 0 --bulk "$photos" "$@" >"$work/$name.log" 2>&1 &
  servers+=($!)
  for _ in $(seq 200); do grep -q 'listening on' "$work/$name.log" && break; sleep 0.05; done
  sed -n 's/^sample-gallery listening on //p' "$work/$name.log"
}

run() { # name, base address
  local name=$1 base=$2
  mkdir -p "$work/$name"
  local start end
  start=$(date +%s.%N)
  /usr/bin/time -f '%M' -o "$work/$name.rss" "$cli" download "$base/www.yupoo.com/photos/bulk/albums/" \
    --to "$work/$name" --naming 2 2>"$work/$name.err" || { echo "$name: exit $?"; tail -5 "$work/$name.err"; exit 1; }
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }' >"$work/$name.seconds"
}

clean=$(start_server clean)
faulty=$(start_server faulty --reset-rate 0.05 --error-rate 0.05 --stall-rate 0.01 --stall-ms 1500 --faults-everywhere)
run clean "$clean"
run faulty "$faulty"

files=$(find "$work/clean" -type f | wc -l)
if diff -r "$work/clean" "$work/faulty" >/dev/null; then same=identical; else same=DIFFERENT; fi
echo "photos: $photos, files in each tree: $files, trees: $same"
echo "without faults: $(cat "$work/clean.seconds") s, peak memory $(cat "$work/clean.rss") KB"
echo "with faults:    $(cat "$work/faulty.seconds") s, peak memory $(cat "$work/faulty.rss") KB"
[ "$same" = identical ] && [ "$files" -eq "$photos" ]
