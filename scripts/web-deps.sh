#!/usr/bin/env bash
# Installs the Debian packages the web game needs to build and to be tested in
# a browser, when they are missing: emscripten, Node.js with npm, Chromium,
# fonttools (with brotli for WOFF2), the Noto fonts the web fonts are cut
# from, rsvg-convert for the home-screen icons, and tclsh, which SQLite's sources need to make their single-file
# form. As root it runs apt-get; otherwise it prints the command.
set -euo pipefail
source "$(dirname "$0")/apt-need.sh"

packages=(
  emscripten chromium
  python3 python3-fonttools python3-brotli
  fonts-noto-core fonts-noto-cjk librsvg2-bin
  bzip2 xz-utils tcl make gcc ca-certificates
)
# Node.js may come from elsewhere than Debian, with npm built in.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  packages+=(nodejs npm)
fi

need_packages "The web game" "${packages[@]}"
