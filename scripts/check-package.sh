#!/usr/bin/env bash
# Makes the package of a build with CPack and checks what it holds.
#   scripts/check-package.sh deb BUILD_DIR     the Linux .deb
#   scripts/check-package.sh zip BUILD_DIR     the Windows .zip
set -euo pipefail
kind=$1
build=$(cd "$2" && pwd)
fail() { echo "check-package: $*" >&2; exit 1; }

rm -rf "$build/packages"
(cd "$build" && cpack -B "$build/packages" >/dev/null)

case "$kind" in
  deb)
    deb=$(ls "$build"/packages/randomchart_*_amd64.deb) || fail "no .deb made"
    root=$(mktemp -d)
    trap 'rm -rf "$root"' EXIT
    dpkg-deb -x "$deb" "$root"
    for f in usr/bin/randomchart usr/share/applications/randomchart.desktop \
             usr/share/icons/hicolor/scalable/apps/randomchart.svg \
             usr/share/icons/hicolor/{256x256,128x128,64x64,48x48,32x32,16x16}/apps/randomchart.png; do
      [ -f "$root/$f" ] || fail "$(basename "$deb") lacks /$f"
    done
    [ -x "$root/usr/bin/randomchart" ] || fail "/usr/bin/randomchart is not executable"
    depends=$(dpkg-deb -f "$deb" Depends)
    for p in libqt6widgets6 libqt6gui6 libqt6core6; do
      grep -q "$p" <<<"$depends" || fail "Depends lacks $p: $depends"
    done
    echo "$(basename "$deb"): program, desktop entry and 7 icons; Depends: $depends"
    ;;
  zip)
    zip=$(ls "$build"/packages/randomchart-*-win64.zip) || fail "no .zip made"
    listing=$(cd "$build/packages" && cmake -E tar tf "$zip")
    grep -q '/randomchart.exe$' <<<"$listing" || fail "$(basename "$zip") lacks randomchart.exe"
    echo "$(basename "$zip"): $(grep -c . <<<"$listing") entries, randomchart.exe among them"
    ;;
  *) fail "unknown kind '$kind'" ;;
esac
echo "1 passed, 0 failed"
