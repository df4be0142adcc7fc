#!/usr/bin/env bash
# Builds the Debian package build-release/sum-siege_<version>_<arch>.deb
# (optimized, stripped, with Debian's hardening flags from dpkg-buildflags:
# fortified functions, stack protector, full RELRO with immediate binding,
# position-independent). Install it with
#   sudo apt-get install ./build-release/sum-siege_*.deb
#   package.sh [BUILD_DIR]   builds in BUILD_DIR instead of build-release
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --package
build=${1:-build-release}
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cmake --preset release -B "$build" \
  -DCMAKE_C_FLAGS="$(flags CPPFLAGS) $(flags CFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" \
  -DCMAKE_SHARED_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build "$build" -j"${SUMSIEGE_JOBS:-6}"
(cd "$build" && cpack -G DEB)
ls "$build"/sum-siege_*.deb
