#!/usr/bin/env bash
# The command line downloading a sample gallery of 1,000 photos from the sample gallery server,
# against curl and wget fetching the same photo addresses one after another (HTTP/1.0, a new
# connection each), in the same run; then all three again with 20 ms of latency per request.
# Usage: bench/bench_download.sh [PHOTOS]   (builds into build/ first)
set -euo pipefail
cd "$(dirname "$0")/.."
photos=${1:-1000}
bash scripts/deps
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target albumdownload-cli sample-gallery >/dev/null
cli=$PWD/build/bin/albumdownload-cli
work=$(mktemp -d)
server=
cleanup() { [ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b - a }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

round() {
  local latency=$1
  ./build/bin/sample-gallery --port 0 --bulk "$photos" --latency "$latency" >"$work/server.log" 2>&1 &
  server=$!
  for _ in $(seq 200); do grep -q 'listening on' "$work/server.log" && break; sleep 0.05; done
  local base gallery albums
  base=$(sed -n 's/^sample-gallery listening on //p' "$work/server.log")
  gallery="$base/www.yupoo.com/photos/bulk/albums/"
  albums=$(( (photos + 99) / 100 ))

  # The photo addresses, as the program reads them from the pages.
  : >"$work/urls"
  for n in $(seq "$albums"); do
    "$cli" photos "$gallery" "$n" --json 2>/dev/null | sed -n 's/.*"imageAddress": "\([^"]*\)".*/\1/p' >>"$work/urls"
  done
  local count; count=$(wc -l <"$work/urls")
  awk -v d="$work/curl" '{ printf "url = \"%s\"\noutput = \"%s/%d.jpg\"\n", $0, d, NR }' "$work/urls" >"$work/curl.cfg"
  # One unmeasured pass lets the server encode every image once.
  curl --http1.0 -s -f -H 'Connection: close' -K "$work/curl.cfg" && rm -rf "$work/curl"
  mkdir -p "$work/cli" "$work/curl" "$work/wget"

  local t0 t1 t2 t3
  t0=$(now)
  "$cli" download "$gallery" --to "$work/cli" 2>/dev/null
  t1=$(now)
  curl --http1.0 -s -f -H 'Connection: close' -K "$work/curl.cfg"
  t2=$(now)
  wget -q --no-http-keep-alive -x -nH -P "$work/wget" -i "$work/urls"
  t3=$(now)

  local ours curl wget
  ours=$(seconds "$t0" "$t1"); curl=$(seconds "$t1" "$t2"); wget=$(seconds "$t2" "$t3")
  local files; files=$(find "$work/cli" -type f | wc -l)
  echo "latency ${latency} ms, ${count} photos ($(du -sh "$work/cli" | cut -f1)): albumdownload-cli ${ours} s (${files} files, pages included)," \
       "curl ${curl} s, wget ${wget} s; ratio cli/curl $(ratio "$ours" "$curl"), cli/wget $(ratio "$ours" "$wget")"
  kill "$server"; wait "$server" 2>/dev/null || true; server=
  rm -rf "$work/cli" "$work/curl" "$work/wget"
}

round 0
round 20
