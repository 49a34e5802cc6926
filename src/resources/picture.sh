# Sourced by the generate scripts: one way to draw a picture at a multiple of its design size.
# Needs ImageMagick (convert).

# The file name of a picture at SCALE times its design size: "name.png", "name@2x.png".
scaled() {
  if [ "$1" = 1 ]; then echo "$2"; else echo "${2%.*}@${1}x.${2##*.}"; fi
}

# draw_scaled SCALE FILE WIDTH HEIGHT CANVAS DRAWING...: draws a design of WIDTH x HEIGHT at SCALE
# times its size into FILE, the design's coordinates and line widths scaled with it (the
# half-pixel shift keeps a design pixel on exactly SCALE x SCALE pixels). SCALE may be a fraction.
# No time stamps in the file: drawing again changes no byte.
draw_scaled() {
  local scale=$1 file=$2 width=$3 height=$4 canvas=$5
  shift 5
  local size offset
  size=$(awk "BEGIN { printf \"%dx%d\", $width * $scale + 0.5, $height * $scale + 0.5 }")
  offset=$(awk "BEGIN { print ($scale - 1) / 2 }")
  convert -define png:exclude-chunks=date,time -size "$size" "$canvas" \
    -affine "$scale,0,0,$scale,$offset,$offset" "$@" "$file"
}

# picture SCALE FILE WIDTH HEIGHT CANVAS DRAWING...: draw_scaled into the file named for SCALE.
picture() {
  local scale=$1 file=$2
  shift 2
  draw_scaled "$scale" "$(scaled "$scale" "$file")" "$@"
}
