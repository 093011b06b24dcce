#!/usr/bin/env bash
# The web edition: the game's core compiled to WebAssembly and the page
# around it, built into build-web/site/ (a static folder any web server can
# serve).
#   bash scripts/web.sh          installs what is missing, builds, serves at http://127.0.0.1:8000/
#   bash scripts/web.sh build    installs what is missing and builds only
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh web
# Debian's emscripten finds its JavaScript helpers only through NODE_PATH
# when another Node.js comes first on the path.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DTERVANIA_WEB=ON \
    -DTERVANIA_UI=OFF -DTERVANIA_TESTS=OFF -DTERVANIA_BENCH=OFF -DTERVANIA_SANITIZE=OFF -DTERVANIA_FUZZ=OFF \
    -DTERVANIA_WERROR="${TERVANIA_WERROR:-OFF}" >/dev/null
cmake --build build-web -j "$(nproc)"
[ "${1:-}" = build ] && exit 0
exec python3 web/serve.py build-web/site 8000
