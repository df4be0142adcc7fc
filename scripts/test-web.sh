#!/usr/bin/env bash
# The web game's tests: builds it (scripts/web-build.sh), runs the engine,
# game and scene tests compiled to WebAssembly in Node.js, then plays the
# built site in Debian's headless Chromium through puppeteer-core (pinned in
# tests/web/package-lock.json). The browser tests compare with the desktop
# renderer, so build/sum-siege must exist (scripts/test.sh builds it first).
#
# Arguments go to the web build's ctest ("-L web_backend", "-R web_unit",
# "-j2"); when they pick some of its tests only (a label other than "web",
# -R or -E), the browser tests are left out, and this says so.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${SUMSIEGE_JOBS:-$(( $(nproc) > 6 ? 6 : $(nproc) ))}"
browser=1
prev=""
for a in "$@"; do
  case "$prev" in
    -L|--label-regex) [ "$a" = "web" ] || browser=0 ;;
    -R|--tests-regex|-E|--exclude-regex) browser=0 ;;
  esac
  prev="$a"
done
bash scripts/web-build.sh
ctest --test-dir build-web --output-on-failure --no-tests=error -j"$jobs" "$@"
if [ "$browser" = 0 ]; then
  echo "test-web.sh: the browser tests are left out, as the arguments pick some tests only;" \
       "\"bash scripts/test.sh -L web\" runs them" >&2
  exit 0
fi
( cd tests/web && npm ci --no-audit --no-fund --loglevel=error >&2 )
SUMSIEGE_SITE="$PWD/build-web/site" SUMSIEGE_BINARY="$PWD/build/sum-siege" \
  node --test --test-concurrency=1 tests/web/browser_test.mjs tests/web/install_test.mjs \
    tests/web/two_tabs_test.mjs tests/web/speech_test.mjs tests/web/platform_test.mjs tests/web/children_test.mjs \
    tests/web/picker_test.mjs tests/web/practice_test.mjs tests/web/carousel_test.mjs tests/web/start_test.mjs \
    tests/web/reader_test.mjs tests/web/class_package_test.mjs
