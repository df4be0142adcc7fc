#!/usr/bin/env bash
# Builds everything with warnings as errors and runs the whole test suite
# (unit, scene and driver tests, then the web game's: scripts/test-web.sh).
# Extra arguments go to ctest (for example -L unit); "-L web" runs only the
# web game's tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --test
cmake --preset ci >/dev/null
jobs="${SUMSIEGE_JOBS:-$(( $(nproc) > 6 ? 6 : $(nproc) ))}"
if [ "$*" = "-L web" ]; then
  cmake --build build --target sum-siege -j"$jobs"
  exec bash scripts/test-web.sh
fi
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs" "$@"
if [ $# -eq 0 ]; then bash scripts/test-web.sh; fi
