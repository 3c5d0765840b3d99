#!/usr/bin/env bash
# Makes the packages of a build with CPack and checks what they hold.
#   scripts/check-package.sh deb BUILD_DIR     the Linux .deb
#   scripts/check-package.sh zip BUILD_DIR     the Windows .zip and .msi
#   scripts/check-package.sh web BUILD_DIR     the web page's .zip
set -euo pipefail
kind=$1
build=$(cd "$2" && pwd)
fail() { echo "check-package: $*" >&2; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"

rm -rf "$build/packages"
(cd "$build" && cpack -B "$build/packages" >/dev/null)

check_deb() {
  local deb="$build/packages/randomchart_${version}_amd64.deb"
  [ -f "$deb" ] || fail "no $(basename "$deb") made: $(ls "$build/packages")"
  root=$(mktemp -d)
  trap 'rm -rf "$root"' EXIT
  dpkg-deb -x "$deb" "$root"
  local appid=io.github.randomchart.randomchart
  for f in usr/bin/randomchart usr/share/applications/randomchart.desktop \
           usr/share/metainfo/$appid.metainfo.xml usr/share/man/man1/randomchart.1.gz \
           usr/share/doc/randomchart/copyright usr/share/doc/randomchart/changelog.gz \
           usr/share/icons/hicolor/scalable/apps/randomchart.svg \
           usr/share/icons/hicolor/{256x256,128x128,64x64,48x48,32x32,16x16}/apps/randomchart.png; do
    [ -f "$root/$f" ] || fail "$(basename "$deb") lacks /$f"
  done
  [ -x "$root/usr/bin/randomchart" ] || fail "/usr/bin/randomchart is not executable"
  # The chart's sound plays through a player of its own, where the program looks for it.
  [ -x "$root/usr/libexec/randomchart/sound-player" ] ||
    fail "$(basename "$deb") lacks an executable /usr/libexec/randomchart/sound-player"
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  for p in libqt6widgets6 libqt6gui6 libqt6core6 libqt6multimedia6 qt6-qpa-plugins qt6-wayland; do
    grep -q "$p" <<<"$depends" || fail "Depends lacks $p: $depends"
  done
  grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$appid.metainfo.xml" ||
    fail "the AppStream data has no release $version"
  zcat "$root/usr/share/doc/randomchart/changelog.gz" | head -n 1 | grep -q "($version)" ||
    fail "the changelog's first entry is not $version"
  grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$root/usr/share/doc/randomchart/copyright" || fail "the copyright file is not machine-readable"
  # Translated for every catalog of po/.
  local language
  for language in $(cat "$(dirname "$0")/../po/LINGUAS"); do
    grep -q "^Comment\[$language\]=" "$root/usr/share/applications/randomchart.desktop" ||
      fail "the desktop entry's comment has no $language translation"
    grep -q "<summary xml:lang=\"$language\">" "$root/usr/share/metainfo/$appid.metainfo.xml" ||
      fail "the AppStream summary has no $language translation"
  done
  appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$appid.metainfo.xml" >&2 ||
    fail "appstreamcli finds fault with the AppStream data"
  desktop-file-validate "$root/usr/share/applications/randomchart.desktop" >&2 ||
    fail "desktop-file-validate finds fault with the desktop entry"
  local findings
  findings=$(lintian --fail-on error,warning "$deb" 2>/dev/null) ||
    fail "lintian: $(grep -E '^(E|W):' <<<"$findings" || echo "$findings")"
  echo "$(basename "$deb"): lintian, appstreamcli and desktop-file-validate clean; Depends: $depends"
}

check_zip() {
  local zip="$build/packages/randomchart-${version}-win64.zip"
  [ -f "$zip" ] || fail "no $(basename "$zip") made: $(ls "$build/packages")"
  local listing
  listing=$(cd "$build/packages" && cmake -E tar tf "$zip")
  for f in randomchart.exe LICENSE README.txt; do
    grep -q "/$f\$" <<<"$listing" || fail "$(basename "$zip") lacks $f"
  done
  echo "$(basename "$zip"): $(grep -c . <<<"$listing") entries: randomchart.exe, LICENSE, README.txt"
  local msi="$build/packages/randomchart-${version}-win64.msi"
  [ -f "$msi" ] || fail "no $(basename "$msi") made: $(ls "$build/packages")"
  echo "$(basename "$msi"): made"
}

# The page alone at the top, with its license and readme; nothing else.
check_web() {
  local zip="$build/packages/randomchart-${version}-web.zip"
  [ -f "$zip" ] || fail "no $(basename "$zip") made: $(ls "$build/packages")"
  local listing
  listing=$(cd "$build/packages" && cmake -E tar tf "$zip" | sort)
  [ "$listing" = "$(printf '%s\n' LICENSE README.txt randomchart.html)" ] ||
    fail "$(basename "$zip") holds: $listing"
  echo "$(basename "$zip"): randomchart.html, LICENSE, README.txt"
}

case "$kind" in
  deb) check_deb ;;
  zip) check_zip ;;
  web) check_web ;;
  *) fail "unknown kind '$kind'" ;;
esac
echo "1 passed, 0 failed"
