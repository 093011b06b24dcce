#!/usr/bin/env bash
# Builds the game optimised (Release, in build-bench) and runs every
# benchmark at the largest settlement the rules allow: the game's logic, the
# window's render step and start-up, and the peak memory of the real program.
# Ends with a table of the medians against their targets.
#
# Usage: bash bench/run.sh        (from anywhere; installs what it needs)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh play test
build=build-bench
repetitions=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true)

echo "== build (Release) in $build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTERVANIA_UI=ON -DTERVANIA_TESTS=OFF \
    -DTERVANIA_BENCH=ON -DTERVANIA_SANITIZE=OFF -DTERVANIA_FUZZ=OFF -DTERVANIA_WEB=OFF -DTERVANIA_WERROR=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target tervania tervania_bench tervania_bench_window tervania_startup \
    make_full_save

# Qt wants a runtime folder; one of our own when the session has none,
# removed at the end.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/tervania-runtime.XXXXXX")
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

echo "== the game's logic"
"$build/bench/tervania_bench" "${repetitions[@]}" \
    --benchmark_out="$build/bench-logic.json" --benchmark_out_format=json

echo "== the window (offscreen)"
"$build/bench/tervania_bench_window" "${repetitions[@]}" \
    --benchmark_out="$build/bench-window.json" --benchmark_out_format=json

echo "== start to first painted window (a new process each run)"
"$build/bench/tervania_startup" 5 | tee "$build/bench-startup.txt"

echo "== peak memory of the real program under Xvfb"
bash bench/peak_memory.sh "$build/tervania" "$build/bench/make_full_save" | tee "$build/bench-memory.txt"

echo "== summary"
python3 bench/summary.py "$build"
