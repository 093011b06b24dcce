#!/usr/bin/env bash
# The package test on a machine where the game is already installed: it must
# run, and leave that version installed as it was, marked as installed by
# hand or as a dependency as it was. Where the game is not installed, a small
# stand-in package named tervania (marked as a dependency) plays the player's
# version and is removed afterwards.
#
# Usage: tests/scripts/package_keeps_installed.sh   (as root or with sudo)
set -euo pipefail
cd "$(dirname "$0")/../.."
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
fail() { echo "package_keeps_installed: FAILED: $*" >&2; exit 1; }
state() { echo "$(dpkg-query -W -f='${Version}' tervania) $(apt-mark showauto tervania)"; }

work=$(mktemp -d)
stand_in=""
cleanup() {
  [ -z "$stand_in" ] || DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -qq tervania >/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

if ! dpkg-query -W -f='${Status}' tervania 2>/dev/null | grep -q "install ok installed"; then
  mkdir -p "$work/pkg/DEBIAN" "$work/pkg/usr/share/doc/tervania"
  cat >"$work/pkg/DEBIAN/control" <<'CONTROL'
Package: tervania
Version: 0~stand.in
Architecture: all
Maintainer: Tervania developers <tervania@example.org>
Description: stand-in for a version of the game installed before the test
CONTROL
  echo "installed before the package test" >"$work/pkg/usr/share/doc/tervania/stand-in"
  dpkg-deb --root-owner-group -b "$work/pkg" "$work/stand-in.deb" >/dev/null
  stand_in=yes
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$work/stand-in.deb" >/dev/null
  $sudo apt-mark auto tervania >/dev/null
fi

before=$(state)
echo "== installed before the package test: $before"
bash scripts/package-test.sh
after=$(state)
[ "$after" = "$before" ] || fail "installed after the package test: '$after', before: '$before'"
if [ -n "$stand_in" ]; then
  [ -f /usr/share/doc/tervania/stand-in ] || fail "the stand-in's file is gone"
fi
echo "package_keeps_installed: OK ($after is installed again)"
