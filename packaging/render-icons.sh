#!/usr/bin/env bash
# Renders the application icon's fixed sizes from its drawing, for desktops that
# do not scale vector icons. Run it after every change to assets/icon/tervania.svg
# and commit the result: the build itself needs no SVG renderer. It also records
# which drawing the PNGs were made from, so the package test can tell when they
# are out of date. Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."

svg=assets/icon/tervania.svg
out=packaging/icons
for size in 16 32 48 64 128 256; do
  mkdir -p "$out/${size}x${size}"
  rsvg-convert --width "$size" --height "$size" --keep-aspect-ratio \
    --output "$out/${size}x${size}/tervania.png" "$svg"
  # A theme's NxN folder must hold an N by N picture; a drawing that is not
  # square would come out smaller on one side.
  read -r w h < <(od -An -tu1 -j16 -N8 "$out/${size}x${size}/tervania.png" |
    awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
  if [ "$w" != "$size" ] || [ "$h" != "$size" ]; then
    echo "render-icons: $svg is not square: rendered ${w}x${h} for ${size}x${size}" >&2
    exit 1
  fi
done
sha256sum "$svg" > "$out/tervania.svg.sha256"
echo "Rendered $svg into $out"
