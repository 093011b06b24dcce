#!/usr/bin/env bash
# Installs what building and running the game need (and nothing the tests
# need), builds the game into build-play/ and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh play
cmake -S . -B build-play -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTERVANIA_UI=ON -DTERVANIA_TESTS=OFF -DTERVANIA_BENCH=OFF -DTERVANIA_SANITIZE=OFF -DTERVANIA_FUZZ=OFF -DTERVANIA_WEB=OFF >/dev/null
cmake --build build-play --target tervania
exec ./build-play/tervania "$@"
