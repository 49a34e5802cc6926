#!/usr/bin/env bash
# Draws the main window's own pictures: the seven large toolbar icons (64x64) and the default one
# of an entry that brings none, the export button (32x32) and the 16x16 icons of the user list's
# menu with its default, each also as "name@2x" at twice the
# size for screens at 200 % scale. Needs ImageMagick (convert). The output is committed beside the
# other pictures, so a build never runs it.
set -euo pipefail
cd "$(dirname "$0")"
out=images/mainwindow
mkdir -p "$out"

source ./picture.sh

light='#e0e6f0'
blue='#5d9be8'
gold='#f2c14e'
green='#5cc98a'

# Every picture at SCALE times its design size.
pictures() {
  local s=$1

  # 查询收入: rising bars on a base line, a gold coin in front.
  picture "$s" "$out/toolbar_income.png" 64 64 xc:none -fill "$blue" -stroke none \
    -draw 'rectangle 8,38 17,54' -draw 'rectangle 21,28 30,54' -draw 'rectangle 34,18 43,54' \
    -stroke "$light" -strokewidth 3 -draw 'line 6,56 58,56' \
    -fill "$gold" -stroke '#b08420' -strokewidth 2 -draw 'circle 47,42 47,30' \
    -stroke '#7a5a10' -strokewidth 2 -draw 'line 43,36 47,41' -draw 'line 51,36 47,41' \
    -draw 'line 47,41 47,49' -draw 'line 43,44 51,44'

  # 刷新(F5): a circular arrow.
  picture "$s" "$out/toolbar_refresh.png" 64 64 xc:none -fill none -stroke "$green" -strokewidth 6 \
    -draw 'arc 12,12 52,52 -60,230' \
    -fill "$green" -stroke none -draw 'polygon 44,4 58,20 38,24'

  # 消息中心: an envelope.
  picture "$s" "$out/toolbar_messages.png" 64 64 xc:none -fill "$light" -stroke '#7f8ba3' -strokewidth 2 \
    -draw 'roundrectangle 6,14 58,50 4,4' \
    -fill none -stroke "$blue" -strokewidth 3 -draw 'polyline 8,17 32,36 56,17' \
    -strokewidth 2 -draw 'line 8,48 26,31' -draw 'line 56,48 38,31'

  # 个人中心: head and shoulders.
  picture "$s" "$out/toolbar_my_info.png" 64 64 xc:none -fill "$light" -stroke none \
    -draw 'circle 32,22 32,10' -draw 'ellipse 32,58 22,20 180,360' \
    -fill "$blue" -draw 'circle 32,22 32,15'

  # 联系客服: a headset with a microphone.
  picture "$s" "$out/toolbar_service.png" 64 64 xc:none -fill none -stroke "$light" -strokewidth 5 \
    -draw 'arc 12,10 52,50 180,360' \
    -fill "$blue" -stroke none -draw 'roundrectangle 8,28 18,46 4,4' -draw 'roundrectangle 46,28 56,46 4,4' \
    -fill none -stroke "$light" -strokewidth 3 -draw 'arc 22,30 52,56 20,110' \
    -fill "$gold" -stroke none -draw 'circle 30,55 30,51'

  # 推广连接: two chain links.
  picture "$s" "$out/toolbar_promotion.png" 64 64 xc:none -fill none -stroke "$light" -strokewidth 6 \
    -draw 'roundrectangle 6,22 36,42 10,10' \
    -stroke "$gold" -draw 'roundrectangle 28,22 58,42 10,10'

  # 充值中心: a card with a plus sign.
  picture "$s" "$out/toolbar_top_up.png" 64 64 xc:none -fill "$blue" -stroke "$light" -strokewidth 2 \
    -draw 'roundrectangle 4,14 52,48 5,5' \
    -fill '#1d3c66' -stroke none -draw 'rectangle 5,21 51,27' \
    -fill "$green" -stroke '#1d6b40' -strokewidth 2 -draw 'circle 48,46 48,34' \
    -stroke '#ffffff' -strokewidth 3 -draw 'line 42,46 54,46' -draw 'line 48,40 48,52'

  # An entry without a picture of its own: a window with its title bar.
  picture "$s" "$out/toolbar_default.png" 64 64 xc:none -fill "$light" -stroke '#7f8ba3' -strokewidth 2 \
    -draw 'roundrectangle 6,12 58,52 4,4' \
    -fill "$blue" -stroke none -draw 'rectangle 7,13 57,22' \
    -fill "$gold" -draw 'circle 51,17 51,15'

  # 导出: a sheet with a grid and an arrow leaving it (32x32).
  picture "$s" "$out/export.png" 32 32 xc:none -fill "$light" -stroke '#7f8ba3' -strokewidth 1 -draw 'rectangle 3,3 21,28' \
    -stroke "$green" -draw 'line 6,10 18,10' -draw 'line 6,16 18,16' -draw 'line 6,22 18,22' -draw 'line 12,6 12,26' \
    -fill "$gold" -stroke none -draw 'polygon 18,13 25,13 25,9 31,16 25,23 25,19 18,19'

  # Menu: 查询消费 (a magnifier), 查询产品 (a box), 用户备注 (a pencil on a note).
  picture "$s" "$out/menu_consumption.png" 16 16 xc:none -fill none -stroke "$light" -strokewidth 2 -draw 'circle 6,6 6,2' \
    -stroke "$gold" -strokewidth 3 -draw 'line 9,9 14,14'
  picture "$s" "$out/menu_products.png" 16 16 xc:none -fill "$gold" -stroke '#7a5a10' -strokewidth 1 \
    -draw 'polygon 2,5 8,2 14,5 14,12 8,15 2,12' \
    -fill none -draw 'polyline 2,5 8,8 14,5' -draw 'line 8,8 8,15'
  picture "$s" "$out/menu_remark.png" 16 16 xc:none -fill "$light" -stroke '#7f8ba3' -strokewidth 1 -draw 'rectangle 1,1 11,14' \
    -stroke "$blue" -draw 'line 3,4 9,4' -draw 'line 3,7 9,7' \
    -stroke "$gold" -strokewidth 2 -draw 'line 8,13 14,6'
  # A menu entry without a picture of its own: a small window.
  picture "$s" "$out/menu_default.png" 16 16 xc:none -fill "$light" -stroke '#7f8ba3' -strokewidth 1 \
    -draw 'rectangle 2,3 14,13' -fill "$blue" -stroke none -draw 'rectangle 3,4 13,6'
}

pictures 1
pictures 2
