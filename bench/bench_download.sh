#!/usr/bin/env bash
# The command line downloading a sample gallery of 1,000 photos from the sample gallery server,
# against curl and wget fetching the same photo addresses one after another (HTTP/1.0, a new
# connection each), in the same run; then with 8 transfers at once against curl's parallel mode;
# all of it without latency and with 20 ms of latency per request.
# Usage: bench/bench_download.sh [PHOTOS]   (builds into build/ first)
set -euo pipefail
cd "$(dirname "$0")/.."
photos=${1:-1000}
source bench/common.sh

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
  "$cli" download "$gallery" --to "$work/cli" --jobs 1 2>/dev/null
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
  rm -rf "$work/cli" "$work/curl" "$work/wget"

  # Parallel transfers: --jobs 8 against curl's parallel mode (8 at once) and wget (one by one);
  # and, without latency, --jobs 4 against --jobs 1.
  mkdir -p "$work/cli8" "$work/cli4" "$work/curl"
  local p0 p1 p2 p3
  p0=$(now)
  "$cli" download "$gallery" --to "$work/cli8" --jobs 8 2>/dev/null
  p1=$(now)
  curl --http1.0 -s --no-progress-meter -f -H 'Connection: close' --parallel --parallel-max 8 -K "$work/curl.cfg"
  p2=$(now)
  "$cli" download "$gallery" --to "$work/cli4" --jobs 4 2>/dev/null
  p3=$(now)
  local par8 curl8 par4
  par8=$(seconds "$p0" "$p1"); curl8=$(seconds "$p1" "$p2"); par4=$(seconds "$p2" "$p3")
  # The photos and folders, not the albums' records, whose lines follow the order the photos arrived in.
  if diff -r -x .albumdownload "$work/cli8" "$work/cli4" >/dev/null; then same=identical; else same=DIFFERENT; fi
  echo "latency ${latency} ms: --jobs 8 ${par8} s, curl --parallel-max 8 ${curl8} s, --jobs 4 ${par4} s;" \
       "ratio wget/jobs8 $(ratio "$wget" "$par8") (speed-up over one by one), jobs8/curl8 $(ratio "$par8" "$curl8")," \
       "jobs4/jobs1 $(ratio "$par4" "$ours"); trees of --jobs 8 and --jobs 4: $same"
  kill "$server"; wait "$server" 2>/dev/null || true; server=
  rm -rf "$work/cli8" "$work/cli4" "$work/curl"
}

round 0
round 20
