#!/usr/bin/env bash
# Builds the libraries the web game links (pugixml and FriBidi), and SQLite
# for the store's tests in WebAssembly (the game in the page keeps its store
# in localStorage), with emscripten from Debian's source packages, once, into
# a cache folder:
#   bash scripts/web-thirdparty.sh [CACHE_DIR]     (default: build-web/third_party)
# Only Debian's archive is contacted (apt-get source, through a private source
# list so the machine's apt set-up is left alone); a finished cache is reused.
set -euo pipefail
cd "$(dirname "$0")/.."
cache=$(realpath -m "${1:-build-web/third_party}")
prefix="$cache/prefix"
stamp="$prefix/.built-pugixml-1.13-fribidi-1.0.8-sqlite-3.40.1"
if [ -f "$stamp" ]; then
  echo "$prefix"
  exit 0
fi
export NODE_PATH=/usr/share/nodejs
mkdir -p "$cache/apt/lists/partial" "$cache/apt/cache/archives/partial" "$cache/src"

suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
echo "deb-src http://deb.debian.org/debian $suite main" >"$cache/apt/sources.list"
apt_private=(-o Dir::Etc::sourcelist="$cache/apt/sources.list" -o Dir::Etc::sourceparts=-
             -o Dir::State::Lists="$cache/apt/lists" -o Dir::Cache="$cache/apt/cache")
[ "$(id -u)" -eq 0 ] && apt_private+=(-o APT::Sandbox::User=root)
apt-get "${apt_private[@]}" -qq update >&2
( cd "$cache/src" && apt-get "${apt_private[@]}" -qq source --download-only pugixml fribidi sqlite3 >&2 )

jobs=$(( $(nproc) > 6 ? 6 : $(nproc) ))
build="$cache/work"
rm -rf "$build" && mkdir -p "$build"

# pugixml: CMake, static.
tar -xzf "$cache"/src/pugixml_*.orig.tar.gz -C "$build"
src=$(find "$build" -maxdepth 1 -type d -name 'pugixml-*' | head -1)
emcmake cmake -S "$src" -B "$build/pugixml-build" -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF >&2
cmake --build "$build/pugixml-build" -j"$jobs" >&2
cmake --install "$build/pugixml-build" >&2

# FriBidi: autotools; emscripten's configure accepts the plain wasm32 host.
tar -xjf "$cache"/src/fribidi_*.orig.tar.bz2 -C "$build"
src=$(find "$build" -maxdepth 1 -type d -name 'fribidi-*' | head -1)
(
  cd "$src"
  emconfigure ./configure --host=wasm32 --prefix="$prefix" --disable-shared --enable-static \
    --disable-docs CFLAGS=-Os >&2
  # Only the library: the command-line tools and tests are not needed.
  emmake make -C gen.tab -j"$jobs" >&2
  emmake make -C lib -j"$jobs" >&2
  emmake make -C lib install >&2
  make install-pkgconfigDATA >&2
)

# SQLite: its amalgamation (sqlite3.c) is made from the sources with the
# host's compiler and tclsh, then compiled once for WebAssembly.
tar -xJf "$cache"/src/sqlite3_*.orig.tar.xz -C "$build"
src=$(find "$build" -maxdepth 1 -type d -name 'sqlite3-*' | head -1)
(
  cd "$src"
  ./configure --disable-tcl >/dev/null
  make sqlite3.c >&2
  emcc -Os -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION >&2
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
  cp sqlite3.h sqlite3ext.h "$prefix/include/"
)
rm -rf "$build"
touch "$stamp"
echo "$prefix"
