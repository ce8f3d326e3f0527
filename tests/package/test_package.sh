#!/usr/bin/env bash
# The Debian package as a user gets it: built with cpack, unpacked with dpkg-deb -x into a folder of
# its own, and its command line run from there against the sample gallery.
#   test_package.sh BUILD_DIR SAMPLE_GALLERY
set -euo pipefail
build=$1
gallery_bin=$2
tmp=$(mktemp -d)
gallery_pid=
cleanup() {
  [ -n "$gallery_pid" ] && kill "$gallery_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

# cpack works in a folder of its own, so that the build's own files are not touched.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; fail "cpack"; }
deb=$(ls "$tmp"/out/albumdownload_*_*.deb)
case "$(basename "$deb")" in albumdownload_4.1.1_*.deb) ;; *) fail "package name $(basename "$deb")" ;; esac
dpkg-deb -f "$deb" Depends | grep -q "libqt6widgets6" || fail "dependencies from the binaries"
dpkg-deb -x "$deb" "$tmp/root"
for f in usr/bin/albumdownload usr/bin/albumdownload-cli usr/share/applications/albumdownload.desktop \
         usr/share/icons/hicolor/scalable/apps/albumdownload.svg "usr/share/albumdownload/霁帆相册下载V3.5使用手册.doc" \
         usr/share/doc/albumdownload/copyright usr/share/doc/albumdownload/changelog.gz \
         usr/share/man/man1/albumdownload.1.gz usr/share/man/man1/albumdownload-cli.1.gz; do
  [ -e "$tmp/root/$f" ] || fail "missing $f"
done
grep -q "^Exec=albumdownload --from-menu" "$tmp/root/usr/share/applications/albumdownload.desktop" || fail "desktop entry"

cli="$tmp/root/usr/bin/albumdownload-cli"
[ "$("$cli" --version)" = "albumdownload-cli 4.1.1" ] || fail "--version"

"$gallery_bin" --port 0 >"$tmp/gallery.out" 2>&1 &
gallery_pid=$!
for _ in $(seq 1 200); do
  grep -q "Yupoo" "$tmp/gallery.out" 2>/dev/null && break
  sleep 0.05
done
address=$(grep -m1 "/photos/demo/albums/" "$tmp/gallery.out" | awk '{print $2}')
[ -n "$address" ] || { cat "$tmp/gallery.out"; fail "sample gallery"; }
cd "$tmp"
"$cli" albums "$address" >"$tmp/albums.tsv" 2>"$tmp/albums.err" || { cat "$tmp/albums.err"; fail "albums"; }
[ "$(wc -l <"$tmp/albums.tsv")" -eq 8 ] || { cat "$tmp/albums.tsv"; fail "album list"; }
grep -q "春天的花" "$tmp/albums.tsv" || fail "album names"
echo "1 passed, 0 failed"
