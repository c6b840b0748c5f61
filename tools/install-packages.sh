#!/usr/bin/env bash
# Installs the Debian packages of tools/packages.txt that GOAL (run, test or ci) needs and this
# machine lacks: with apt-get as root, through `sudo -n` where that works without a password,
# and otherwise stops (exit 1) with one line that gives the exact command to type. Quiet when
# nothing is missing.
#   KAL_INSTALL_DRY_RUN=1   print the commands instead of running them
#   KAL_PACKAGES=FILE       another package list (the tests use this)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
list=${KAL_PACKAGES:-$here/packages.txt}

case ${1:-} in
  run) goals=" run " ;;
  test) goals=" run test " ;;
  ci) goals=" run test ci " ;;
  *)
    echo "usage: $0 run|test|ci" >&2
    exit 2
    ;;
esac

wanted=()
while read -r name goal _; do
  [[ -z $name || $name == \#* ]] && continue
  [[ $goals == *" $goal "* ]] && wanted+=("$name")
done <"$list"

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "install-packages: no dpkg here; make sure these are installed: ${wanted[*]}" >&2
  exit 0
fi

missing=()
for name in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null || true)
  [[ $status == installed ]] || missing+=("$name")
done
((${#missing[@]} == 0)) && exit 0

install=(apt-get install -y --no-install-recommends "${missing[@]}")
if [[ $(id -u) == 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
else
  echo "Missing packages; install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi

echo "install-packages: installing ${missing[*]}" >&2
run() {
  if [[ -n ${KAL_INSTALL_DRY_RUN:-} ]]; then
    echo "$*"
  else
    "$@"
  fi
}
# The package index of a fresh machine or container may be empty or stale: refresh it once.
run "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
run "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "${install[@]}"
