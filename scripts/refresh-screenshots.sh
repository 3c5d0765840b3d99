#!/usr/bin/env bash
# Takes the screenshots in docs/ anew: runs the tests that take them against the
# builds that ./test.sh made (Linux, Windows under Wine, the web page), which
# leave them in build/linux/screenshots/, and copies them into docs/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

if [ ! -f build/linux/CTestTestfile.cmake ]; then
  echo "error: no tests in build/linux: run ./test.sh first" >&2
  exit 1
fi
rm -f build/linux/screenshots/*.png
ctest --preset linux -R \
  '^EndToEnd(Wine)?(200)?\.RunningProgram\.(FirstClickShowsTheFirstChart|FirstChartIsDrawnAtTheScreensResolution)$|^EndToEnd\.RunningProgram\.ArrowsMoveAMarkerOverTheFirstChart$|^Web\.Browser\.chromium$'
shopt -s nullglob extglob
shots=(build/linux/screenshots/!(*marker*).png)
if [ ${#shots[@]} -eq 0 ]; then
  echo "error: the tests took no screenshot" >&2
  exit 1
fi
cp "${shots[@]}" docs/
printf 'docs/%s\n' "${shots[@]##*/}"
