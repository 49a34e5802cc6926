#!/usr/bin/env bash
# Draws the client's built-in pictures and sounds. Run from anywhere; rewrites the files beside it.
# Every picture is drawn twice: at its design size, and as "name@2x" at twice that size for screens
# at 200 % scale (Qt takes the @2x file where the screen has more pixels). Needs ImageMagick
# (convert) and /usr/bin/python3. The output is committed, so a build never runs it.
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p images sounds

source ./picture.sh

# Every picture at SCALE times its design size.
pictures() {
  local s=$1

  # The window skin (a dark gradient panel with a lighter rim) is drawn by skin.qss itself: a
  # stretched picture costs every window a smoothly scaled copy of its whole area.

  # Button skin: a rounded blue bar with a highlight on its upper half.
  picture "$s" images/button_skin.png 88 28 xc:none \
    -fill '#1d5fae' -stroke '#5d9be8' -strokewidth 1 -draw 'roundrectangle 0,0 87,27 4,4' \
    -fill '#ffffff30' -stroke none -draw 'roundrectangle 2,2 85,12 3,3'
  picture "$s" images/button_skin_hover.png 88 28 xc:none \
    -fill '#2873cc' -stroke '#8cbcf5' -strokewidth 1 -draw 'roundrectangle 0,0 87,27 4,4' \
    -fill '#ffffff40' -stroke none -draw 'roundrectangle 2,2 85,12 3,3'
  picture "$s" images/button_skin_pressed.png 88 28 xc:none \
    -fill '#154a8a' -stroke '#5d9be8' -strokewidth 1 -draw 'roundrectangle 0,0 87,27 4,4'

  # Title-bar buttons: minimise, maximise, close (28x28, close 32x32).
  picture "$s" images/title_minimise.png 28 28 xc:none -stroke '#d8dee9' -strokewidth 2 -draw 'line 8,18 20,18'
  picture "$s" images/title_maximise.png 28 28 xc:none -fill none -stroke '#d8dee9' -strokewidth 2 \
    -draw 'rectangle 8,8 20,19'
  picture "$s" images/title_close.png 32 32 xc:none -stroke '#d8dee9' -strokewidth 2 \
    -draw 'line 10,10 22,22' -draw 'line 22,10 10,22'

  # Remember-account toggle, 15x10: a ticked box and an empty box.
  picture "$s" images/remember_on.png 15 10 xc:none -fill '#1d5fae' -stroke '#8cbcf5' -draw 'rectangle 0,0 9,9' \
    -stroke '#ffffff' -strokewidth 1 -draw 'line 2,5 4,7' -draw 'line 4,7 8,2'
  picture "$s" images/remember_off.png 15 10 xc:none -fill '#202838' -stroke '#7f8ba3' -draw 'rectangle 0,0 9,9'

  # Sort toggle, 32x32: a red up arrow for ASC, a red down arrow for DESC.
  picture "$s" images/sort_asc.png 32 32 xc:none -fill '#ff4040' -stroke none \
    -draw 'polygon 16,5 26,17 19,17 19,27 13,27 13,17 6,17'
  picture "$s" images/sort_desc.png 32 32 xc:none -fill '#ff4040' -stroke none \
    -draw 'polygon 16,27 26,15 19,15 19,5 13,5 13,15 6,15'

  # Default avatar, 64x64: a head and shoulders on a dark disc.
  picture "$s" images/avatar_default.png 64 64 xc:none -fill '#3a4660' -draw 'circle 32,32 32,1' \
    -fill '#aeb8cc' -draw 'circle 32,24 32,13' -draw 'ellipse 32,54 20,14 180,360'

  # Loading picture, 168x24: a bright block running along a row of dim blocks, 24 frames of 40 ms
  # (25 frames a second; every other frame the light is half-way to the next block).
  local frames=() i j
  for i in $(seq 0 23); do
    local frame args=() head=$((i / 2))
    frame="$(mktemp -u --suffix=.png)"
    for j in $(seq 0 11); do
      local x=$((4 + j * 14)) d=$(( (j - head + 12) % 12 )) c
      if [ $((i % 2)) -eq 0 ]; then
        case $d in 0) c='#7fb8ff' ;; 11) c='#4d83c8' ;; 10) c='#34598a' ;; *) c='#26344a' ;; esac
      else
        case $d in 0) c='#6aa6f0' ;; 1) c='#4f86cc' ;; 11) c='#416fa9' ;; 10) c='#2d4a72' ;; *) c='#26344a' ;; esac
      fi
      args+=(-fill "$c" -draw "roundrectangle $x,8 $((x + 9)),15 2,2")
    done
    picture "$s" "$frame" 168 24 xc:'#161b25' "${args[@]}"
    frames+=("$(scaled "$s" "$frame")")
  done
  convert -delay 4 -loop 0 "${frames[@]}" "$(scaled "$s" images/loading.gif)"
  rm -f "${frames[@]}"
}

pictures 1
pictures 2

# 8 bits a sample where ImageMagick drew in 16, every colour kept: pictures that decode in half the
# work. No time stamps, so every run writes the same bytes.
for f in images/*.png; do
  if [ "$(identify -format '%[bit-depth]' "$f")" = 16 ]; then
    mogrify -depth 8 -define png:format=png32 -define png:exclude-chunks=date,time "$f"
  fi
done

# Sounds: PCM, 2 channels, 22050 Hz, 16 bits. A short click and a two-tone chime.
/usr/bin/python3 - <<'PY'
import math, struct, wave

def write(path, seconds, sample):
    rate = 22050
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(rate)
        frames = bytearray()
        for n in range(int(seconds * rate)):
            v = int(max(-1.0, min(1.0, sample(n / rate))) * 32000)
            frames += struct.pack("<hh", v, v)
        w.writeframes(bytes(frames))

def click(t):
    return 0.6 * math.sin(2 * math.pi * 1800 * t) * math.exp(-t * 60)

def chime(t):
    tone = 880 if t < 0.45 else 1320
    start = 0 if t < 0.45 else 0.45
    return 0.45 * math.sin(2 * math.pi * tone * t) * math.exp(-(t - start) * 4)

write("sounds/click.wav", 0.39, click)
write("sounds/message.wav", 1.36, chime)
PY
echo "resources written"
