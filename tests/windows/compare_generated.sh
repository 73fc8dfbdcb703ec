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

runs=0
failed=0
for layout in 1 2 3 4 5 6 7 8 9; do
  for shape in mixed distinct-frequencies distinct-calls same-call one-hour backwards; do
    case="$work/$layout-$shape"
    mkdir -p "$case/linux" "$case/windows"
    "$loggen" "$lines" "$layout" "$shape" "$layout" >"$case/linux/ZELK.IN"
    cp "$case/linux/ZELK.IN" "$case/windows/ZELK.IN"
    set +e
    (cd "$case/linux" && "$linux_zelk" "/l:$layout" >../linux.console 2>&1 </dev/null)
    linux_code=$?
    (cd "$case/windows" &&
      timeout 60 "$wine" "$windows_zelk" "/l:$layout" >../windows.console 2>&1 </dev/null)
    windows_code=$?
    set -e
    runs=$((runs + 1))
    if [ "$linux_code" != "$windows_code" ]; then
      echo "FAIL layout $layout, $shape: exit code $windows_code, Linux $linux_code"
    elif ! cmp -s "$case/linux/ZELK.OUT" "$case/windows/ZELK.OUT"; then
      echo "FAIL layout $layout, $shape: ZELK.OUT differs from Linux"
    elif ! cmp -s <(console_as_compared <"$case/linux.console") \
      <(console_as_compared <"$case/windows.console"); then
      echo "FAIL layout $layout, $shape: console differs from Linux"
    else
      continue
    fi
    failed=$((failed + 1))
  done
done

echo "$((runs - failed)) of $runs generated logs of $lines lines give the same bytes on both systems"
[ "$failed" = 0 ]
