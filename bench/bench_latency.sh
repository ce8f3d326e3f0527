#!/usr/bin/env bash
# Downloads at a distance: a store of today (10 albums of 30 photos, each photo 100–300 KB) served by
# nginx over TLS with HTTP/2 and keep-alive, every packet held for half the round trip each way
# between two network namespaces (tun devices joined by bench/latency_link.cpp: the kernel here has
# no netem), MTU 1500. At 20, 100 and 200 ms: the command line's whole download (its pages included)
# against curl --parallel --parallel-max 3 given only the image addresses, with the same Referer, in
# HTTP/2 and in HTTP/1.1. Connections are counted from nginx's log, trees compared byte for byte.
# Root only; not in CI.   Usage: [LATENCY_LOG=FILE] bench/bench_latency.sh [RTT_MS...]
# (LATENCY_LOG keeps nginx's log after each round trip's first runs in FILE.RTT, with times.)
set -euo pipefail
cd "$(dirname "$0")/.."
rtts=("$@")
[ ${#rtts[@]} -gt 0 ] || rtts=(20 100 200)
bash scripts/deps
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target albumdownload-cli sample-gallery latency-link >/dev/null
root=$PWD
cli=$root/build/bin/albumdownload-cli
work=$(mktemp -d)
client=latc$$ server=lats$$
link= nginx_pid= gallery=
cleanup() {
  [ -n "$link" ] && kill "$link" 2>/dev/null
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null
  [ -n "$gallery" ] && kill "$gallery" 2>/dev/null
  wait 2>/dev/null || true
  ip netns del "$client" 2>/dev/null || true
  ip netns del "$server" 2>/dev/null || true
  rm -rf "/etc/netns/$client" "$work"
}
trap cleanup EXIT
store=https://bulkstore.x.yupoo.com/albums
referer=https://bulkstore.x.yupoo.com/

# 1. The store's pages and photos as files: the sample gallery serves the store, the program downloads
#    it once through it, every address asked for is fetched again into the mirror (pages under
#    HOST/PATH__QUERY, photos under HOST/PATH), and each photo is replaced by 100–300 KB of bytes of
#    its own (what a distance costs depends on the size).
serve_store() { # ARGS...: the sample gallery with the store, as the HTTPS proxy
  "$root/build/bin/sample-gallery" --port 0 --store-bulk 300 --store-bulk-per-album 30 --ca-file "$work/sample-ca.pem" \
    "$@" >"$work/gallery.log" 2>&1 &
  gallery=$!
  for _ in $(seq 200); do grep -q 'listening on' "$work/gallery.log" && break; sleep 0.05; done
  proxy=$(sed -n 's/^sample-gallery listening on //p' "$work/gallery.log")
}
serve_store --address-list "$work/addresses"
https_proxy=$proxy CURL_CA_BUNDLE=$work/sample-ca.pem "$cli" download "$store" --to "$work/first" >/dev/null 2>&1
kill -INT "$gallery"; wait "$gallery" || true
serve_store
mkdir -p "$work/www"
while read -r address; do
  rest=${address#https://}
  host=${rest%%/*}
  target=/${rest#*/}
  path=${target%%\?*}
  query=
  [ "$target" != "$path" ] && query=${target#*\?}
  case "$path" in
    *.jpg|*.jpeg|*.png|*.gif|*.webp) file=$work/www/$host$path ;;
    *) file=$work/www/$host${path}__$query ;;
  esac
  mkdir -p "$(dirname "$file")"
  curl -s -f --proxy "$proxy" --cacert "$work/sample-ca.pem" -H "Referer: $referer" -o "$file" "$address"
done < <(sort -u "$work/addresses")
kill -INT "$gallery"; wait "$gallery" || true; gallery=
n=0
while read -r photo; do
  n=$((n + 1))
  head -c $((100000 + (n * 7919) % 200001)) /dev/urandom >"$photo"
done < <(find "$work/www" -name '*.jpg' | sort)
hosts=$(ls "$work/www")
photos=$(find "$work/www" -name '*.jpg' | wc -l)
pages=$(find "$work/www" -name '*__*' | wc -l)
echo "store: $photos photos ($(du -sh "$work/www" | cut -f1)), $pages pages, hosts: $(echo $hosts)"
grep -h "^https://photo" "$work/addresses" | sort -u >"$work/urls"
awk -v d="$work/curl" '{ printf "url = \"%s\"\noutput = \"%s/%d.jpg\"\n", $0, d, NR }' "$work/urls" >"$work/curl.cfg"

# 2. A CA and a certificate for the store's hosts.
san=$(for h in $hosts; do printf 'DNS:%s,' "$h"; done)
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/ca.key" -out "$work/ca.pem" -days 2 -subj "/CN=latency CA" 2>/dev/null
openssl req -newkey rsa:2048 -nodes -keyout "$work/server.key" -out "$work/server.csr" -subj "/CN=bulkstore.x.yupoo.com" 2>/dev/null
printf 'subjectAltName=%s\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' "${san%,}" >"$work/ext"
openssl x509 -req -in "$work/server.csr" -CA "$work/ca.pem" -CAkey "$work/ca.key" -CAcreateserial -days 2 \
  -extfile "$work/ext" -out "$work/server.pem" 2>/dev/null

# 3. Two namespaces and the wire between them; the client's /etc/hosts names the server for every host.
ip netns add "$client"
ip netns add "$server"
mkdir -p "/etc/netns/$client"
echo "10.77.0.2" $hosts >"/etc/netns/$client/hosts"
start_link() { # DELAY_MS (one way)
  [ -n "$link" ] && { kill "$link"; wait "$link" 2>/dev/null || true; }
  "$root/build/bin/latency-link" "$client" "$server" "$1" >"$work/link.out" &
  link=$!
  for _ in $(seq 200); do grep -q ready "$work/link.out" && break; sleep 0.05; done
  ip -n "$client" link set lo up
  ip -n "$server" link set lo up
  ip -n "$client" addr add 10.77.0.1 peer 10.77.0.2 dev lat0
  ip -n "$server" addr add 10.77.0.2 peer 10.77.0.1 dev lat0
  ip -n "$client" link set lat0 mtu 1500 txqueuelen 10000 up
  ip -n "$server" link set lat0 mtu 1500 txqueuelen 10000 up
}
start_link 1

# 4. nginx in the server's namespace: HTTP/2 and keep-alive, pages by path and query.
mkdir -p "$work/nginx/tmp"
cat >"$work/nginx/nginx.conf" <<EOF
daemon off; master_process off; worker_processes 1; pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
events { worker_connections 256; }
http {
  log_format kept '\$connection \$server_protocol \$host \$uri \$msec \$request_time';
  access_log $work/nginx/access.log kept;
  client_body_temp_path $work/nginx/tmp/b; proxy_temp_path $work/nginx/tmp/p; fastcgi_temp_path $work/nginx/tmp/f;
  uwsgi_temp_path $work/nginx/tmp/u; scgi_temp_path $work/nginx/tmp/s;
  keepalive_timeout 75s; keepalive_requests 10000;
  server {
    listen 10.77.0.2:443 ssl http2;
    ssl_certificate $work/server.pem; ssl_certificate_key $work/server.key;
    root $work/www;
    default_type "text/html; charset=utf-8";
    types { image/jpeg jpg jpeg; }
    location ~ \.(jpg|jpeg|png|gif|webp)\$ { try_files /\$host\$uri =404; }
    location / { try_files "/\$host\${uri}__\$args" =404; }
  }
}
EOF
ip netns exec "$server" nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" -e "$work/nginx/error.log" &
nginx_pid=$!
sleep 1

in_client() { ip netns exec "$client" env -u http_proxy -u https_proxy -u HTTPS_PROXY -u HTTP_PROXY "$@"; }
digests() { find "$1" -type f ! -name '.albumdownload*' -exec sha256sum {} + | cut -d' ' -f1 | sort; }
log_lines() { wc -l <"$work/nginx/access.log"; }
# LABEL DIR COMMAND...: one timed run, its connections and protocol from nginx's log
run() {
  local label=$1 dir=$2; shift 2
  rm -rf "$dir"; mkdir -p "$dir"
  local before start end
  before=$(log_lines)
  start=$(date +%s.%N)
  in_client "$@" >/dev/null 2>"$work/run.err" || { echo "$label failed:"; tail -3 "$work/run.err"; }
  end=$(date +%s.%N)
  local seconds conns protos
  seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }')
  conns=$(tail -n +$((before + 1)) "$work/nginx/access.log" | awk '{ print $1 }' | sort -u | wc -l)
  protos=$(tail -n +$((before + 1)) "$work/nginx/access.log" | awk '{ print $2 }' | sort -u | tr '\n' ' ')
  printf '  %-16s %7.1f s  %3d connections  %s\n' "$label" "$seconds" "$conns" "$protos" >&2
  echo "$seconds"
}

echo "round trip | ours | curl h2 | curl h1.1 | ours / curl h2 | bound (1.3 x (pages + photos/3) RTT)"
for rtt in "${rtts[@]}"; do
  start_link "$(awk -v r="$rtt" 'BEGIN { print r / 2 }')"
  ours=$(run ours "$work/ours" env CURL_CA_BUNDLE="$work/ca.pem" "$cli" download "$store" --to "$work/ours")
  h2=$(run "curl h2" "$work/curl" curl -s -f --parallel --parallel-max 3 --cacert "$work/ca.pem" -H "Referer: $referer" -K "$work/curl.cfg")
  [ -n "${LATENCY_LOG:-}" ] && cp "$work/nginx/access.log" "$LATENCY_LOG.$rtt"
  cmp -s <(digests "$work/ours") <(digests "$work/curl") || echo "  trees differ (ours against curl h2)" >&2
  h1=$(run "curl h1.1" "$work/curl" curl -s -f --http1.1 --parallel --parallel-max 3 --cacert "$work/ca.pem" -H "Referer: $referer" -K "$work/curl.cfg")
  bound=$(awk -v r="$rtt" -v p="$pages" -v n="$photos" 'BEGIN { printf "%.1f", 1.3 * (p + int((n + 2) / 3)) * r / 1000 }')
  echo "$rtt ms | $ours s | $h2 s | $h1 s | $(awk -v a="$ours" -v b="$h2" 'BEGIN { printf "%.2f", a / b }') | $bound s"
done
