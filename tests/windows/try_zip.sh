#!/usr/bin/env bash
# Tries the Windows zip as a new user would, under Wine: unpacks it, and in every sample folder
# runs `..\..\zelk.exe` from cmd. Each run must leave the same files, byte for byte, the same
# console (CR LF compared as LF) and the same exit code as the Linux zelk on the sample of
# examples/ (where the texts have LF line ends).
#
# Usage: tests/windows/try_zip.sh zelk-VERSION-windows-x64.zip path/to/linux/zelk [examples]
set -euo pipefail
export LC_ALL=C

if [ $# -lt 2 ] || [ ! -f "$1" ] || [ ! -x "$2" ]; then
  echo "usage: $0 zelk-VERSION-windows-x64.zip path/to/linux/zelk [examples folder]" >&2
  exit 2
fi
zip=$(realpath "$1")
linux_zelk=$(realpath "$2")
examples=$(realpath "${3:-$(dirname "$0")/../../examples}")

source "$(dirname "$0")/wine_env.sh"
wine_session zelk-wine-zip

mkdir "$work/user" "$work/linux"
(cd "$work/user" && cmake -E tar xf "$zip")
top=$(find "$work/user" -mindepth 1 -maxdepth 1)
failed=0
complaints=0
complain() {
  echo "FAIL $*"
  failed=1
  complaints=$((complaints + 1))
}
[ "$(find "$work/user" -mindepth 1 -maxdepth 1 | wc -l)" = 1 ] || complain "zip: not one folder"
for file in zelk.exe README.txt examples; do
  [ -e "$top/$file" ] || complain "zip: no $file"
done
if [ -f "$top/README.txt" ] && grep -q $'[^\r]$' "$top/README.txt"; then
  complain "zip: README.txt has lines without CR LF"
fi

for sample in "$examples"/layout*/; do  # examples/season is a judge's season
  name=$(basename "$sample")
  user="$top/examples/$name"
  linux="$work/linux/$name"
  [ -d "$user" ] || { complain "$name: not in the zip"; continue; }
  cp -r "$sample" "$linux"
  before=$(ls -A "$user")
  complaints=0

  set +e
  (cd "$top" && timeout 60 "$wine" cmd /c "cd examples\\$name && ..\\..\\zelk.exe" \
    >"$work/user.console" 2>&1 </dev/null)
  user_code=$?
  (cd "$linux" && "$linux_zelk" >"$work/linux.console" 2>&1 </dev/null)
  linux_code=$?
  set -e

  [ "$user_code" = "$linux_code" ] || complain "$name: exit code $user_code, Linux $linux_code"
  cmp -s <(console_as_compared <"$work/user.console") <(console_as_compared <"$work/linux.console") ||
    complain "$name: console differs from Linux"
  made=$(comm -13 <(echo "$before") <(ls -A "$user"))
  [ -n "$made" ] || complain "$name: no file written"
  [ "$made" = "$(comm -13 <(ls -A "$sample") <(ls -A "$linux"))" ] ||
    complain "$name: wrote $(echo $made), Linux other files"
  for file in $made; do
    cmp -s "$user/$file" "$linux/$file" || complain "$name: $file differs from Linux"
  done
  [ "$complaints" != 0 ] || echo "PASS $name: $(echo $made) as on Linux"
done

[ "$failed" = 0 ] && echo "the zip's zelk.exe converts every sample as the Linux zelk does"
[ "$failed" = 0 ]
