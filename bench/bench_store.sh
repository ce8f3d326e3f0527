#!/usr/bin/env bash
# A Yupoo store of today with 1,000 photos (10 albums), served by the sample gallery over TLS at 20 ms
# per request: the command line's whole download (pages included, at most 3 requests at once as the
# store wants) against curl fetching the same image addresses with the same Referer, 3 at once
# (--parallel-max 3), both through the gallery as the HTTPS proxy, timed pair by pair with farm-bench.
# Usage: bench/bench_store.sh [PHOTOS [RUNS]]   (builds into build/ first)
set -euo pipefail
cd "$(dirname "$0")/.."
photos=${1:-1000}
runs=${2:-5}
source bench/common.sh

./build/bin/sample-gallery --port 0 --store-bulk "$photos" --latency 20 --ca-file "$work/ca.pem" >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 200); do grep -q 'listening on' "$work/server.log" && break; sleep 0.05; done
base=$(sed -n 's/^sample-gallery listening on //p' "$work/server.log")
export https_proxy=$base HTTPS_PROXY=$base CURL_CA_BUNDLE=$work/ca.pem
store=https://bulkstore.x.yupoo.com/albums
albums=$(( (photos + 99) / 100 ))

# The image addresses, as the program reads them from the album pages.
: >"$work/urls"
for n in $(seq "$albums"); do
  "$cli" photos "$store" "$n" --json 2>/dev/null | sed -n 's/.*"imageAddress": "\([^"]*\)".*/\1/p' >>"$work/urls"
done
echo "$(wc -l <"$work/urls") image addresses"
awk -v d="$work/curl" '{ printf "url = \"%s\"\noutput = \"%s/%d.jpg\"\n", $0, d, NR }' "$work/urls" >"$work/curl.cfg"
# One unmeasured pass lets the server encode every image once.
mkdir -p "$work/curl"
curl -s --no-progress-meter -f --parallel --parallel-max 3 --cacert "$work/ca.pem" -H 'Referer: https://bulkstore.x.yupoo.com/' -K "$work/curl.cfg"

ours="rm -rf $work/cli && mkdir -p $work/cli && exec $cli download $store --to $work/cli"
theirs="rm -rf $work/curl && mkdir -p $work/curl && exec curl -s --no-progress-meter -f --parallel --parallel-max 3 --cacert $work/ca.pem -H 'Referer: https://bulkstore.x.yupoo.com/' -K $work/curl.cfg"
farm-bench -n "$runs" --timeout 600 --vs "sh -c \"$theirs\"" -- sh -c "$ours"
echo "files: $(find "$work/cli" -type f | wc -l) (albumdownload-cli), $(find "$work/curl" -type f | wc -l) (curl)"
