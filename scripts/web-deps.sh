#!/usr/bin/env bash
# Installs the Debian packages the web game needs to build and to be tested in
# a browser, when they are missing: emscripten, Node.js with npm, Chromium,
# fonttools (with brotli for WOFF2), the Noto fonts the web fonts are cut
# from, and tclsh, which SQLite's sources need to make their single-file
# form. As root it runs apt-get; otherwise it prints the command.
set -euo pipefail

packages=(
  emscripten chromium
  python3 python3-fonttools python3-brotli
  fonts-noto-core fonts-noto-cjk
  bzip2 xz-utils tcl make gcc ca-certificates
)
# Node.js may come from elsewhere than Debian, with npm built in.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

cmd="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" >&2
else
  echo "The web game needs these Debian packages: ${missing[*]}" >&2
  echo "Install them as root with:" >&2
  echo "  sudo apt-get update && sudo $cmd" >&2
  exit 1
fi
