#!/usr/bin/env bash
# Builds the game optimized, without debug info, and starts it in a window.
# Extra arguments go to the game (for example --data-dir DIR or --fullscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build build-release --target sum-siege -j"$(nproc)"
exec ./build-release/sum-siege "$@"
