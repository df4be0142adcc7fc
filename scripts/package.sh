#!/usr/bin/env bash
# Builds the Debian package build-release/sum-siege_<version>_<arch>.deb
# (optimized, stripped). Install it with
#   sudo apt-get install ./build-release/sum-siege_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --package
cmake --preset release >/dev/null
cmake --build build-release -j"$(nproc)"
(cd build-release && cpack -G DEB)
ls build-release/sum-siege_*.deb
