#!/usr/bin/env bash
# The English catalogue is up to date with the code and whole: every text the code marks has its
# English (none "unfinished", none missing), and each English keeps its source's %1, %2 … places.
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp lang/albumdownload_en.ts "$work/current.ts"
scripts/translations "$work/current.ts" 2>/dev/null
if grep -q 'type="unfinished"' "$work/current.ts"; then
  echo "texts without English (run scripts/translations and give them theirs):" >&2
  grep -B2 'type="unfinished"' "$work/current.ts" | grep '<source>' >&2
  exit 1
fi
# The places a source names must all be in its English, and no other.
perl -0ne '
  my $bad = 0;
  while (/<source>(.*?)<\/source>\s*<translation[^>]*>(.*?)<\/translation>/sg) {
    my ($s, $t) = ($1, $2);
    my $ps = join ",", sort { $a <=> $b } do { my %u; grep { !$u{$_}++ } ($s =~ /%(\d)/g) };
    my $pt = join ",", sort { $a <=> $b } do { my %u; grep { !$u{$_}++ } ($t =~ /%(\d)/g) };
    if ($ps ne $pt) { print STDERR "places differ: $s => $t\n"; $bad = 1; }
  }
  exit $bad;
' "$work/current.ts"
