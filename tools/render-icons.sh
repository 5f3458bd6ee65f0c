#!/usr/bin/env bash
# Renders the program's icon (data/icons/opt.svg) to the PNG sizes of the
# hicolor icon theme, data/icons/NxN.png. The PNGs are kept in the
# repository, so building and installing never need this script; run it
# after changing the SVG. Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing: apt-get install librsvg2-bin" >&2; exit 1; }
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" --format png --output "${size}x${size}.png" opt.svg
done
ls -l ./*.png
