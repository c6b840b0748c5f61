#!/usr/bin/env bash
# Runs ctest with the given arguments and prints each test's result on one line that fits the
# terminal (80 columns when it is not one): ctest pads every result line to the longest test
# name. Everything else ctest prints (the output of a failed test, the summary) passes unchanged.
# The exit status is ctest's.
set -o pipefail
width=$(tput cols 2>/dev/null || true)
[[ $width =~ ^[0-9]+$ ]] && ((width >= 40)) || width=80
ctest "$@" 2>&1 | awk -v width="$width" '
  /^ *Start +[0-9]+: / { next }
  match($0, /^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: /) {
    head = substr($0, 1, RLENGTH)
    rest = substr($0, RLENGTH + 1)
    name = rest
    sub(/ .*/, "", name)
    rest = substr(rest, length(name) + 1)
    sub(/^ *\.* */, "", rest)
    n = split(rest, f, / +/)
    status = f[1]
    for (i = 2; i <= n - 2; i++) status = status " " f[i]
    counter = head
    sub(/^ +/, "", counter)
    sub(/ .*/, "", counter)
    line = sprintf("%7s %-9s %6.2fs  ", counter, status, f[n - 1])
    room = width - 1 - length(line)
    if (length(name) > room) name = "..." substr(name, length(name) - room + 4)
    print line name
    fflush()
    next
  }
  { print; fflush() }
'
