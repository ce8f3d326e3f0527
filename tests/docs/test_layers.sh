#!/usr/bin/env bash
# The floors of the house: a file includes only from its own folder and the floors below it. An
# include that runs up a floor (net from sites, a window header from the command line, a dialog
# from a control) fails this test, naming the file and the line.
set -euo pipefail
cd "$(dirname "$0")/../.."

# folder: the folders its files may include from (its own is always allowed)
rules=(
  "core:"
  "lang:core"
  "settings:core"
  "net:core"
  "sites:core net"
  "download:core net sites"
  "cli:core net sites download settings lang"
  "res:"
  "ui/controls:core res lang"
  "ui/settings:core settings lang ui/controls"
  "ui/about:core res lang ui/controls"
  "ui/main_dialog:core net sites download settings res lang ui/controls ui/settings ui/about"
  "ui/app:core net sites download settings res lang ui/controls ui/settings ui/about ui/main_dialog"
)

status=0
for rule in "${rules[@]}"; do
  folder=${rule%%:*}
  allowed=" ${rule#*:} $folder "
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    target=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"$rest")
    # The floor the included file lives on: its top folder, or ui/<part>.
    case "$target" in
      ui/*) floor=$(cut -d/ -f1-2 <<<"$target") ;;
      */*) floor=${target%%/*} ;;
      *) continue ;; # a file beside it
    esac
    if [[ "$allowed" != *" $floor "* ]]; then
      echo "$file:$line includes $target: $folder may include only from:${allowed}" >&2
      status=1
    fi
  done < <(grep -rnE '^\s*#\s*include "' "$folder" --include='*.h' --include='*.cpp' || true)
done

exit $status
