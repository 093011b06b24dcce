#!/usr/bin/env bash
# Installs what is missing, builds the game into build/ and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTERVANIA_TESTS=OFF -DTERVANIA_BENCH=OFF >/dev/null
cmake --build build --target tervania
exec ./build/tervania
