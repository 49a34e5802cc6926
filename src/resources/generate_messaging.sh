#!/usr/bin/env bash
# Draws the messaging pictures: the list icons, the broken-picture mark, the composer's button
# icons and the customer-service contact card, each also as "name@2x" at twice the size for
# screens at 200 % scale, and the 99 animated emoticons (24x24 GIFs, one size: the emoticons an
# agent installs in his data folder are of that size too).
# Needs ImageMagick (convert). The output is committed under src/messaging/resources.
set -euo pipefail
cd "$(dirname "$0")"
source ./picture.sh
cd ../messaging/resources
mkdir -p face

# Every still picture at SCALE times its design size.
pictures() {
  local s=$1

  # List icons, 32x32: a yellow envelope (system messages), a blue speech bubble (users).
  picture "$s" envelope.png 32 32 xc:none \
    -fill '#f2c230' -stroke '#9a7410' -strokewidth 1 -draw 'rectangle 3,8 28,24' \
    -fill none -stroke '#9a7410' -draw 'polyline 3,8 16,18 28,8' \
    -draw 'line 3,24 12,15' -draw 'line 28,24 20,15'
  picture "$s" bubble.png 32 32 xc:none \
    -fill '#3d8ee6' -stroke '#1d5fae' -strokewidth 1 -draw 'roundrectangle 3,5 28,21 6,6' \
    -draw 'polygon 9,20 15,20 8,27' \
    -fill '#ffffff' -stroke none -draw 'circle 10,13 11.5,13' -draw 'circle 16,13 17.5,13' \
    -draw 'circle 22,13 23.5,13'

  # A picture that could not be fetched: a torn frame with a red cross, 24x24.
  picture "$s" broken_picture.png 24 24 xc:none \
    -fill '#e8e8e8' -stroke '#808080' -strokewidth 1 -draw 'polygon 2,3 21,3 21,12 14,14 10,11 2,13' \
    -draw 'polygon 2,16 10,14 14,17 21,15 21,21 2,21' \
    -stroke '#d03030' -strokewidth 2 -draw 'line 8,6 15,11' -draw 'line 15,6 8,11'

  # Composer buttons, 20x20: emoticon, picture from disk, screen capture.
  picture "$s" emoticon_button.png 20 20 xc:none -fill '#f6c342' -stroke '#a07818' -draw 'circle 10,10 10,2' \
    -fill '#40300a' -stroke none -draw 'circle 7,8 7,9.3' -draw 'circle 13,8 13,9.3' \
    -fill none -stroke '#40300a' -strokewidth 1.4 -draw 'arc 5,7 15,15 20,160'
  picture "$s" picture_button.png 20 20 xc:none -fill '#dfe8f5' -stroke '#5d7fa8' -draw 'rectangle 2,4 17,15' \
    -fill '#4a9a4a' -stroke none -draw 'polygon 3,15 8,9 12,13 14,11 17,15' \
    -fill '#f0b030' -draw 'circle 13,7 13,8.4'
  picture "$s" capture_button.png 20 20 xc:none -fill none -stroke '#dfe8f5' -strokewidth 1.5 \
    -draw 'line 5,1 5,15' -draw 'line 1,5 15,5' -draw 'line 15,5 15,19' -draw 'line 5,15 19,15' \
    -stroke '#6fb0ff' -draw 'rectangle 7,7 13,13'

  # Customer-service contact card: a headset over a chat bubble on white, designed on 64x64 and
  # made the 36x36 the chat window shows (no scaling when it is shown).
  picture "$s" contact_code.png 64 64 xc:'#ffffff' \
    -fill none -stroke '#1d5fae' -strokewidth 3 -draw 'arc 14,10 50,46 180,360' \
    -fill '#1d5fae' -stroke none -draw 'roundrectangle 10,26 18,40 3,3' -draw 'roundrectangle 46,26 54,40 3,3' \
    -fill '#3d8ee6' -draw 'roundrectangle 20,40 50,58 6,6' -draw 'polygon 24,56 30,56 22,62' \
    -fill '#ffffff' -draw 'circle 28,49 29.5,49' -draw 'circle 35,49 36.5,49' -draw 'circle 42,49 43.5,49' \
    -resize "$((36 * s))x$((36 * s))"
}

pictures 1
pictures 2

# Emoticons 1 to 99: faces in eleven colours with nine expressions, each a short animation
# (blinking, a nod or an opening mouth).
colours=('#f6c342' '#f29a3a' '#f5d76e' '#8fd175' '#6cc3e8' '#f28fb0' '#c9a0f0' '#f7e08a' '#e8b07a' '#9ad0c2' '#ff8a65')
rims=('#a07818' '#a05c12' '#a88b2a' '#4f8a3b' '#2f7ea3' '#b0506f' '#7c52a8' '#a89540' '#a06a3a' '#4f8a7c' '#b04a2a')
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

face_frame() {  # face_frame OUT FILL RIM EXPRESSION FRAME
  local out=$1 fill=$2 rim=$3 kind=$4 frame=$5
  local dy=0
  [ "$kind" -eq 3 ] && [ "$frame" -eq 1 ] && dy=1
  local cy=$((12 + dy)) ey=$((10 + dy)) my=$((15 + dy))
  local args=(-fill "$fill" -stroke "$rim" -strokewidth 1 -draw "circle 12,$cy 12,$((cy - 10))")
  # eyes: closed on the blink frame
  if [ "$frame" -eq 2 ] || { [ "$kind" -eq 4 ] && [ "$frame" -eq 1 ]; }; then
    args+=(-fill none -stroke '#3a2a10' -strokewidth 1 -draw "line 6,$ey 10,$ey" -draw "line 14,$ey 18,$ey")
  elif [ "$kind" -eq 7 ]; then
    args+=(-fill '#202020' -stroke '#202020' -draw "roundrectangle 4,$((ey - 2)) 11,$((ey + 1)) 1,1"
           -draw "roundrectangle 13,$((ey - 2)) 20,$((ey + 1)) 1,1" -draw "line 11,$((ey - 1)) 13,$((ey - 1))")
  elif [ "$kind" -eq 8 ]; then
    args+=(-fill '#e0304a' -stroke none -draw "circle 8,$ey 9.6,$ey" -draw "circle 16,$ey 17.6,$ey")
  else
    args+=(-fill '#3a2a10' -stroke none -draw "circle 8,$ey 8,$((ey + 1))" -draw "circle 16,$ey 16,$((ey + 1))")
  fi
  # brows of the cross face
  if [ "$kind" -eq 6 ]; then
    args+=(-fill none -stroke '#3a2a10' -draw "line 5,$((ey - 4)) 10,$((ey - 2))" -draw "line 19,$((ey - 4)) 14,$((ey - 2))")
  fi
  # mouths
  local open=$(( frame == 1 ? 1 : 0 ))
  case $kind in
    0|4|8) args+=(-fill none -stroke '#3a2a10' -draw "arc 7,$((my - 4)) 17,$((my + 2)) 20,160") ;;
    1) if [ $open -eq 1 ]; then args+=(-fill '#7a1f1f' -stroke '#3a2a10' -draw "ellipse 12,$((my + 1)) 5,3 0,180");
       else args+=(-fill '#ffffff' -stroke '#3a2a10' -draw "ellipse 12,$my 5,2 0,180"); fi ;;
    2) args+=(-fill none -stroke '#3a2a10' -draw "arc 7,$((my + 1)) 17,$((my + 6)) 200,340") ;;
    3) args+=(-fill none -stroke '#3a2a10' -draw "line 8,$((my + 1)) 16,$((my + 1))") ;;
    5) args+=(-fill '#7a1f1f' -stroke '#3a2a10' -draw "ellipse 12,$((my + 1)) $((2 + open)),$((2 + open)) 0,360") ;;
    6) args+=(-fill none -stroke '#3a2a10' -draw "arc 8,$((my + 1)) 16,$((my + 5)) 200,340") ;;
    7) args+=(-fill none -stroke '#3a2a10' -draw "arc 8,$((my - 3)) 16,$((my + 2)) 20,160") ;;
  esac
  # the tongue of the playful faces
  if [ "$kind" -eq 4 ]; then args+=(-fill '#e0506a' -stroke none -draw "ellipse 13,$((my + 2)) 2,$((2 + open)) 0,180"); fi
  convert -size 24x24 xc:none "${args[@]}" "$out"
}

for n in $(seq 1 99); do
  c=$(( (n - 1) % 11 ))
  kind=$(( (n - 1) / 11 ))
  frames=()
  for f in 0 1 0 2; do
    out="$work/$n-$f.png"
    [ -f "$out" ] || face_frame "$out" "${colours[$c]}" "${rims[$c]}" "$kind" "$f"
    frames+=("$out")
  done
  convert -dispose background -delay 35 -loop 0 "${frames[@]}" -layers optimize "face/$n.GIF"
done

# The resource list compiled into the client.
{
  echo '<!DOCTYPE RCC>'
  echo '<RCC version="1.0">'
  echo '<qresource prefix="/messaging">'
  for f in envelope bubble broken_picture emoticon_button picture_button capture_button contact_code; do
    echo "  <file>$f.png</file>"
    echo "  <file>$f@2x.png</file>"
  done
  for n in $(seq 1 99); do echo "  <file>face/$n.GIF</file>"; done
  echo '</qresource>'
  echo '</RCC>'
} > messaging.qrc
