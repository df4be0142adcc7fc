#!/usr/bin/env bash
# The web game's tests: builds it (scripts/web-build.sh), runs the engine,
# game and scene tests compiled to WebAssembly in Node.js, then plays the
# built site in Debian's headless Chromium through puppeteer-core (pinned in
# tests/web/package-lock.json). The browser tests compare with the desktop
# renderer, so build/sum-siege must exist (scripts/test.sh builds it first).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web-build.sh
ctest --test-dir build-web --output-on-failure -j"$(( $(nproc) > 6 ? 6 : $(nproc) ))"
( cd tests/web && npm ci --no-audit --no-fund --loglevel=error >&2 )
SUMSIEGE_SITE="$PWD/build-web/site" SUMSIEGE_BINARY="$PWD/build/sum-siege" \
  node --test --test-concurrency=1 tests/web/browser_test.mjs tests/web/install_test.mjs
