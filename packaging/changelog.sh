#!/usr/bin/env bash
# Writes the Debian changelog made from CHANGELOG.md on standard output: one
# entry for every "## VERSION — YYYY-MM-DD" section, its "- " items as the
# entry's items; the "## Unreleased" section is left out. The maintainer is
# the one debian/control names.
#
# It first checks that every file naming the game's version agrees with the
# newest release: CMakeLists.txt, the AppStream metainfo (version and date)
# and the manual pages. A disagreement, or a line of CHANGELOG.md this does not
# understand, stops it with a message naming the file.
#
# Usage: packaging/changelog.sh [SOURCE_FOLDER]   (default: this repository)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
changes=$root/CHANGELOG.md

fail() { echo "changelog: $*" >&2; exit 1; }

maintainer=$(sed -n 's/^Maintainer: *//p' "$root/debian/control")
[ -n "$maintainer" ] || fail "debian/control names no Maintainer"

# One line per release ("R VERSION DATE") and per item ("I TEXT"), items
# joined from their wrapped lines and stripped of Markdown's backticks.
parsed=$(awk '
  function flush() { if (item != "") { print "I " item; item = "" } }
  function bad(why) { printf "CHANGELOG.md:%d: %s: %s\n", NR, why, $0 > "/dev/stderr"; failed = 1; exit 1 }
  /^## / {
    flush()
    if ($0 == "## Unreleased") { section = "skip"; next }
    if (match($0, /^## [0-9][0-9A-Za-z.+~]* — [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$/)) {
      split($0, f, " ")
      print "R " f[2] " " f[4]
      section = "release"
      next
    }
    bad("a release heading is \"## VERSION — YYYY-MM-DD\" or \"## Unreleased\"")
  }
  section == "" || section == "skip" { next }
  /^$/ { flush(); next }
  /^- / { flush(); item = substr($0, 3); gsub(/`/, "", item); next }
  /^  [^ ]/ && item != "" { line = substr($0, 3); gsub(/`/, "", line); item = item " " line; next }
  { bad("not an item (\"- \") or its continuation (two spaces)") }
  END { if (!failed) flush() }
' "$changes") || fail "$changes is not in the expected form"

releases=$(grep '^R ' <<<"$parsed" || true)
[ -n "$releases" ] || fail "$changes has no release"
read -r _ version date < <(head -n1 <<<"$releases")

# Newest first: versions falling, dates never rising, every date a real day.
previous_version="" previous_date=""
while read -r _ v d; do
  [ "$(date -u -d "$d" +%F 2>/dev/null)" = "$d" ] || fail "release $v: $d is not a date"
  if [ -n "$previous_version" ]; then
    dpkg --compare-versions "$v" lt "$previous_version" ||
      fail "release $v comes after $previous_version: newest must come first"
    [[ ! "$d" > "$previous_date" ]] || fail "release $v is dated after $previous_version"
  fi
  previous_version=$v previous_date=$d
done <<<"$releases"

# Every other place that names the version.
cmake_version=$(sed -n 's/^project(tervania VERSION \([^ ]*\) .*/\1/p' "$root/CMakeLists.txt")
[ "$cmake_version" = "$version" ] ||
  fail "CMakeLists.txt says version '$cmake_version', CHANGELOG.md's newest release is $version"
metainfo=$root/packaging/io.github.tervania.Tervania.metainfo.xml
release=$(grep -o '<release version="[^"]*" date="[^"]*"' "$metainfo" | head -n1)
[ "$release" = "<release version=\"$version\" date=\"$date\"" ] ||
  fail "$metainfo's newest release is '$release', CHANGELOG.md's is $version of $date"
for page in "$root"/man/man6/tervania.6 "$root"/man/*/man6/tervania.6; do
  grep -q "^\.TH TERVANIA 6 [^ ]* \"tervania $version\"" "$page" ||
    fail "$page does not name version $version in its .TH line"
done

# The entries, items wrapped to 78 columns.
while IFS= read -r line; do
  kind=${line%% *} text=${line#* }
  case $kind in
    R)
      [ -z "${open:-}" ] || printf '\n -- %s  %s\n\n' "$maintainer" "$stamp"
      read -r v d <<<"$text"
      stamp=$(date -u -R -d "$d 12:00")
      printf 'tervania (%s) unstable; urgency=medium\n\n' "$v"
      open=yes
      ;;
    I)
      awk -v text="$text" 'BEGIN {
        n = split(text, words, " "); line = "  *"
        for (i = 1; i <= n; i++) {
          if (length(line) + 1 + length(words[i]) > 78) { print line; line = "   " }
          line = line " " words[i]
        }
        print line
      }'
      ;;
  esac
done <<<"$parsed"
printf '\n -- %s  %s\n' "$maintainer" "$stamp"
