#!/usr/bin/env bash
# Installs the Debian 12 packages that the named purposes need, those that are
# missing only; run as root (or with sudo). Each purpose is a list in
# scripts/deps/PURPOSE.list, one package a line:
#   play          building and running the game
#   test          the tests and benchmarks
#   fuzz          fuzzing the saved-game and chronicle readers
#   package       building the .deb
#   package-test  checking the .deb installed
#   web           building the web edition and playing it in a browser
# Without a purpose, every list: all that scripts/test.sh (CI) runs.
#
# Usage: bash scripts/deps.sh [PURPOSE...]
set -euo pipefail
lists=$(cd "$(dirname "$0")/deps" && pwd)

purposes=("$@")
if ((${#purposes[@]} == 0)); then
  for list in "$lists"/*.list; do purposes+=("$(basename "$list" .list)"); done
fi

packages=()
for purpose in "${purposes[@]}"; do
  list=$lists/$purpose.list
  [ -f "$list" ] || { echo "deps: no list for '$purpose' ($list)" >&2; exit 2; }
  mapfile -t -O "${#packages[@]}" packages < <(sed 's/#.*//; s/[[:space:]]//g; /^$/d' "$list")
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
