#!/usr/bin/env bash
# Makes the demo year for `make run`: a data directory formatted by VSK in batch mode for the
# current year (DEMO_YEAR overrides it), and a calnew2.cfg beside it that points kal at it.
# Each year gets its own directory, formatted the first time that year comes round; the years
# before stay where they are, and the colours chosen in calnew2.cfg are kept.
set -euo pipefail
build=$1
demo=$2
year=${DEMO_YEAR:-$(date +%Y)}
data="$demo/$year"
cfg="$demo/calnew2.cfg"
if [ ! -f "$data/calendy.dat" ]; then
  "$build/VSK" --year "$year" --yes --dir "$data"
fi
path="$(cd "$data" && pwd)/"
if [ -f "$cfg" ] && [ "$(head -n 1 "$cfg" | tr -d '\r')" = "$path" ]; then
  exit 0
fi
colours=$'c\r\n0\r\n5\r\n6\r\n1\r\n14\r\n15\r\n'
if [ -f "$cfg" ] && [ "$(wc -l <"$cfg")" -ge 8 ]; then
  colours="$(tail -n +2 "$cfg" | head -n 7 | tr -d '\r' | sed 's/$/\r/')"$'\n'
fi
printf '%s\r\n%s' "$path" "$colours" >"$cfg.tmp"
mv "$cfg.tmp" "$cfg"
