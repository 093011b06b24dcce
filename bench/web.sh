#!/usr/bin/env bash
# The web edition's measurements: the worst year at 9999 settlers as
# WebAssembly (under Node.js) beside the same source built natively, both
# turning the same saved year; then the page from a local server beside the
# page of an earlier revision (TERVANIA_WEB_BEFORE, by default the last one
# before the page was made to load at once), built from that revision's
# sources into build-web-before/REVISION: how soon each can be played, how
# much goes over the wire, Lighthouse's performance score as a phone; and
# how long the worst year's click takes with the settlement kept in the
# browser's storage. See bench/README.md.
#
# Usage: bash bench/web.sh      (from anywhere)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh play test web
bash scripts/web.sh build
export NODE_PATH=/usr/share/nodejs
cmake --build build-web --target worst_year_wasm

echo "== native build (Release) in build-bench"
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTERVANIA_UI=OFF -DTERVANIA_TESTS=OFF \
    -DTERVANIA_BENCH=ON -DTERVANIA_SANITIZE=OFF -DTERVANIA_FUZZ=OFF -DTERVANIA_WEB=OFF -DTERVANIA_WERROR=OFF >/dev/null
cmake --build build-bench -j "$(nproc)" --target worst_year make_full_save

year=$(mktemp "${TMPDIR:-/tmp}/tervania-worst.XXXXXX.tvn")
trap 'rm -f "$year"' EXIT
build-bench/bench/make_full_save "$year" worst >/dev/null
echo "== the worst year, native"
build-bench/bench/worst_year "$year" 51
echo "== the worst year, WebAssembly under Node.js $(node --version)"
# Node 18 and later have fetch, which the generated loader takes for a browser's.
node --no-experimental-fetch build-web/web/worst_year_wasm.js "$year" 51

before=${TERVANIA_WEB_BEFORE:-8608dc7}
before_dir=build-web-before/$before
if [ ! -f "$before_dir/build/site/index.html" ]; then
  echo "== the page of revision $before, for comparison, in $before_dir"
  rm -rf "$before_dir"
  mkdir -p "$before_dir/src"
  git archive "$before" | tar -x -C "$before_dir/src"
  emcmake cmake -S "$before_dir/src" -B "$before_dir/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTERVANIA_WEB=ON \
      -DTERVANIA_UI=OFF -DTERVANIA_TESTS=OFF -DTERVANIA_BENCH=OFF -DTERVANIA_SANITIZE=OFF -DTERVANIA_FUZZ=OFF \
      -DTERVANIA_WERROR=OFF >/dev/null
  cmake --build "$before_dir/build" -j "$(nproc)" --target site
fi
tools=$(bash tests/web/tools.sh)
echo "== the page, from a local server, in headless Chromium, beside revision $before's"
/usr/bin/python3 bench/web_page.py build-web/site 9 --beside "$before_dir/build/site" --tools "$tools"
echo "== the year-end click in the page, the worst year kept in the browser's storage"
/usr/bin/python3 bench/web_year.py build-web/site "$year" 15
