#!/usr/bin/env bash
# Builds the saved-game fuzzer with clang in its own build folder, writes the
# seed saves, and fuzzes the reader for SECONDS (default 60).
#   fuzz/run.sh [SECONDS]
# Environment: TERVANIA_FUZZ_BUILD, the build folder (default build-fuzz);
# TERVANIA_FUZZ_JOBS, parallel fuzzing processes (default 1).
set -euo pipefail

seconds=${1:-60}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TERVANIA_FUZZ_BUILD:-$root/build-fuzz}
jobs=${TERVANIA_FUZZ_JOBS:-1}

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DTERVANIA_FUZZ=ON -DTERVANIA_UI=OFF -DTERVANIA_TESTS=OFF -DTERVANIA_BENCH=OFF -DTERVANIA_SANITIZE=OFF -DTERVANIA_WEB=OFF \
  -DTERVANIA_WERROR="${TERVANIA_WERROR:-OFF}" >/dev/null
cmake --build "$build" --target savefile_fuzz tervania_make_corpus

work=$build/fuzz
rm -rf "$work/seeds"
mkdir -p "$work/seeds" "$work/corpus" "$work/artifacts"
"$work/tervania_make_corpus" "$work/seeds"

# New inputs go to corpus/ (kept between runs); the seeds are read only.
# A failure leaves the input in artifacts/ and makes this script fail.
args=(-max_total_time="$seconds" -use_value_profile=1 -print_final_stats=1
      -artifact_prefix="$work/artifacts/" "$work/corpus" "$work/seeds")
if [ "$jobs" -gt 1 ]; then
  cd "$work"
  exec "$work/savefile_fuzz" -jobs="$jobs" -workers="$jobs" "${args[@]}"
fi
exec "$work/savefile_fuzz" "${args[@]}"
