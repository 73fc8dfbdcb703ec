#!/usr/bin/env bash
# Builds zelk in Release mode with the benchmark programs, then runs the benchmark:
#
#   bash bench/run.sh                      # up to 1,000,000 lines, 5 runs each
#   bash bench/run.sh --largest 10000000   # also the 10,000,000-line runs
#   bash bench/run.sh --quick              # up to 100,000 lines, 3 runs each
#
# The build goes to build-bench/ (or $ZELK_BENCH_BUILD), the logs to a temporary folder. zelk is
# built with the profile of its training runs (-DZELK_PGO=ON), as the Debian package is.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ZELK_BENCH_BUILD:-build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZELK_PGO=ON -DZELK_BUILD_BENCH=ON \
  -DZELK_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j4 --target zelk zelk_benchmark zelk_loggen >/dev/null
exec "$build/bench/zelk_benchmark" --zelk "$build/zelk" "$@"
