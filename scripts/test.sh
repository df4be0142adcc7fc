#!/usr/bin/env bash
# Builds everything with warnings as errors and runs the whole test suite
# (unit, scene and driver tests, then the web game's: scripts/test-web.sh).
#
#   bash scripts/test.sh                  everything
#   bash scripts/test.sh -L unit -j2      native tests only: the arguments go
#                                         to ctest, which fails when they pick
#                                         no test
#   bash scripts/test.sh -L web [ARGS]    the web game's tests only: ARGS go to
#                                         the web build's ctest (labels
#                                         web_unit, web_scene, web_backend,
#                                         web_scorm); the browser tests run
#                                         unless ARGS pick some tests only
#                                         (-L web_..., -R, -E)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --test
cmake --preset ci >/dev/null
jobs="${SUMSIEGE_JOBS:-$(( $(nproc) > 6 ? 6 : $(nproc) ))}"
if [ $# -ge 2 ] && [ "$1" = "-L" ] && [[ "$2" == web* ]]; then
  # The browser tests compare with the desktop renderer's pictures.
  cmake --build build --target sum-siege -j"$jobs"
  exec bash scripts/test-web.sh "$@"
fi
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure --no-tests=error -j"$jobs" "$@"
if [ $# -eq 0 ]; then bash scripts/test-web.sh; fi
