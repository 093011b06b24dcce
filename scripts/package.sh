#!/usr/bin/env bash
# Builds the Debian package of the game from this folder as it is now (changes
# not yet committed included): installs what building needs, copies the
# source into build-deb/ (leaving build folders out), writes the package's
# changelog there from CHANGELOG.md and builds it with dpkg-buildpackage.
# Everything it prints goes to standard error but the last line, the path of
# the .deb, on standard output:
#   sudo apt-get install "$(bash scripts/package.sh)"
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out=$root/build-deb
exec 3>&1 1>&2

bash scripts/deps.sh play package

version=$(sed -n 's/^project(tervania VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "package: no version in CMakeLists.txt" >&2; exit 1; }
src=$out/tervania-$version

echo "== copying the source to $src"
# Everything of earlier builds goes, but a player's version the package test
# keeps aside (kept/).
mkdir -p "$out"
find "$out" -mindepth 1 -maxdepth 1 ! -name kept -exec rm -rf {} +
mkdir -p "$src"
tar -C "$root" -cf - --exclude-vcs --exclude='./build*' --exclude=./out --exclude=./.cache \
  --exclude=./compile_commands.json --exclude='./obj-*' \
  --exclude=./debian/tervania --exclude=./debian/.debhelper --exclude=./debian/files \
  --exclude='./debian/*.substvars' --exclude=./debian/debhelper-build-stamp . |
  tar -C "$src" -xf -
bash packaging/changelog.sh "$root" >"$src/debian/changelog"

echo "== building the package"
(cd "$src" && dpkg-buildpackage --build=full --no-sign --jobs-try="$(nproc)")

deb=$out/tervania_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "package: dpkg-buildpackage made no $deb" >&2; exit 1; }
echo "$deb" >&3
