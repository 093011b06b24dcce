#!/usr/bin/env bash
# The project's shell scripts configure and test the way that cannot pass on
# nothing:
#   - every CMake configure command sets the build type and every option of
#     CMakeLists.txt, so no build folder's cached settings (one script's tests
#     off, another's sanitizers on) can carry over into another script's build;
#   - every ctest call fails when it finds no test (--no-tests=error).
# Prints each offending command with its file and line.
#
# Usage: tests/scripts/commands_test.sh [SOURCE_FOLDER]   (default: this repository)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}

mapfile -t options < <(sed -n 's/^option(\([A-Z_]*\) .*/\1/p' "$root/CMakeLists.txt")
((${#options[@]})) || { echo "commands_test: no option() in $root/CMakeLists.txt" >&2; exit 1; }

mapfile -t scripts < <(cd "$root" && find scripts bench fuzz tests .ci -type f \( -name '*.sh' -o -name run \) | sort)

# Each command as one line (continuation lines joined), with where it starts,
# comments left out.
commands() {
  awk '
    /^[[:space:]]*#/ && joined == "" { next }
    {
      if (joined == "") start = FNR
      line = $0
      if (sub(/\\$/, "", line)) { joined = joined line; next }
      print FILENAME ":" start ": " joined line
      joined = ""
    }' "$@"
}

# A word that starts a command: at the start, or after a blank, ";", "(",
# "&" or "|".
configure_re='(^|[[:space:];(&|])cmake[[:space:]]+(-S|-B)'
ctest_re='(^|[[:space:];(&|])ctest([[:space:]]|$)'

faults=0
fault() { echo "$1: $2" >&2; faults=$((faults + 1)); }

while IFS= read -r command; do
  where=${command%%: *} text=${command#*: }
  if [[ $text =~ $configure_re ]]; then
    for name in CMAKE_BUILD_TYPE "${options[@]}"; do
      [[ $text =~ -D$name= ]] || fault "$where" "cmake configure does not set $name"
    done
  fi
  if [[ $text =~ $ctest_re ]]; then
    [[ $text =~ --no-tests=error ]] || fault "$where" "ctest without --no-tests=error"
  fi
done < <(cd "$root" && commands "${scripts[@]}")

if ((faults)); then
  echo "commands_test: $faults fault(s)" >&2
  exit 1
fi
echo "commands_test: every configure sets ${#options[@]} options and the build type; every test run fails on no test"
