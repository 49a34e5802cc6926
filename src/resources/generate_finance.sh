#!/usr/bin/env bash
# Draws the finance windows' own pictures. Run from anywhere; rewrites the files it draws. Needs
# ImageMagick (convert). The output is committed, so a build never runs it.
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p images/finance

# Trial menu item, 16x16: a small gift box with a ribbon.
convert -size 16x16 xc:none \
  -fill '#e05a4f' -stroke '#f3b2ab' -strokewidth 1 -draw 'rectangle 2,6 13,14' \
  -fill '#c94438' -draw 'rectangle 1,4 14,7' \
  -fill '#ffd866' -stroke none -draw 'rectangle 7,4 8,14' \
  -stroke '#ffd866' -strokewidth 1 -fill none -draw 'ellipse 5,3 2,1.5 0,360' -draw 'ellipse 10,3 2,1.5 0,360' \
  images/finance/trial.png
