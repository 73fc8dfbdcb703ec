#!/usr/bin/env bash
# Runs every end-to-end case of tests/e2e with the Windows zelk.exe under Wine and compares what
# it leaves behind with the same expected files as the Linux run (tests/end_to_end_test.cpp).
# A case folder holds:
#   input/                files copied into an empty folder before the run
#   args                  the command line, if any
#   expected/console.txt  the console output, with the elapsed time written as MM:SS
#   expected/exit_code
#   expected/files/       every file that the run creates, with its exact content
# Files of input/ that are not in expected/files/ must come out unchanged, and the run may leave
# no other file. Output files are compared byte for byte; the console must have Windows' CR LF
# line ends, and is compared as LF.
#
# Usage: tests/windows/run_e2e.sh path/to/zelk.exe [cases folder]
# Uses $WINEPREFIX when set, else a fresh prefix in a temporary folder that is removed at the end;
# $WINE names the wine loader when it is not the one on the PATH.
set -euo pipefail

if [ $# -lt 1 ] || [ ! -f "$1" ]; then
  echo "usage: $0 path/to/zelk.exe [cases folder]" >&2
  exit 2
fi
exe=$(realpath "$1")
cases=$(realpath "${2:-$(dirname "$0")/../e2e}")

source "$(dirname "$0")/wine_env.sh"
wine_session zelk-wine-e2e

# The names in a folder, one a line; nothing when there is no such folder.
names() {
  if [ -d "$1" ]; then ls -A "$1"; fi
}

# run_case SOURCE RUN: one case in the empty folder RUN; fills `problems`.
run_case() {
  local source=$1 run=$2
  rm -rf "$run" && mkdir -p "$run"
  if [ -d "$source/input" ]; then cp -rp "$source/input/." "$run/"; fi
  args=""
  if [ -f "$source/args" ]; then args=$(cat "$source/args"); fi

  set +e
  # The arguments go through the shell as written, as in the Linux test.
  (cd "$run" && eval "timeout 60 \"\$wine\" \"\$exe\" $args" >"$work/console.raw" 2>&1 </dev/null)
  exit_code=$?
  set -e

  problems=()
  expected_code=$(tr -d '\r\n' <"$source/expected/exit_code")
  [ "$exit_code" = "$expected_code" ] || problems+=("exit code $exit_code, expected $expected_code")

  # Windows' own line ends on the console: CR LF for every line.
  if grep -q -v $'\r$' "$work/console.raw"; then problems+=("console lines without CR LF"); fi
  console_as_compared <"$work/console.raw" >"$work/console.txt"
  if ! cmp -s "$work/console.txt" "$source/expected/console.txt"; then
    problems+=("console differs:
$(diff "$source/expected/console.txt" "$work/console.txt" || true)")
  fi

  expected_names=$( (names "$source/input" && names "$source/expected/files") | sort -u)
  actual_names=$(names "$run" | sort)
  [ "$actual_names" = "$expected_names" ] ||
    problems+=("files left: $(echo $actual_names), expected: $(echo $expected_names)")
  for file in $(names "$source/expected/files"); do
    cmp -s "$run/$file" "$source/expected/files/$file" || problems+=("$file differs")
  done
  for file in $(names "$source/input"); do
    if [ ! -e "$source/expected/files/$file" ]; then
      cmp -s "$run/$file" "$source/input/$file" || problems+=("$file changed")
    fi
  done
}

passed=0
failed=()
for source in "$cases"/*/; do
  name=$(basename "$source")
  run_case "$source" "$work/cases/$name"
  if [ ${#problems[@]} -ne 0 ]; then
    # Wine itself now and then fails to start a program on a loaded machine; a second run
    # tells that apart from a fault of zelk.exe's, which comes back every time.
    echo "$name: a first run gave"
    printf '  %s\n' "${problems[@]}"
    run_case "$source" "$work/cases/$name"
  fi

  if [ ${#problems[@]} -eq 0 ]; then
    echo "PASS $name"
    passed=$((passed + 1))
  else
    echo "FAIL $name"
    printf '  %s\n' "${problems[@]}"
    failed+=("$name")
  fi
done

echo "$passed passed, ${#failed[@]} failed under Wine"
[ ${#failed[@]} -eq 0 ]
