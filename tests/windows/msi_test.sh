#!/usr/bin/env bash
# The .msi installer under Wine, in a prefix of its own: it installs the program
# under Program Files with a Start menu shortcut and an entry among the installed
# programs; the installed program starts and draws the first chart; a newer
# version replaces it; uninstalling leaves no file, shortcut or registry key.
# Usage (on an X display): msi_test.sh WINDOWS_BUILD_DIR E2E_TESTS_PROGRAM
set -euo pipefail
build=$(cd "$1" && pwd)
e2e=$2
fail() { echo "msi_test: $*" >&2; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
wxs=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")/resources/randomchart.wxs

work=$(mktemp -d "$build/msi-test.XXXXXX")
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The package target's own installer, and one of the next version made from the same files.
(cd "$build" && cpack -G External -B "$work/packages" >/dev/null)
msi="$work/packages/randomchart-$version-win64.msi"
[ -f "$msi" ] || fail "cpack made no $(basename "$msi")"
IFS=. read -r major minor patch <<<"$version"
next="$major.$minor.$((patch + 1))"
mkdir "$work/next"
cp "$build/randomchart.exe" "$(dirname "$wxs")/../LICENSE" "$(dirname "$wxs")/randomchart.ico" "$work/next/"
(cd "$work/next" && wixl -a x64 -D Version="$next" -D ProgramFile=randomchart.exe -D LicenseFile=LICENSE \
  -D IconFile=randomchart.ico -o "$work/next.msi" "$wxs" 2>/dev/null) || fail "wixl failed on $wxs"

wineboot --init >/dev/null 2>&1 || true
drive="$WINEPREFIX/drive_c"
installed="$drive/Program Files/Random Chart"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

# "NAME VERSION" of each installed program named Random Chart, one a line.
installed_programs() {
  wine reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' | awk '
    /^HKEY/ { if (name == "Random Chart") print name " " ver; name = ""; ver = "" }
    $1 == "DisplayName" { $1 = ""; $2 = ""; sub(/^ +/, ""); name = $0 }
    $1 == "DisplayVersion" { ver = $3 }
    END { if (name == "Random Chart") print name " " ver }'
}
shortcuts() { find "$drive" -path '*Start Menu/Programs/*' -iname 'Random Chart.lnk'; }
expect_installed() {
  local want=$1
  [ -f "$installed/randomchart.exe" ] || fail "no $installed/randomchart.exe"
  [ -f "$installed/LICENSE" ] || fail "no LICENSE beside the program"
  [ "$(shortcuts | wc -l)" -eq 1 ] || fail "not one Start menu shortcut: $(shortcuts)"
  local programs
  programs=$(installed_programs)
  [ "$programs" = "Random Chart $want" ] ||
    fail "installed programs, wanted only Random Chart $want: ${programs:-none}"
  wine reg query 'HKLM\Software\Classes\Installer\Products' /s 2>/dev/null | tr -d '\r' |
    grep -q 'ProductIcon.*randomchart.ico' || fail "the installed program has no icon"
}

wine msiexec /i "$msi" /qn || fail "msiexec /i $(basename "$msi") failed ($?)"
expect_installed "$version"
echo "installed $version: program, license, shortcut, icon and version listed"

"$e2e" --launcher=wine "--program=$installed/randomchart.exe" \
  --gtest_filter=RunningProgram.FirstClickShowsTheFirstChart ||
  fail "the installed program did not draw the first chart"

wine msiexec /i "$work/next.msi" /qn || fail "msiexec /i (version $next) failed ($?)"
expect_installed "$next"
echo "version $next replaced $version"

wine msiexec /x "$work/next.msi" /qn || fail "msiexec /x failed ($?)"
[ ! -e "$installed" ] || fail "left behind: $(find "$installed")"
[ -z "$(shortcuts)" ] || fail "left behind: $(shortcuts)"
[ -z "$(installed_programs)" ] || fail "still listed: $(installed_programs)"
if wine reg query 'HKLM\Software\Classes\Installer\Products' /s 2>/dev/null | grep -qi 'Random Chart'; then
  fail "the installer's product key is left behind"
fi
echo "uninstalled: no file, shortcut or registry key left"
echo "1 passed, 0 failed"
