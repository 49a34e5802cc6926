#!/usr/bin/env bash
# Draws the promotion window's picture (our own drawing), also as "name@2x" at twice the size for
# screens at 200 % scale. Run from anywhere; rewrites the files in src/promotion/images. Needs
# ImageMagick (convert). The output is committed.
set -euo pipefail
cd "$(dirname "$0")"
source ./picture.sh
cd ../promotion
mkdir -p images

# Every picture at SCALE times its design size.
pictures() {
  local s=$1

  # The link picture beside the promotion link, 48x48: two linked rings on a blue disc.
  picture "$s" images/link.png 48 48 xc:none \
    -fill '#1d5fae' -stroke '#5d9be8' -strokewidth 1 -draw 'circle 24,24 24,2' \
    -fill none -stroke '#ffffff' -strokewidth 3 \
    -draw 'roundrectangle 9,19 27,29 5,5' -draw 'roundrectangle 21,19 39,29 5,5'
}

pictures 1
pictures 2
