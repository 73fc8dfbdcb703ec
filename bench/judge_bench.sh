#!/usr/bin/env bash
# Builds zelk-judge in Release mode with the season generator, generates seasons and judges
# each, printing wall and processor times and peak memory:
#
#   bash bench/judge_bench.sh            # 1,000 and 10,000 stations, then the odd shapes
#   bash bench/judge_bench.sh --quick    # 1,000 and 10,000 stations only
#   bash bench/judge_bench.sh --runs 5   # each judging five times (default 3), the median shown
#
# A season of 10,000 stations is about 8,400 logs and 5,000,000 QSOs (590 a log on average;
# 1,000 stations give a tenth of that). Each season is judged end to end: zelk-judge reads
# every file, matches, classes, scores and writes every report into a new folder, with the
# contest period and every core (--jobs at its default). `cat` of the same files to /dev/null
# is the floor that reading them costs. The odd shapes are seasons of 10,000 stations with
# one more thing each: a station in every log, a pair with 100 QSOs, one call busted the same
# way in 1,000 logs, a log of 100,000 QSOs; each must take about what the plain season takes.
#
# The build goes to build-bench/ (or $ZELK_BENCH_BUILD), configured as bench/run.sh does, the
# seasons and reports to a temporary folder (or $ZELK_JUDGE_BENCH_WORK), removed at the end.
# Needs GNU time (/usr/bin/time, Debian package time).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=3
shapes=1
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) shapes=0 ;;
    --runs) runs=$2; shift ;;
    *) echo "usage: bash bench/judge_bench.sh [--quick] [--runs N]" >&2; exit 2 ;;
  esac
  shift
done
[ -x /usr/bin/time ] || { echo "judge_bench.sh: needs /usr/bin/time (Debian: apt-get install time)" >&2; exit 2; }

build=${ZELK_BENCH_BUILD:-build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZELK_PGO=ON -DZELK_BUILD_BENCH=ON \
  -DZELK_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j8 --target zelk-judge zelk_season >/dev/null
judge="$build/zelk-judge"
season="$build/bench/zelk_season"

work=${ZELK_JUDGE_BENCH_WORK:-$(mktemp -d)}
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
period=2026-03-14T12:00,2026-03-15T11:59

# The median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# measure NAME COMMAND...: runs COMMAND $runs times (each after a fresh output folder) and
# sets wall, user, sys (medians, seconds), spread (the fastest and slowest wall) and peak (the
# largest, MiB).
measure() {
  local name=$1; shift
  : >"$work/$name.times"
  for _ in $(seq "$runs"); do
    rm -rf "$work/out"
    /usr/bin/time -f "%e %U %S %M" -o "$work/time.txt" "$@" >/dev/null
    cat "$work/time.txt" >>"$work/$name.times"
  done
  rm -rf "$work/out"
  wall=$(awk '{ print $1 }' "$work/$name.times" | median)
  user=$(awk '{ print $2 }' "$work/$name.times" | median)
  sys=$(awk '{ print $3 }' "$work/$name.times" | median)
  spread=$(awk 'NR == 1 || $1 < lo { lo = $1 } NR == 1 || $1 > hi { hi = $1 } END { print lo "-" hi }' \
    "$work/$name.times")
  peak=$(awk '{ if ($4 > m) m = $4 } END { printf "%.0f", m / 1024 }' "$work/$name.times")
}

rows=()
declare -A wall_of user_of
# bench NAME STATIONS [OPTIONS...]: generates the season, judges it and reads it.
bench() {
  local name=$1 stations=$2; shift 2
  local dir="$work/$name"
  "$season" "$@" "$dir" "$stations" 1 >"$work/$name.summary"
  local logs qsos files
  logs=$(awk 'NR == 1 { print $3 }' "$work/$name.summary")
  qsos=$(awk 'NR == 1 { print $(NF - 1) }' "$work/$name.summary")
  measure "$name-cat" sh -c "find '$dir/logs' -type f -exec cat {} + >/dev/null"
  local cat_wall=$wall
  measure "$name" "$judge" -q --period="$period" -o "$work/out" "$dir/logs"
  wall_of[$name]=$wall
  user_of[$name]=$user
  rows+=("$(printf '%-22s %6s %9s %6s %11s %6s %6s %6s %6s' "$name" "$logs" "$qsos" "$wall" \
    "$spread" "$user" "$sys" "$peak" "$cat_wall")")
  rm -rf "$dir"
}

echo "zelk-judge on $(nproc) cores, $runs runs each: medians of wall, user and system seconds," \
  "the fastest and slowest wall, the largest peak resident memory; load before: $(cut -d' ' -f1-3 /proc/loadavg)" >&2
bench stations-1000 1000
bench stations-10000 10000
if [ "$shapes" = 1 ]; then
  bench station-in-every-log 10000 --station-in-every-log
  bench pair-of-100 10000 --pair-of-100
  bench bust-in-1000-logs 10000 --bust-in-1000-logs
  bench log-of-100000 10000 --log-of-100000
fi

printf '%-22s %6s %9s %6s %11s %6s %6s %6s %6s\n' season logs QSOs wall "wall range" user sys MiB cat
for row in "${rows[@]}"; do echo "$row"; done
awk -v a="${wall_of[stations-1000]}" -v b="${wall_of[stations-10000]}" \
  -v c="${user_of[stations-1000]}" -v d="${user_of[stations-10000]}" \
  'BEGIN { printf "1,000 -> 10,000 stations: wall %.1f times, user %.1f times\n", b / a, d / c }'
