#!/usr/bin/env bash
# Draws the payment windows' pictures into images/payment/ beside this script: the logos of the
# two online payment ways, the duration list's item icon, the accent button skin, the check box
# tick and the refresh button; each also as "name@2x" at twice the size for screens at 200 % scale.
# Needs ImageMagick (convert) and the Noto CJK fonts. The output is committed, so a build never
# runs it.
set -euo pipefail
cd "$(dirname "$0")"
out=images/payment
mkdir -p "$out"
font="$(fc-list ':family=Noto Sans CJK SC:style=Bold' file | head -n 1 | cut -d: -f1)"
[ -n "$font" ] || { echo "generate_payment.sh: Noto Sans CJK SC Bold not found" >&2; exit 1; }

source ./picture.sh

# Every picture at SCALE times its design size. Texts are drawn with -draw (not -annotate), so
# they scale with the design.
pictures() {
  local s=$1

  # Payment logos, 132x44: a coloured badge with a white sign and the way's name beside it.
  # Online payment by account: a blue badge with a yuan sign.
  picture "$s" "$out/alipay.png" 132 44 xc:none \
    -fill '#1677ff' -stroke '#0e5bd0' -strokewidth 1 -draw 'roundrectangle 0,0 131,43 8,8' \
    -fill '#ffffff' -stroke none -draw 'circle 22,22 22,8' \
    -fill '#1677ff' -font "$font" -pointsize 20 -gravity NorthWest -draw "text 15,5 '¥'" \
    -fill '#ffffff' -pointsize 19 -draw "text 44,8 '支付宝'"
  # Payment by chat app: a green badge with two speech bubbles.
  picture "$s" "$out/wechat.png" 132 44 xc:none \
    -fill '#1aad19' -stroke '#128a12' -strokewidth 1 -draw 'roundrectangle 0,0 131,43 8,8' \
    -fill '#ffffff' -stroke none -draw 'ellipse 18,19 10,8 0,360' -draw 'polygon 12,25 10,32 18,26' \
    -fill '#e8f7e8' -stroke '#1aad19' -strokewidth 1 -draw 'ellipse 28,26 8,6 0,360' \
    -fill '#ffffff' -stroke none -font "$font" -pointsize 17 -gravity NorthWest -draw "text 42,9 '微信支付'"

  # Duration item icon, 16x16: a small clock face.
  picture "$s" "$out/duration_item.png" 16 16 xc:none -fill '#2873cc' -stroke '#8cbcf5' -strokewidth 1 \
    -draw 'circle 8,8 8,1' -stroke '#ffffff' -strokewidth 1.5 -draw 'line 8,8 8,4' -draw 'line 8,8 11,9'

  # Accent button skin: an orange bar with a highlight on its upper half; hover and pressed.
  picture "$s" "$out/accent_button.png" 88 28 xc:none \
    -fill '#e8731c' -stroke '#f7a95e' -strokewidth 1 -draw 'roundrectangle 0,0 87,27 4,4' \
    -fill '#ffffff30' -stroke none -draw 'roundrectangle 2,2 85,12 3,3'
  picture "$s" "$out/accent_button_hover.png" 88 28 xc:none \
    -fill '#f5862f' -stroke '#fcc28a' -strokewidth 1 -draw 'roundrectangle 0,0 87,27 4,4' \
    -fill '#ffffff40' -stroke none -draw 'roundrectangle 2,2 85,12 3,3'
  picture "$s" "$out/accent_button_pressed.png" 88 28 xc:none \
    -fill '#c45e12' -stroke '#f7a95e' -strokewidth 1 -draw 'roundrectangle 0,0 87,27 4,4'

  # Check box tick, 14x14: white on the checked box's blue.
  picture "$s" "$out/tick.png" 14 14 xc:none -fill none -stroke '#ffffff' -strokewidth 2 \
    -draw 'polyline 3,7 6,10 11,3'

  # Refresh button, 24x24: a circular arrow.
  picture "$s" "$out/refresh.png" 24 24 xc:none -fill none -stroke '#e0e6f0' -strokewidth 2 \
    -draw 'arc 4,4 20,20 30,320' -fill '#e0e6f0' -stroke none -draw 'polygon 20,5 21,12 14,10'
}

pictures 1
pictures 2
