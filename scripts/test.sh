#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#   1. the normal build and every test;
#   2. the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer,
#      the window's tests and the real program under X included, then a long
#      random play (TERVANIA_RANDOM_PLAY_ACTIONS, default 100000 actions);
#   3. the saved-game reader fuzzed for TERVANIA_FUZZ_SECONDS (default 60),
#      the chronicle's reader for TERVANIA_FUZZ_CHRONICLE_SECONDS (default 20),
#      the settings' reader for TERVANIA_FUZZ_SETTINGS_SECONDS (default 10);
#   4. the .deb built and checked with lintian, installed, started and removed,
#      with a version of the game installed before (the player's own, or a
#      stand-in) kept and installed again afterwards;
#   5. the web edition built with Emscripten and played in headless Chromium,
#      its saves compared with the desktop core's, axe-core run in it, and
#      Lighthouse's verdicts that do not depend on the machine's speed.
# Every build treats a compiler warning as an error (TERVANIA_WERROR). Every
# stage prints how long it took, and the list of them comes at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)

stage_name="" stage_start=0 timings=()
# The stages' logs, removed however the run ends.
scratch=$(mktemp -d)
end_stage() {
  [ -n "$stage_name" ] || return 0
  local took=$((SECONDS - stage_start))
  timings+=("$(printf '%5ds  %s' "$took" "$stage_name")")
  echo "-- $stage_name: ${took}s"
  stage_name=""
}
stage() {
  end_stage
  stage_name=$1 stage_start=$SECONDS
  echo "== $1"
}
report() {
  local rc=$?
  rm -rf "$scratch"
  [ $rc -eq 0 ] && end_stage
  [ $rc -ne 0 ] && [ -n "$stage_name" ] && echo "!! failed in: $stage_name"
  echo "== durations"
  printf '%s\n' "${timings[@]}"
  printf '%5ds  all (%d cores)\n' "$SECONDS" "$jobs"
  exit $rc
}
trap report EXIT

stage "dependencies"
bash scripts/deps.sh

stage "build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTERVANIA_UI=ON -DTERVANIA_TESTS=ON -DTERVANIA_BENCH=ON -DTERVANIA_SANITIZE=OFF -DTERVANIA_FUZZ=OFF -DTERVANIA_WEB=OFF -DTERVANIA_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --no-tests=error --output-on-failure -j "$jobs" --timeout 600)

# The sanitizers stop at the first report. Leaks are reported too: only the
# system libraries in the suppression file are exempt, never the game's code.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0

stage "sanitizers: build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTERVANIA_UI=ON -DTERVANIA_TESTS=ON -DTERVANIA_BENCH=OFF -DTERVANIA_SANITIZE=ON -DTERVANIA_FUZZ=OFF -DTERVANIA_WEB=OFF -DTERVANIA_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"

stage "sanitizers: every test"
(cd build-asan && ctest --no-tests=error --output-on-failure -j "$jobs" --timeout 600)

# The actions are shared by up to four players with seeds of their own, run
# side by side; a failure names its seed, its action and a shrunk game.
actions=${TERVANIA_RANDOM_PLAY_ACTIONS:-100000}
players=$((jobs < 4 ? jobs : 4))
first_seed=${TERVANIA_RANDOM_PLAY_SEED:-1001}
stage "sanitizers: random play, $actions actions"
pids=()
for ((p = 0; p < players; p++)); do
  TERVANIA_RANDOM_PLAY_ACTIONS=$(((actions + p) / players)) TERVANIA_RANDOM_PLAY_SEEDS=1 \
  TERVANIA_RANDOM_PLAY_SEED=$((first_seed + p)) \
    build-asan/tests/tervania_tests --gtest_filter='RandomPlay.EveryActionKeepsTheGameWhole' \
    >"$scratch/player-$p.log" 2>&1 &
  pids+=($!)
done
failed=0
for ((p = 0; p < players; p++)); do
  if ! wait "${pids[$p]}"; then failed=1; fi
  grep -A1 '^random play' "$scratch/player-$p.log" || true
done
if [ $failed -ne 0 ]; then
  cat "$scratch"/player-*.log
  exit 1
fi

# A crash or a broken promise of the reader stops it, with the input kept in
# build-fuzz/fuzz/artifacts (build-fuzz/fuzz/chronicle/artifacts,
# build-fuzz/fuzz/settings/artifacts); the whole log is shown then.
fuzz() {  # fuzz TARGET SECONDS
  local log=$scratch/fuzz-$1.log
  if ! TERVANIA_WERROR=ON TERVANIA_FUZZ_BUILD=$root/build-fuzz bash fuzz/run.sh "$2" "$1" >"$log" 2>&1; then
    cat "$log"
    exit 1
  fi
  grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)|^stat::' "$log" || true
}
fuzz_seconds=${TERVANIA_FUZZ_SECONDS:-60}
stage "fuzz the saved-game reader, ${fuzz_seconds}s"
fuzz savefile "$fuzz_seconds"
chronicle_seconds=${TERVANIA_FUZZ_CHRONICLE_SECONDS:-20}
stage "fuzz the chronicle reader, ${chronicle_seconds}s"
fuzz chronicle "$chronicle_seconds"
settings_seconds=${TERVANIA_FUZZ_SETTINGS_SECONDS:-10}
stage "fuzz the settings reader, ${settings_seconds}s"
fuzz settings "$settings_seconds"

stage "package: build the .deb, lintian, install it, start it, remove it"
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
bash tests/scripts/package_keeps_installed.sh

# The page is played by Debian's Python, which has Selenium; the replay tool
# of the normal build plays the same games on the desktop core.
# Lighthouse and axe-core come from npm at the versions the lock file pins.
stage "web edition: build with Emscripten, play the page in Chromium, Lighthouse"
TERVANIA_WERROR=ON bash scripts/web.sh build
web_tools=$(bash tests/web/tools.sh)
/usr/bin/python3 tests/web/page_test.py build-web/site build/tests/tervania_replay
/usr/bin/python3 tests/web/lighthouse_check.py build-web/site "$web_tools"
