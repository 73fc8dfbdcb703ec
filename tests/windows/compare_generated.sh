#!/usr/bin/env bash
# Runs the Linux zelk and the Windows zelk.exe (under Wine) on generated logs of every layout
# and shape, and compares what they leave: the output file byte for byte, the console (CR LF
# compared as LF, the elapsed time as MM:SS) and the exit code. The logs hold many different
# numbers (frequencies, positions, serials, times), so the two systems' number formatting and
# scanning meet far more values here than in the end-to-end cases.
#
# Usage: tests/windows/compare_generated.sh path/to/linux/zelk path/to/zelk.exe
#          path/to/zelk_loggen [lines per log]
set -euo pipefail

if [ $# -lt 3 ] || [ ! -x "$1" ] || [ ! -f "$2" ] || [ ! -x "$3" ]; then
  echo "usage: $0 path/to/linux/zelk path/to/zelk.exe path/to/zelk_loggen [lines]" >&2
  exit 2
fi
linux_zelk=$(realpath "$1")
windows_zelk=$(realpath "$2")
loggen=$(realpath "$3")
lines=${4:-1000}

source "$(dirname "$0")/wine_env.sh"
wine_session zelk-wine-generated

# run_windows CASE: zelk.exe on the case's log in a fresh folder; sets windows_code.
run_windows() {
  rm -rf "$1/windows" && mkdir -p "$1/windows"
  cp "$1/linux/ZELK.IN" "$1/windows/ZELK.IN"
  set +e
  (cd "$1/windows" &&
    timeout 60 "$wine" "$windows_zelk" "/l:$layout" >../windows.console 2>&1 </dev/null)
  windows_code=$?
  set -e
}

# difference CASE: what sets the Windows run apart from the Linux one, or nothing.
difference() {
  if [ "$linux_code" != "$windows_code" ]; then
    echo "exit code $windows_code, Linux $linux_code"
  elif ! cmp -s "$1/linux/ZELK.OUT" "$1/windows/ZELK.OUT"; then
    echo "ZELK.OUT differs from Linux"
  elif ! cmp -s <(console_as_compared <"$1/linux.console") \
    <(console_as_compared <"$1/windows.console"); then
    echo "console differs from Linux"
  fi
}

runs=0
failed=0
layouts=$("$loggen" --layouts)
for layout in $layouts; do
  for shape in mixed distinct-frequencies distinct-calls same-call one-hour backwards; do
    case="$work/$layout-$shape"
    mkdir -p "$case/linux"
    "$loggen" "$lines" "$layout" "$shape" "$layout" >"$case/linux/ZELK.IN"
    set +e
    (cd "$case/linux" && "$linux_zelk" "/l:$layout" >../linux.console 2>&1 </dev/null)
    linux_code=$?
    set -e
    runs=$((runs + 1))
    run_windows "$case"
    problem=$(difference "$case")
    [ -z "$problem" ] && continue
    # Wine itself now and then fails to start a program on a loaded machine; a second run
    # tells that apart from a difference of zelk.exe's, which comes back every time.
    echo "layout $layout, $shape: $problem; the Windows console began:"
    head -5 "$case/windows.console" | sed 's/^/  /'
    run_windows "$case"
    second=$(difference "$case")
    if [ -z "$second" ]; then
      echo "  a second run gave the Linux bytes"
      continue
    fi
    echo "FAIL layout $layout, $shape: $second"
    failed=$((failed + 1))
  done
done

echo "$((runs - failed)) of $runs generated logs of $lines lines give the same bytes on both systems"
[ "$failed" = 0 ]
