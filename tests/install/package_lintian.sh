#!/usr/bin/env bash
# Builds the Debian package as scripts/package.sh makes it (in a build folder
# of its own) and checks it the way Debian's packagers check theirs: lintian
# --pedantic must report no error and no warning, and the hardening flags must
# have reached the program (lintian tells their absence only as information).
# Every font file the package carries must be named in its copyright file.
#   package_lintian.sh SOURCE_DIR BUILD_DIR
# Exits 77 (skipped) when the packaging tools are missing;
# `bash scripts/deps.sh --test` installs them.
set -euo pipefail
src=$1 build=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

for tool in lintian dpkg-deb dpkg-buildflags dpkg-shlibdeps cpack; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (bash scripts/deps.sh --test installs it)"; exit 77; }
done

rm -f "$build"/sum-siege_*.deb
bash "$src/scripts/package.sh" "$build" >"$build.log" 2>&1 || fail "the package did not build: $(tail -20 "$build.log")"
debs=("$build"/sum-siege_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "expected one package in $build, found: ${debs[*]}"
deb=${debs[0]}

report=$(lintian --pedantic --info --display-info "$deb" 2>&1 | grep -v '^running with root privileges' || true)
echo "$report"
if grep -E '^[EW]: ' <<<"$report"; then fail "lintian reports errors or warnings"; fi
if grep -E ' hardening-' <<<"$report"; then fail "the program was built without Debian's hardening flags"; fi

copyright=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/sum-siege/copyright)
while read -r font; do
  name=$(basename "$font")
  grep -qF "$name" <<<"$copyright" || fail "the package carries the font $font, which its copyright file does not name"
done < <(dpkg-deb -c "$deb" | awk '{print $NF}' | grep -iE '\.(ttf|otf|ttc|woff2?|pfb)$' || true)
echo "package ok: $(basename "$deb")"
