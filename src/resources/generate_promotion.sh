#!/usr/bin/env bash
# Draws the promotion window's picture (our own drawing). Run from anywhere; rewrites the file in
# src/promotion/images. Needs ImageMagick (convert). The output is committed.
set -euo pipefail
cd "$(dirname "$0")/../promotion"
mkdir -p images

# The link picture beside the promotion link, 48x48: two linked rings on a blue disc.
convert -size 48x48 xc:none \
  -fill '#1d5fae' -stroke '#5d9be8' -strokewidth 1 -draw 'circle 24,24 24,2' \
  -fill none -stroke '#ffffff' -strokewidth 3 \
  -draw 'roundrectangle 9,19 27,29 5,5' -draw 'roundrectangle 21,19 39,29 5,5' \
  images/link.png
