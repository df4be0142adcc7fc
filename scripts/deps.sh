#!/usr/bin/env bash
# Installs the Debian packages Sum Siege needs to build, test and play, when
# they are missing. As root it runs apt-get; otherwise it prints the command.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libpugixml-dev libfribidi-dev nlohmann-json3-dev
  libsdl2-dev libsdl2-ttf-dev librsvg2-dev libcairo2-dev
  fonts-noto-core fonts-noto-cjk fonts-dejavu-core
)
# Packaging (scripts/package.sh) also needs dpkg-shlibdeps.
if [ "${1:-}" = "--package" ]; then
  packages+=(dpkg-dev file)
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
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
else
  echo "Sum Siege needs these Debian packages: ${missing[*]}" >&2
  echo "Install them as root with:" >&2
  echo "  sudo apt-get update && sudo $cmd" >&2
  exit 1
fi
