#!/usr/bin/env bash
# Regenerates the icon's PNG sizes and the Windows .ico from randomchart.svg.
# Needs librsvg2-bin and icoutils; the results are committed, so builds do not.
set -euo pipefail
cd "$(dirname "$0")"
sizes=(256 128 64 48 32 16)
for s in "${sizes[@]}"; do
  rsvg-convert -w "$s" -h "$s" randomchart.svg -o "icons/$s.png"
done
icotool -c -o randomchart.ico $(for s in "${sizes[@]}"; do echo "icons/$s.png"; done)
