#!/usr/bin/env bash
# The catalogue of the game's texts (po/): the template po/tervania.pot is
# made from the sources, where every text of the game is marked N_("…"),
# NC_("context", "…") or Tr("…"); each language has its PO file beside it
# (po/en.po), which Poedit, Weblate or any translator's tool edits. Russian is
# the source language: its texts are the template's own.
#   bash scripts/texts.sh update   makes the template anew and merges it into every PO file
#   bash scripts/texts.sh check    fails unless the template is current and every PO file
#                                  passes msgfmt --check and translates every text
set -euo pipefail
cd "$(dirname "$0")/.."

template=po/tervania.pot

# The template as the sources make it now.
extract() {
  local sources
  sources=$(git ls-files -co --exclude-standard 'src/*.h' 'src/*.cpp' 'web/*.h' 'web/*.cpp' | LC_ALL=C sort)
  # shellcheck disable=SC2086
  xgettext --from-code=UTF-8 --language=C++ --keyword --keyword=N_ --keyword=NC_:1c,2 --keyword=Tr \
    --add-comments=TRANSLATORS: --add-location=file --no-wrap --package-name=tervania \
    --msgid-bugs-address=tervania@example.org -o "$1" $sources
}

# A template without its date, which changes at every extraction.
undated() { grep -v '^"POT-Creation-Date:' "$1"; }

case "${1:-}" in
  update)
    fresh=$(mktemp)
    trap 'rm -f "$fresh"' EXIT
    extract "$fresh"
    # A template whose texts have not changed keeps its date, and so do the
    # PO files merged with it.
    if [ -f "$template" ] && cmp -s <(undated "$template") <(undated "$fresh"); then
      cp "$template" "$fresh"
    fi
    cat "$fresh" >"$template"
    for po in po/*.po; do
      msgmerge --quiet --update --backup=none --no-wrap --add-location=file "$po" "$template"
    done
    ;;
  check)
    fresh=$(mktemp)
    trap 'rm -f "$fresh"' EXIT
    extract "$fresh"
    if ! diff -u <(undated "$template") <(undated "$fresh"); then
      echo "$template is not current: run bash scripts/texts.sh update, then translate what is new" >&2
      exit 1
    fi
    for po in po/*.po; do
      msgfmt --check --output-file=/dev/null "$po"
      msgcmp "$po" "$template"
    done
    ;;
  *)
    echo "usage: bash scripts/texts.sh update|check" >&2
    exit 2
    ;;
esac
