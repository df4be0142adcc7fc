#!/usr/bin/env bash
# Builds the web game into build-web/site: the third-party libraries once
# (into build-web/third_party), then the game with emscripten, then the page,
# art, fonts and service worker beside it. The folder can be copied as it is
# to any static web host.
#
# A package for a class: with any of these options the two learning-platform
# packages are also made with the class's program, into build-web/class-package/
# (sum-siege-scorm12.zip for Moodle and other SCORM 1.2 platforms,
# sum-siege-scorm2004.zip):
#   --operations 3,4     the operations in the order practised (1 +, 2 -,
#                        3 x, 4 division)
#   --facts to9          within10, to9 or to12
#   --threshold 3000     a right answer is fluent within 3000 or 6000 ms
#   --parents-shown      the grown-up's corner shows in the platform
# Other arguments go to cmake --build.
set -euo pipefail
cd "$(dirname "$0")/.."
launch="v=1"
class=0
build_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --operations) launch+=";ops=$2"; class=1; shift 2 ;;
    --facts) launch+=";facts=$2"; class=1; shift 2 ;;
    --threshold) launch+=";ms=$2"; class=1; shift 2 ;;
    --parents-shown) parents=1; class=1; shift ;;
    *) build_args+=("$1"); shift ;;
  esac
done
[ "${parents:-0}" = 1 ] && launch+=";parents=shown"
bash scripts/web-deps.sh
# Debian's emscripten finds its JavaScript tools through NODE_PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
bash scripts/web-thirdparty.sh build-web/third_party >/dev/null
emcmake cmake --preset web >/dev/null
cmake --build build-web -j"${SUMSIEGE_JOBS:-$(( $(nproc) > 6 ? 6 : $(nproc) ))}" ${build_args[@]+"${build_args[@]}"}
if [ "$class" = 1 ]; then
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-web/CMakeCache.txt)
  /usr/bin/python3 backends/web/make_scorm.py build-web/site build-web/class-package "$version" --launch-data "$launch"
  echo "web-build.sh: the class's packages ($launch) are in build-web/class-package/"
fi
