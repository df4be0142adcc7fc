#!/usr/bin/env bash
# Builds what is needed and starts the game in a window. Extra arguments go to
# the game (for example --data-dir DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset dev >/dev/null
cmake --build build --target sum-siege -j"$(nproc)"
exec ./build/sum-siege "$@"
