#!/usr/bin/env bash
# Builds the fuzzers with clang in their own build folder, writes the seeds
# (saves and chronicles of real play), and fuzzes one reader for SECONDS
# (default 60): the saved game (savefile, the default), the chronicle's
# table (chronicle) or the settings (settings, seeded with the samples of
# every version of the settings file in tests/compat).
#   fuzz/run.sh [SECONDS] [savefile|chronicle|settings]
# Environment: TERVANIA_FUZZ_BUILD, the build folder (default build-fuzz);
# TERVANIA_FUZZ_JOBS, parallel fuzzing processes (default 1).
set -euo pipefail

seconds=${1:-60}
target=${2:-savefile}
case "$target" in
  savefile | chronicle | settings) ;;
  *) echo "fuzz/run.sh: no fuzzer named $target (savefile, chronicle, settings)" >&2; exit 2 ;;
esac
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TERVANIA_FUZZ_BUILD:-$root/build-fuzz}
jobs=${TERVANIA_FUZZ_JOBS:-1}

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DTERVANIA_FUZZ=ON -DTERVANIA_UI=OFF -DTERVANIA_TESTS=OFF -DTERVANIA_BENCH=OFF -DTERVANIA_SANITIZE=OFF -DTERVANIA_WEB=OFF \
  -DTERVANIA_WERROR="${TERVANIA_WERROR:-OFF}" >/dev/null
cmake --build "$build" --target "${target}_fuzz" tervania_make_corpus

# The saved-game fuzzer keeps its folders in build-fuzz/fuzz, the others in
# a folder of their own name there.
work=$build/fuzz
[ "$target" = savefile ] || work=$build/fuzz/$target
rm -rf "$work/seeds" "$build/fuzz/seed-games"
mkdir -p "$work/seeds" "$work/corpus" "$work/artifacts"
if [ "$target" = savefile ]; then
  "$build/fuzz/tervania_make_corpus" "$work/seeds"
elif [ "$target" = settings ]; then
  cp "$root"/tests/compat/settings-* "$work/seeds/"
else
  "$build/fuzz/tervania_make_corpus" "$build/fuzz/seed-games" "$work/seeds"
  rm -rf "$build/fuzz/seed-games"
fi

# New inputs go to corpus/ (kept between runs); the seeds are read only.
# A failure leaves the input in artifacts/ and makes this script fail.
args=(-max_total_time="$seconds" -use_value_profile=1 -print_final_stats=1
      -artifact_prefix="$work/artifacts/" "$work/corpus" "$work/seeds")
if [ "$jobs" -gt 1 ]; then
  cd "$work"
  exec "$build/fuzz/${target}_fuzz" -jobs="$jobs" -workers="$jobs" "${args[@]}"
fi
exec "$build/fuzz/${target}_fuzz" "${args[@]}"
