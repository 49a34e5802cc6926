#!/usr/bin/env bash
# Draws the program's icon, a heron standing in waves under a sun, at every size the desktop's
# icon theme asks for. Each size is drawn from the same shapes at its own scale rather than shrunk
# from a large picture, so small sizes stay crisp. Needs ImageMagick (convert); the output is
# committed, so a build never runs it.
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p icons

source ./picture.sh

# The shapes on a 256-pixel canvas.
icon() {
  local size=$1
  draw_scaled "$(awk "BEGIN { print $size / 256 }")" "icons/lnldl_${size}.png" 256 256 xc:none \
    -fill '#174c8f' -stroke '#5d9be8' -strokewidth 6 -draw 'roundrectangle 12,12 243,243 44,44' \
    -fill '#f2c14e' -stroke none -draw 'circle 72,74 72,50' \
    -fill none -stroke '#8cbcf5' -strokewidth 10 -draw 'stroke-linecap round' \
    -draw "path 'M 34,200 C 58,184 82,184 106,200 S 154,216 178,200 S 212,186 224,194'" \
    -stroke '#5d9be8' -draw "path 'M 50,224 C 74,210 98,210 122,224 S 170,238 206,222'" \
    -fill none -stroke '#ffffff' -strokewidth 6 -draw 'stroke-linecap round' \
    -draw 'line 112,160 106,196' -draw 'line 128,158 134,196' \
    -fill '#ffffff' -stroke none \
    -draw "path 'M 166,120 C 168,150 142,170 112,170 L 54,182 L 84,152 C 98,126 134,110 166,120 Z'" \
    -fill none -stroke '#ffffff' -strokewidth 13 -draw 'stroke-linecap round' \
    -draw "path 'M 158,124 C 134,104 134,82 150,70 C 156,66 162,64 166,62'" \
    -fill '#ffffff' -stroke none -draw 'circle 168,60 168,47' \
    -fill '#f2c14e' -draw 'polygon 176,52 224,66 176,68' \
    -fill '#174c8f' -draw 'circle 170,56 170,52'
}

for size in 16 22 24 32 48 64 128 256 512; do icon "$size"; done
echo "icons written"
