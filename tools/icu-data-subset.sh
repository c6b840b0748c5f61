#!/usr/bin/env bash
# Makes an ICU data package of a few items, as assembly under ICU's own entry point, from the
# whole data table that Debian's static ICU data library holds.
#   icu-data-subset.sh ARCHIVE ENTRY OUTPUT.S ITEM...
# ARCHIVE: libicudata.a (one object, its .rodata the table); ENTRY: the entry point without
# "_dat", such as icudt72 (the package inside is ENTRY plus "l", little-endian ASCII);
# ITEMS: names as `icupkg -l` lists them (zoneinfo64.res). Fails when an item is missing.
set -euo pipefail
archive=$1
entry=$2
output=$3
shift 3

package=${entry}l
member=${package}_dat.o
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! ar t "$archive" | grep -qx "$member"; then
  echo "icu-data-subset: $archive holds no $member" >&2
  exit 1
fi
# icupkg takes a package's name from its file's, and ICU finds an item as
# "icudt72l/zoneinfo64.res": the whole table and the subset are both named so.
mkdir "$work/whole" "$work/items" "$work/out"
ar p "$archive" "$member" >"$work/whole.o"
objcopy -O binary -j .rodata "$work/whole.o" "$work/whole/$package.dat"

printf '%s\n' "$@" >"$work/items.txt"
icupkg -x "$work/items.txt" -d "$work/items" "$work/whole/$package.dat"
icupkg -a "$work/items.txt" -s "$work/items" new "$work/out/$package.dat"
genccode -e "$entry" -a gcc -d "$work/out" "$work/out/$package.dat" >/dev/null
mv "$work/out/${package}_dat.S" "$output"
