#!/usr/bin/env bash
# Installs the Debian packages Sum Siege needs to build, test and play, when
# they are missing. As root it runs apt-get; otherwise it prints the command.
#   --package  also what packaging needs (scripts/package.sh: dpkg-shlibdeps,
#              and lintian, which checks the package)
#   --test     also what the tests of the window, the installed game and the
#              package use (an X server of their own, xdotool, the metadata
#              validators, the packaging tools) and the voice the board is
#              read aloud with (espeak-ng)
set -euo pipefail
source "$(dirname "$0")/apt-need.sh"

packages=(
  cmake g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libpugixml-dev libfribidi-dev nlohmann-json3-dev
  libsdl2-dev libsdl2-ttf-dev librsvg2-dev libcairo2-dev
  fonts-noto-core fonts-noto-cjk fonts-dejavu-core
)
package_tools=(dpkg-dev file lintian)
case "${1:-}" in
  --package) packages+=("${package_tools[@]}") ;;
  --test) packages+=(xvfb xauth xdotool appstream desktop-file-utils espeak-ng "${package_tools[@]}") ;;
esac

need_packages "Sum Siege" "${packages[@]}"
