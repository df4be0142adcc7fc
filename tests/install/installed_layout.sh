#!/usr/bin/env bash
# Installs the build into a temporary prefix and plays from there: the
# standard layout is in place, the installed game finds its own files (also
# after the whole prefix moved), runs headless from its menu entry's command,
# and says in one line when its files are incomplete.
#   installed_layout.sh BUILD_DIR CMAKE VERSION
set -euo pipefail
build=$1 cmake=$2 version=$3
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix=$root/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
id=org.sumsiege.SumSiege
for f in games/sum-siege share/sum-siege/art/hero.svg share/sum-siege/Lokalizacija/local_en.xml \
         share/sum-siege/progress/local_en.xml share/sum-siege/children/local_en.xml share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/man/man6/sum-siege.6.gz \
         share/doc/sum-siege/copyright share/doc/sum-siege/changelog.gz; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
for s in 16 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${s}x${s}/apps/$id.png
  [ -f "$png" ] || fail "no ${s}px icon"
  # PNG header: the width and height are big-endian at bytes 16 and 20.
  w=$(od -An -tu1 -j16 -N4 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
  [ "$w" = "$s" ] || fail "the ${s}px icon is $w px wide"
done
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null || fail "metainfo does not validate"
fi
if command -v desktop-file-validate >/dev/null; then
  # Hints count too: they are what a menu gets wrong (an entry shown twice).
  out=$(desktop-file-validate "$prefix/share/applications/$id.desktop" 2>&1) || fail "desktop file does not validate: $out"
  [ -z "$out" ] || fail "desktop file: $out"
fi

unset SUM_SIEGE_ASSETS
[ "$("$prefix/games/sum-siege" --version)" = "sum-siege $version" ] || fail "--version"

# The menu entry's command, found on the PATH (the prefix's games/ folder, as
# /usr/games is on a Debian user's PATH).
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$id.desktop")
[ -n "$exec_line" ] || fail "the desktop file has no Exec"
PATH="$prefix/games:$PATH" $exec_line --headless --frames 30 --data-dir "$root/data" 2>"$root/err" ||
  fail "the installed game did not run: $(cat "$root/err")"
grep -q "ran 30 frames headless" "$root/err" || fail "no headless run: $(cat "$root/err")"

# A moved prefix still finds its files; an incomplete folder is one line and 2.
mv "$prefix" "$root/moved"
"$root/moved/games/sum-siege" --headless --frames 5 --data-dir "$root/data" 2>/dev/null || fail "the moved game did not run"
rm "$root/moved/share/sum-siege/art/hero.svg"
set +e
"$root/moved/games/sum-siege" --headless --frames 5 --data-dir "$root/data" 2>"$root/err"
rc=$?
set -e
[ "$rc" = 2 ] || fail "an incomplete folder exited with $rc"
[ "$(grep -c . "$root/err")" = 1 ] || fail "more than one line: $(cat "$root/err")"
grep -q "$root/moved/share/sum-siege" "$root/err" || fail "the line does not name the folder: $(cat "$root/err")"
grep -q "art/hero.svg" "$root/err" || fail "the line does not name the file: $(cat "$root/err")"
echo "installed layout ok"
