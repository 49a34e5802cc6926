#!/usr/bin/env bash
# Draws the finance windows' own pictures, each also as "name@2x" at twice the size for screens at
# 200 % scale. Run from anywhere; rewrites the files it draws. Needs ImageMagick (convert). The
# output is committed, so a build never runs it.
set -euo pipefail
cd "$(dirname "$0")"
out=images/finance
mkdir -p "$out"

source ./picture.sh

# Every picture at SCALE times its design size.
pictures() {
  local s=$1

  # Trial menu item, 16x16: a small gift box with a ribbon.
  picture "$s" "$out/trial.png" 16 16 xc:none \
    -fill '#e05a4f' -stroke '#f3b2ab' -strokewidth 1 -draw 'rectangle 2,6 13,14' \
    -fill '#c94438' -draw 'rectangle 1,4 14,7' \
    -fill '#ffd866' -stroke none -draw 'rectangle 7,4 8,14' \
    -stroke '#ffd866' -strokewidth 1 -fill none -draw 'ellipse 5,3 2,1.5 0,360' -draw 'ellipse 10,3 2,1.5 0,360'
}

pictures 1
pictures 2
