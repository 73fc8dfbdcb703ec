#!/usr/bin/env bash
# Makes each fuzz target's seed corpus from the sample logs and the end-to-end cases.
# Usage: make_seeds.sh SOURCE_FOLDER SEED_FOLDER; SEED_FOLDER/NAME/ is made for each target.
set -euo pipefail
source_folder=$1
seeds=$2
rm -rf "$seeds"
for name in line_check whole_run config_file command_line coordinates date_time import; do
  mkdir -p "$seeds/$name"
done
mkdir -p "$seeds/zelk_out_reader" "$seeds/cabrillo_submission"

# The log type that a case folder's arguments or configuration file give; else 1.
log_type() {
  local args_file=$1 config=$2 type=1
  if [ -f "$config" ]; then
    type=$(sed -n 's/^[Ii] LOGTYPE \([0-9]*\).*/\1/p' "$config" | tail -n 1)
    type=${type:-1}
  fi
  if [ -f "$args_file" ]; then
    local from_args
    from_args=$(tr ' ' '\n' < "$args_file" | sed -n 's/^\/[lL]:\([0-9]*\)$/\1/p' | tail -n 1)
    type=${from_args:-$type}
  fi
  echo "$type"
}

# Log seeds: one byte for the log type, then the log.
count=0
log_seed() {
  local type=$1 log=$2
  count=$((count + 1))
  for name in line_check whole_run; do
    { printf '%b' "\\0$(printf '%03o' "$type")"; cat "$log"; } > "$seeds/$name/log$count"
  done
}
for folder in "$source_folder"/examples/*/; do
  [ -f "$folder/contest.log" ] || continue  # a sample season has no zelk log
  log_seed "$(log_type /nonexistent "$folder/RORERO.CFG")" "$folder/contest.log"
done
for folder in "$source_folder"/tests/e2e/*/; do
  for log in "$folder"/input/ZELK.IN "$folder"/input/contest.log; do
    [ -f "$log" ] && log_seed "$(log_type "$folder/args" "$folder/input/RORERO.CFG")" "$log"
  done
done

# Configuration seeds: one byte of command-line marks (none), then the file.
count=0
for config in "$source_folder"/examples/*/RORERO.CFG "$source_folder"/tests/e2e/*/input/[Rr][Oo][Rr][Ee][Rr][Oo].[Cc][Ff][Gg]; do
  count=$((count + 1))
  { printf '\000'; cat "$config"; } > "$seeds/config_file/config$count"
done

# Command-line seeds: the arguments of each case, each ended by a NUL byte.
count=0
for args_file in "$source_folder"/tests/e2e/*/args; do
  count=$((count + 1))
  tr -d "'\n" < "$args_file" | tr ' ' '\0' > "$seeds/command_line/args$count"
done
printf '/q:43n23e\0/t:-3600\0/l:12\0/i:logs\\contest.log\0/o:out/x.txt\0' \
  > "$seeds/command_line/every_option"

# Position seeds: the position tokens of the sample logs' lines.
count=0
for position in 43N23E 45N9E 39N0W 49N17E 33S70W 0S0W 95N20E 47N19E 12.5N3.25W -5N5E 43.5N23E; do
  count=$((count + 1))
  printf '%s' "$position" > "$seeds/coordinates/position$count"
done

# Date and time seeds: a few records of the target's binary layout.
printf '\003\000\017\000\001\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000' \
  > "$seeds/date_time/zero_day"
head -c 64 /dev/zero | tr '\0' '\377' > "$seeds/date_time/all_ones"

# Import seeds: the loggers' files of the import tests, as they are.
for file in "$source_folder"/tests/import/data/*.adi "$source_folder"/tests/import/data/*.adx \
  "$source_folder"/tests/import/data/*.cbr; do
  cp "$file" "$seeds/import/"
done

# Submission seeds: the ZELK.OUT files of the end-to-end cases (of a long one its first 60
# lines, a file cut in its listing: long seeds slow the fuzzing down), and the Cabrillo logs of
# the zelk-cabrillo cases and of the import tests.
count=0
for file in "$source_folder"/tests/e2e/*/expected/files/ZELK.OUT; do
  count=$((count + 1))
  if [ "$(wc -c < "$file")" -le 16384 ]; then
    cp "$file" "$seeds/zelk_out_reader/zelk$count"
  else
    head -n 60 "$file" > "$seeds/zelk_out_reader/zelk$count"
  fi
done
count=0
for file in "$source_folder"/tests/cabrillo/cases/*/expected/stdout.txt \
  "$source_folder"/tests/cabrillo/cases/*/expected/files/* "$source_folder"/tests/import/data/*.cbr; do
  if [ -f "$file" ] && head -n 1 "$file" | grep -q '^START-OF-LOG:'; then
    count=$((count + 1))
    cp "$file" "$seeds/cabrillo_submission/cabrillo$count"
  fi
done

# Rulings seeds: the sample season's rulings, if any, and one file of every kind of ruling.
mkdir -p "$seeds/rulings"
for file in "$source_folder"/examples/*/rulings.txt; do
  if [ -f "$file" ]; then cp "$file" "$seeds/rulings/"; fi
done
printf '%s\n' '# the committee' 'checklog A1A' 'exclude b1b' 'special ZELK/P' \
  'position A1A 48N16E' 'offset B1B -3' 'accept A1A 2026-03-14 12:00 B1B' \
  'reject B1B 2026-03-14 12:00 A1A logged after the contest  # why' > "$seeds/rulings/every_kind"
printf 'position A1A 1N1E\r\nposition A1A 2N2E\r\naccept A1A 2026-02-30 12:00 B1B\r\n' \
  > "$seeds/rulings/contradictions"
