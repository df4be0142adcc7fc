#!/usr/bin/env bash
# Builds the web game into build-web/site: the third-party libraries once
# (into build-web/third_party), then the game with emscripten, then the page,
# art, fonts and service worker beside it. The folder can be copied as it is
# to any static web host.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web-deps.sh
# Debian's emscripten finds its JavaScript tools through NODE_PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
bash scripts/web-thirdparty.sh build-web/third_party >/dev/null
emcmake cmake --preset web >/dev/null
cmake --build build-web -j"${SUMSIEGE_JOBS:-$(( $(nproc) > 6 ? 6 : $(nproc) ))}" "$@"
