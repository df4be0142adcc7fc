#!/usr/bin/env bash
# Builds everything with warnings as errors and runs the whole test suite
# (unit, scene and driver tests). Extra arguments go to ctest (for example
# -L unit).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset ci >/dev/null
cmake --build build -j"${SUMSIEGE_JOBS:-6}"
ctest --test-dir build --output-on-failure -j"${SUMSIEGE_JOBS:-6}" "$@"
