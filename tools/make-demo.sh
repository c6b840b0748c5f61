#!/usr/bin/env bash
# Makes the demo year for `make run` once: a data directory formatted by VSK in batch mode for
# the current year, and a calnew2.cfg beside it that points kal at it.
set -euo pipefail
build=$1
demo=$2
year=$(date +%Y)
data="$demo/$year"
if [ ! -f "$data/calendy.dat" ]; then
  mkdir -p "$data"
  "$build/VSK" --year "$year" --yes --dir "$data"
fi
if [ ! -f "$demo/calnew2.cfg" ]; then
  printf '%s/\r\nc\r\n0\r\n5\r\n6\r\n1\r\n14\r\n15\r\n' "$(cd "$data" && pwd)" > "$demo/calnew2.cfg"
fi
